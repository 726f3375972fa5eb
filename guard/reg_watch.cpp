// A row's key is watched with its subtree for every kind of change. While the key does not exist
// (the Policies\Explorer\Run keys usually don't), its nearest existing ancestor is watched for new
// subkeys instead, and the key is opened once it appears. The parent of whatever is watched is
// watched for deleted subkeys too: Wine does not signal a watched key that is deleted, but it
// signals its parent.
//
// Every arming makes a new event and opens new handles. Closing a handle with a pending
// notification signals that notification's event, and renewing on the same handle would pile up
// registrations; the old handles and the old event simply go together.
#include "guard/reg_watch.h"

#include "winkit/registry.h"

namespace {
// A subkey added or deleted, attributes, a value added, deleted or changed, security.
constexpr DWORD kNotifyFilter = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_ATTRIBUTES | REG_NOTIFY_CHANGE_LAST_SET |
                                REG_NOTIFY_CHANGE_SECURITY;
// Attempts at one arming while keys on the path come and go faster than we can look.
constexpr int kArmAttempts = 4;

std::vector<std::string> PathAndAncestors(const std::string& keyPath) {
    const std::string relative = winkit::RelativeKeyPath(keyPath);
    std::vector<std::string> paths{""};
    for (size_t pos = relative.find('\\'); pos != std::string::npos; pos = relative.find('\\', pos + 1))
        if (pos > 0) paths.push_back(relative.substr(0, pos));
    if (!relative.empty()) paths.push_back(relative);
    return paths;
}

LONG Register(HKEY key, bool watchKey, HANDLE event) {
    return RegNotifyChangeKeyValue(key, watchKey, watchKey ? kNotifyFilter : REG_NOTIFY_CHANGE_NAME, event, TRUE);
}
}  // namespace

RegWatch::RegWatch(HKEY root, const std::string& keyPath) : root_(root), paths_(PathAndAncestors(keyPath)) {}

RegWatch::Node RegWatch::Open(size_t depth) const {
    Node node;
    if (depth == 0) {
        node.handle = root_;
        return node;
    }
    // The key itself is opened for reading; an ancestor only needs to report new subkeys.
    const REGSAM access = IsKey(depth) ? KEY_READ : KEY_NOTIFY;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root_, paths_[depth].c_str(), 0, access, &opened) == ERROR_SUCCESS) {
        node.owned.reset(opened);
        node.handle = opened;
    }
    return node;
}

bool RegWatch::Arm() {
    if (!root_) return false;
    const bool wasOnKey = onKey_;
    for (int attempt = 0; attempt < kArmAttempts; ++attempt) {
        winkit::UniqueHandle event(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        if (!event) {
            // Without an event the row cannot be watched any more; it leaves the wait.
            event_.reset();
            return wasOnKey;
        }
        size_t depth = paths_.size() - 1;
        Node node = Open(depth);
        while (!node.handle && depth > 0) node = Open(--depth);
        Node parent = depth > 0 ? Open(depth - 1) : Node{};

        // The parent first: once it is registered, a deletion of the node signals it, and a deletion
        // before that makes the node's own registration fail.
        const LONG parentResult = parent.handle ? Register(parent.handle, false, event.get()) : ERROR_SUCCESS;
        const LONG nodeResult = Register(node.handle, IsKey(depth), event.get());

        // Dropping the old handles signals the old event; it goes with them.
        event_ = std::move(event);
        node_ = std::move(node);
        nodeParent_ = std::move(parent);
        onKey_ = nodeResult == ERROR_SUCCESS && IsKey(depth);
        // A key on the path was deleted while we looked: look again.
        if (parentResult == ERROR_KEY_DELETED || nodeResult == ERROR_KEY_DELETED) continue;
        // Any other refusal (a root key without notifications) leaves an event that is never signalled.
        if (nodeResult != ERROR_SUCCESS) return wasOnKey;
        // A subkey made between the opening and the registration raised no signal: look again.
        if (!onKey_ && Open(depth + 1).handle) continue;
        return wasOnKey || onKey_;
    }
    // Keys on the path still come and go: come back to this row after the others have been served.
    SetEvent(event_.get());
    return wasOnKey || onKey_;
}

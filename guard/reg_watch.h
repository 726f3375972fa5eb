#pragma once
// The change notification of one watch row, made and renewed on the monitor thread that serves it.
#include "winkit/unique.h"

#include <string>
#include <vector>

class RegWatch {
public:
    // root may be null (a name that is no root key): such a row is never watched.
    RegWatch(HKEY root, const std::string& keyPath);

    // Registers the notifications afresh on a new event. True when the key itself was watched
    // before or is watched now, that is when it may have changed, appeared or vanished.
    bool Arm();
    // Signalled at the next change; null when the row cannot be watched.
    HANDLE Event() const { return event_.get(); }

private:
    // A key handle that is either owned, or the predefined root key itself, which is never closed.
    struct Node {
        winkit::UniqueHkey owned;
        HKEY handle = nullptr;
    };
    Node Open(size_t depth) const;
    bool IsKey(size_t depth) const { return depth + 1 == paths_.size(); }

    HKEY root_;
    std::vector<std::string> paths_;  // the key and its ancestors: paths_[0] the root itself, the last the key
    winkit::UniqueHandle event_;
    Node node_;        // the key, or while it cannot be opened its nearest ancestor that can
    Node nodeParent_;  // node_'s parent, which tells of node_'s deletion
    bool onKey_ = false;
};

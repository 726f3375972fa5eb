#pragma once
// Shell links made as an installer makes them: through the shell link object.
#include <string>
#include <vector>

namespace e2e {

// The path of a shell special folder (CSIDL_STARTUP, CSIDL_COMMON_STARTUP, ...).
std::string SpecialFolder(int csidl);
// Writes a link at linkPath that starts target; throws when the shell cannot write it.
void MakeShortcut(const std::string& linkPath, const std::string& target);
// Writes a link that holds only the item id list of a shell folder, no file-system path.
void MakeShortcutToShellFolder(const std::string& linkPath, int csidl);

// Files and folders a test puts into shared folders, removed when it ends (newest
// first), whatever became of them.
class Leftovers {
public:
    Leftovers() = default;
    ~Leftovers();
    Leftovers(const Leftovers&) = delete;
    Leftovers& operator=(const Leftovers&) = delete;
    std::string Add(std::string path);

private:
    std::vector<std::string> paths_;
};

}  // namespace e2e

#pragma once
// keys.ini texts for tests.
#include <string>
#include <vector>

namespace e2e {

// One section, one entry per key path, in the given order.
inline std::string KeysIni(const std::vector<std::string>& keyPaths, const std::string& rootName = "HKEY_CURRENT_USER") {
    std::string text = "[" + rootName + "]\n";
    for (size_t i = 0; i < keyPaths.size(); ++i) {
        text += 'k';
        text += std::to_string(i + 1);
        text += '=';
        text += keyPaths[i];
        text += '\n';
    }
    return text;
}

}  // namespace e2e

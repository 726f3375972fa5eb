#pragma once
#include <string>

namespace winkit {

// Everything up to and including the last "\" or ":"; empty when there is none.
inline std::string ExtractFilePath(const std::string& path) {
    auto pos = path.find_last_of("\\:");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

// The part after the last "\" or ":".
inline std::string ExtractFileName(const std::string& path) {
    auto pos = path.find_last_of("\\:");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

}  // namespace winkit

#pragma once
// Reproducible random bytes for hostile-input fixtures.
#include <string>

namespace testsupport {

inline std::string Garbage(size_t size, unsigned seed = 12345) {
    std::string bytes(size, '\0');
    unsigned state = seed;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

}  // namespace testsupport

/*
 * Turns a failing HRESULT into a std::runtime_error whose message is the system's text for that
 * code.
 */
#include "winkit/com_error.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace winkit {

namespace {
std::string SystemText(HRESULT result) {
    char* buffer = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text(buffer ? buffer : "", length);
    // The text is copied first, so the system's buffer can be freed at once.
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // With no text found, the code itself is shown: 0x80001234 gives "OLE error 80001234".
    if (text.empty()) {
        char code[32];
        std::snprintf(code, sizeof code, "OLE error %08lX", static_cast<unsigned long>(result));
        text = code;
    }
    return text;
}
}  // namespace

void ThrowIfFailed(HRESULT result) {
    if (FAILED(result)) throw std::runtime_error(SystemText(result));
}

}  // namespace winkit

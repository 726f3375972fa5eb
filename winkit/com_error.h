#pragma once
#include <windows.h>

namespace winkit {

// Throws a std::runtime_error with the system's text for a failing result code.
void ThrowIfFailed(HRESULT result);

}  // namespace winkit

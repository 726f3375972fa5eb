#pragma once
// The first warning of a test, made by a registry write that is repeated until Kestrel asks: writes
// made before the program has registered its notifications are not reported.
#include "e2e/driver/kestrel_process.h"

#include <string>

namespace e2e {

// Writes the REG_SZ value until a warning shows; returns it unanswered, or nullptr after the bound.
HWND WriteUntilWarned(const KestrelProcess& kestrel, const std::string& keyPath, const std::string& name,
                      const std::string& data, DWORD timeoutMs = 20000);

}  // namespace e2e

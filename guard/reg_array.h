#pragma once
#include <array>
#include <string>
#include <vector>

// One recorded REG_SZ value: [key text, value name, value data].
using TRegEntry = std::array<std::string, 3>;
using TRegArray = std::vector<TRegEntry>;

#pragma once
#include <array>
#include <string>
#include <vector>

// One shortcut file found in a Startup folder: [folder path, file name].
using TShortEntry = std::array<std::string, 2>;
using TShortArray = std::vector<TShortEntry>;

// The two Startup folder paths: 1 all users, 2 current user; 0 unused.
using TStartupDirs = std::array<std::string, 3>;

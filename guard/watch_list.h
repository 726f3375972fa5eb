#pragma once
// The list of registry keys to guard, read once at start from keys.ini.
#include <string>
#include <vector>

struct WatchRow {
    std::string rootName;  // section name as the file writes it
    std::string keyPath;   // entry value
    bool operator==(const WatchRow&) const = default;
};

using TWatchList = std::vector<WatchRow>;

// Sections in file order, entries in section order; a missing or unreadable file gives no rows.
TWatchList LoadWatchList(const std::string& iniPath);

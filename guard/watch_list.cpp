/*
 * Turns every entry of keys.ini into a row of its section name and value; the entry's own name is
 * dropped.
 */
#include "guard/watch_list.h"

#include "winkit/ini_file.h"

TWatchList LoadWatchList(const std::string& iniPath) {
    const winkit::IniFile ini(iniPath);
    TWatchList rows;
    for (const std::string& section : ini.ReadSections()) {
        for (const std::string& ident : ini.ReadSection(section)) {
            rows.push_back({section, ini.ReadString(section, ident, "")});
        }
    }
    return rows;
}

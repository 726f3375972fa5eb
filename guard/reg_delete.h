#pragma once
#include <string>

// Deletes one value of a watched key, as the user ordered. Nothing happens, and nothing is
// reported, when the key cannot be opened for setting values or the value is already gone.
void DeleteRegValue(const std::string& rootName, const std::string& keyPath, const std::string& valueName);

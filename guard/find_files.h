#pragma once
#include <string>
#include <vector>

// Appends to list the full path of every file in folder that matches mask
// (empty: "*.*"), and goes on the same way inside every sub-folder whose own
// name matches mask. Runs the main thread's message loop once per entry.
// An empty folder or one that cannot be listed adds nothing.
void FindFiles(std::string folder, std::string mask, std::vector<std::string>& list);

#pragma once
// Only one copy of the program runs in a log-on session.

// False when another copy runs; it has then been signalled.
bool IsFirstInstance();

#pragma once
// The two private messages that carry every change to the main window.
#include <windows.h>

// WParam: 1-based watch index of the changed key.
constexpr UINT WM_REGCHANGE = 2997;
// WParam: folder index, 1 all users, 2 current user.
constexpr UINT WM_STARTUPCHANGE = 2998;

#pragma once
// The main window's design: it is also the splash shown for a moment at start.
#include "winkit/design.h"

inline constexpr winkit::FormDesign kMainFormDesign{
    "TfOzmiKestrelMain", "Ozmi Kestrel", WS_POPUP, 0, 441, 210, RGB(255, 255, 255), true,
};

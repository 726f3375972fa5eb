#pragma once
// The main window's design: it is also the splash shown for a moment at start.
#include "ui/ui_texts.h"
#include "winkit/design.h"

inline constexpr winkit::FormDesign kMainFormDesign{
    "TfOzmiKestrelMain", texts::kSplashCaption, WS_POPUP, 0, 441, 210, RGB(255, 255, 255), true,
};

namespace main_ids {
constexpr int kBevel1 = 401;
constexpr int kImage1 = 402;
constexpr int kLabel1 = 403;
constexpr int kLabel2 = 404;
}  // namespace main_ids

inline constexpr winkit::FontDesign kSplashFont{"Tahoma", -13, false, RUSSIAN_CHARSET, RGB(128, 128, 128)};

// In creation order: the frame lies below everything else.
inline constexpr winkit::ControlDesign kMainControls[] = {
    {winkit::ControlKind::Bevel, "Bevel1", 0, 0, 441, 210, "", {}, main_ids::kBevel1, winkit::coBevelFrame},
    {winkit::ControlKind::Image, "Image1", 68, 60, 313, 52, "LOGO", {}, main_ids::kImage1},
    {winkit::ControlKind::Label, "Label1", 168, 184, 104, 16, texts::MakerWebAddress, kSplashFont, main_ids::kLabel1},
    {winkit::ControlKind::Label, "Label2", 208, 120, 24, 16, texts::kVersion, kSplashFont, main_ids::kLabel2},
};

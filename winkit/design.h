#pragma once
// Window designs as data: positions and sizes in pixels at 96 DPI.
#include <windows.h>

namespace winkit {

// clDefault: the system window-text colour.
constexpr COLORREF kWindowTextColor = CLR_INVALID;

struct FontDesign {
    const char* face = "Tahoma";
    int height = -11;  // negative: character height without internal leading
    bool bold = false;
    BYTE charset = DEFAULT_CHARSET;
    COLORREF color = kWindowTextColor;
};

enum class ControlKind { Label, PathLabel, Button, Image, Bevel };

// A row's other settings, combined with |.
enum ControlOption : unsigned {
    coTransparent = 1,   // a label draws only its text over what lies below
    coNoAccelChar = 2,   // "&" is drawn as itself
    coShowHint = 4,      // the hint shows as a tooltip
    coBevelFrame = 8,    // a bevel draws an etched frame instead of an etched top line
};

struct ControlDesign {
    ControlKind kind;
    const char* name;
    int left, top, width, height;
    const char* text;   // caption; for a picture, its resource name
    FontDesign font;
    int id;             // child window id, so drivers and screen readers can find it
    unsigned options = 0;  // ControlOption flags
};

struct FormDesign {
    const char* windowClass;
    const char* caption;
    DWORD style;
    DWORD exStyle;
    int clientWidth, clientHeight;
    COLORREF color;
    bool visible;       // shows itself, centred, once created
};

}  // namespace winkit

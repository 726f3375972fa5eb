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

struct ControlDesign {
    ControlKind kind;
    const char* name;
    int left, top, width, height;
    const char* text;   // caption; for a picture, its resource name
    FontDesign font;
    int id;             // child window id, so drivers and screen readers can find it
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

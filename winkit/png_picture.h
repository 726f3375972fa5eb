#pragma once
// A PNG picture stored as an RCDATA resource, decoded with the Windows Imaging
// Component into premultiplied 32-bit pixels, ready for GdiAlphaBlend.
#include "winkit/unique.h"

namespace winkit {

struct Picture {
    UniqueHbitmap bitmap;  // top-down 32-bit DIB section, premultiplied alpha
    int width = 0;
    int height = 0;
    explicit operator bool() const { return static_cast<bool>(bitmap); }
};

// The picture at MulDiv(size, dpi, 96); empty when the resource is missing or cannot be decoded.
Picture LoadPngResource(HINSTANCE module, const char* name, int dpi = 96);

}  // namespace winkit

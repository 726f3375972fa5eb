#pragma once
// Real drawing into memory bitmaps, for tests that compare what a control
// paints with what the platform's text drawing gives.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;  // 0x00RRGGBB, top row first
    std::uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Pixels&) const = default;
};

inline std::uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// Draws into a fresh width x height bitmap and returns its pixels.
template <typename Draw>
Pixels DrawInto(int width, int height, Draw draw) {
    Pixels result{width, height, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(dc);
        return result;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    result.data.assign(p, p + static_cast<size_t>(width) * height);
    for (auto& v : result.data) v &= 0x00FFFFFF;
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return result;
}

// What the window paints into its client area.
inline Pixels RenderClient(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return DrawInto(r.right, r.bottom, [&](HDC dc) {
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    });
}

// Text drawn by DrawTextA alone, over a plain background.
inline Pixels RenderText(int width, int height, HFONT font, const std::string& text, UINT flags, COLORREF color,
                         COLORREF background) {
    return DrawInto(width, height, [&](HDC dc) {
        RECT r{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, color);
        HGDIOBJ old = SelectObject(dc, font);
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
        SelectObject(dc, old);
    });
}

// The text DrawTextA shows for these flags in a rectangle this wide (DT_MODIFYSTRING hands it back).
inline std::string ShownText(HFONT font, const std::string& text, int width, int height, UINT flags) {
    std::string buffer = text + std::string(8, '\0');  // room for the "..." the call may add
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, width, height};
    DrawTextA(dc, buffer.data(), static_cast<int>(text.size()), &r, flags | DT_MODIFYSTRING);
    SelectObject(dc, old);
    DeleteDC(dc);
    return buffer.c_str();
}

// Smallest rectangle holding every pixel unlike the background; empty when there is none.
inline RECT InkBounds(const Pixels& p, std::uint32_t background) {
    RECT r{p.width, p.height, 0, 0};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) != background) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

}  // namespace testsupport

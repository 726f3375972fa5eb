#include "winkit/bevel.h"

namespace winkit {

void Bevel::Paint(HDC dc) {
    PaintParentBackground(dc);
    RECT r;
    GetClientRect(handle_, &r);
    const HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const HBRUSH highlight = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
    if (Frame()) {
        // Highlight from (1, 1) to the far corner, then shadow from (0, 0) to one short of it.
        const RECT light{1, 1, r.right, r.bottom};
        const RECT dark{0, 0, r.right - 1, r.bottom - 1};
        FrameRect(dc, &light, highlight);
        FrameRect(dc, &dark, shadow);
        return;
    }
    const RECT dark{0, 0, r.right, 1};
    const RECT light{0, 1, r.right, 2};
    FillRect(dc, &dark, shadow);
    FillRect(dc, &light, highlight);
}

}  // namespace winkit

#pragma once
// An etched line along the top edge, or (coBevelFrame) an etched frame along all four edges.
#include "winkit/control.h"

namespace winkit {

class Bevel : public Control {
public:
    using Control::Control;
    bool Frame() const { return (design_.options & coBevelFrame) != 0; }

protected:
    void Paint(HDC dc) override;
};

}  // namespace winkit

#pragma once
// A control on a form: a child window whose text is its caption, so that
// screen readers and test drivers can read it.
#include "winkit/design.h"
#include "winkit/unique.h"

#include <string>

namespace winkit {

class Form;

class Control {
public:
    explicit Control(const ControlDesign& design)
        : design_(design), caption_(design.text ? design.text : ""), showHint_((design.options & coShowHint) != 0) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Creates the child window, scaled to the form's DPI.
    virtual void Create(Form& owner);

    HWND Handle() const { return handle_; }
    const std::string& Name() const { return name_; }
    const ControlDesign& Design() const { return design_; }
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    void Invalidate() const;
    // Tooltip text; only its part before the first "|" is shown, and only while ShowHint is on.
    const std::string& Hint() const { return hint_; }
    virtual void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool value);
    HFONT Font() const { return font_.get(); }

protected:
    // Window class and style of the child window; the default paints itself.
    virtual const char* WindowClass() const;
    virtual DWORD Style() const { return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS; }
    virtual void Paint(HDC) {}
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeFont(int dpi);
    void UpdateTooltip();
    // Lets the form show through: paints the form's background into this control's device context.
    void PaintParentBackground(HDC dc) const;

    ControlDesign design_;
    std::string name_ = design_.name ? design_.name : "";
    std::string caption_;
    std::string hint_;
    bool showHint_;
    HWND handle_ = nullptr;  // destroyed with its parent form
    UniqueHfont font_;
    Form* owner_ = nullptr;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

class Button : public Control {
public:
    using Control::Control;
    int Result() const { return result_; }
    void SetResult(int result) { result_ = result; }

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD Style() const override { return WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_PUSHBUTTON; }

private:
    int result_ = 0;
};

}  // namespace winkit

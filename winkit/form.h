#pragma once
// Base of every window the program shows: built from a design table, centred,
// dispatching messages to handlers by number, and turning any exception that
// escapes a handler into the application's error box.
#include "winkit/control.h"
#include "winkit/design.h"
#include "winkit/tooltip.h"
#include "winkit/unique.h"

#include <functional>
#include <stdexcept>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace winkit {

class Form {
public:
    explicit Form(const FormDesign& design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Creates the window and its controls, runs FormCreate, and shows the
    // window when the design says it is visible.
    void Create();
    // Runs FormDestroy once and destroys the window.
    void Destroy();

    HWND Handle() const { return handle_.get(); }
    int Dpi() const { return dpi_; }
    int Scale(int value) const { return MulDiv(value, dpi_, 96); }

    void Show();
    void Hide();
    // A close request: a modal form ends with 2, any other runs FormClose, and the main form ends the run.
    void Close();
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    bool IsModal() const { return modal_; }

    Control* FindControl(const std::string& name) const;
    // The tooltip that shows the controls' hints.
    Tooltip& Hints() { return hints_; }

    // Keyboard messages for a modal form pass here first; true when handled.
    virtual bool PreTranslateMessage(MSG& msg);

protected:
    virtual void FormCreate() {}
    virtual void FormClose() {}
    virtual void FormDestroy() {}
    virtual void FormShow() {}
    virtual void Paint(HDC) {}
    // Makes the control for one design row; forms with controls of their own kinds override it.
    virtual std::unique_ptr<Control> MakeControl(const ControlDesign& design);

    void AddControls(std::span<const ControlDesign> table);
    void OnMessage(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler);
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    void CentreOnScreen();
    // Gives the focus back to the control that had it, or else to the first one that takes it.
    bool FocusActiveControl();

    const FormDesign& design() const { return design_; }
    std::vector<std::unique_ptr<Control>>& controls() { return controls_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RegisterWindowClass() const;

    FormDesign design_;
    UniqueHwnd handle_;
    UniqueHbrush background_;
    int dpi_ = 96;
    int modalResult_ = 0;
    bool modal_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Control>> controls_;
    HWND lastFocus_ = nullptr;
    Tooltip hints_;
    std::vector<ControlDesign> pendingControls_;
    std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> handlers_;
};

int ScreenDpi();

}  // namespace winkit

/*
 * Builds the warning dialog from the kControls table and wires it up. The constructor adds the
 * rows and creates the window hidden. During creation, MakeControl turns each PathLabel row into a
 * TLabel95 that shortens its text like a path. FormCreate then looks up each control by its row
 * name and stores it in the public fields. While the dialog is the newest modal form,
 * PreTranslateMessage sees its key presses before they are dispatched.
 */
#include "ui/warn.h"

#include "ui/ui_texts.h"
#include "ui/warn_ids.h"
#include "winkit/application.h"

#include <shellapi.h>

namespace {
using winkit::ControlKind;
using winkit::FontDesign;
using winkit::coNoAccelChar;
using winkit::coShowHint;
using winkit::coTransparent;

// A popup with a caption and system menu, in tool-window style, on a white 536 by 353 client area;
// visible is false, so it waits for the caller to show it.
constexpr winkit::FormDesign kDesign{
    "TfWarn", texts::kWarnCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 536, 353,
    RGB(255, 255, 255), false,
};

constexpr FontDesign kTitleFont{"Tahoma", -13, true, RUSSIAN_CHARSET};
constexpr FontDesign kPlainFont{"Tahoma", -12, false, DEFAULT_CHARSET};
constexpr FontDesign kBoldFont{"Tahoma", -12, true, DEFAULT_CHARSET};
constexpr FontDesign kButtonFont{"Tahoma", -13, false, DEFAULT_CHARSET};
constexpr FontDesign kNoFont{};
// Style of the four value fields: they draw their text over the white form and show a "&" in a
// path or name as itself.
constexpr unsigned kField = coTransparent | coNoAccelChar;

// In creation order; the buttons come last so they lie above everything else.
const winkit::ControlDesign kControls[] = {
    {ControlKind::Label, "Label1", 128, 40, 276, 16, texts::kWarnTitle, kTitleFont, warn_ids::kLabel1},
    {ControlKind::Image, "Image1", 452, 8, 76, 283, "BANNER", kNoFont, warn_ids::kImage1},
    {ControlKind::Bevel, "Bevel1", 16, 296, 501, 9, "", kNoFont, warn_ids::kBevel1},
    {ControlKind::Label, "Label2", 32, 120, 89, 14, texts::kLocationLabel, kPlainFont, warn_ids::kLabel2, coTransparent},
    {ControlKind::Label, "Label4", 32, 144, 39, 14, texts::kAddressLabel, kPlainFont, warn_ids::kLabel4, coTransparent},
    {ControlKind::Label, "Label5", 32, 168, 56, 14, texts::kNameLabel, kPlainFont, warn_ids::kLabel5, coTransparent},
    {ControlKind::Label, "Label6", 32, 192, 121, 14, texts::kObjectLabel, kPlainFont, warn_ids::kLabel6, coTransparent},
    {ControlKind::PathLabel, "lRasp", 128, 120, 317, 14, "", kBoldFont, warn_ids::kLRasp, kField},
    {ControlKind::PathLabel, "lAddr", 76, 144, 369, 14, "", kPlainFont, warn_ids::kLAddr, kField | coShowHint},
    {ControlKind::PathLabel, "lName", 92, 168, 353, 14, "", kBoldFont, warn_ids::kLName, kField | coShowHint},
    {ControlKind::PathLabel, "lObj", 156, 192, 289, 14, "", kPlainFont, warn_ids::kLObj, kField | coShowHint},
    {ControlKind::Image, "Image2", 32, 20, 48, 48, "WARNING", kNoFont, warn_ids::kImage2},
    {ControlKind::Button, "Button1", 152, 307, 105, 33, texts::kAllow, kButtonFont, warn_ids::kButton1},
    {ControlKind::Button, "Button2", 304, 307, 105, 33, texts::kDeny, kButtonFont, warn_ids::kButton2},
};

// The cast is not checked: T must be the class that the row's kind produces, such as TLabel95 for
// a PathLabel row.
template <typename T>
T* Find(const winkit::Form& form, const char* name) {
    return static_cast<T*>(form.FindControl(name));
}
}  // namespace

// Created hidden with all its controls, ready for the caller to fill.
TfWarn::TfWarn() : Form(kDesign) {
    AddControls(kControls);
    Create();
}

std::unique_ptr<winkit::Control> TfWarn::MakeControl(const winkit::ControlDesign& design) {
    // Every other kind is built by the base form; only PathLabel rows become TLabel95, which is
    // what lets FormCreate cast lRasp, lAddr, lName and lObj to it.
    if (design.kind != ControlKind::PathLabel) return Form::MakeControl(design);
    auto field = std::make_unique<TLabel95>(design);
    // Set before the window exists, so the field keeps its designed size.
    field->SetShowEllipses(esPath);
    return field;
}

void TfWarn::FormCreate() {
    // The public fields stay null until this lookup fills them.
    Label1 = Find<winkit::Label>(*this, "Label1");
    Button1 = Find<winkit::Button>(*this, "Button1");
    Button2 = Find<winkit::Button>(*this, "Button2");
    Image1 = Find<winkit::Image>(*this, "Image1");
    Bevel1 = Find<winkit::Bevel>(*this, "Bevel1");
    Label2 = Find<winkit::Label>(*this, "Label2");
    Label4 = Find<winkit::Label>(*this, "Label4");
    Label5 = Find<winkit::Label>(*this, "Label5");
    Label6 = Find<winkit::Label>(*this, "Label6");
    lRasp = Find<TLabel95>(*this, "lRasp");
    lAddr = Find<TLabel95>(*this, "lAddr");
    lName = Find<TLabel95>(*this, "lName");
    lObj = Find<TLabel95>(*this, "lObj");
    Image2 = Find<winkit::Image>(*this, "Image2");
    Button1->SetResult(1);
    Button2->SetResult(7);
    Image1->SetCursor(IDC_HAND);
    Image1->SetOnClick([this] { Image1Click(); });
}

void TfWarn::FormShow() {
    // Also shows the application window, which carries the taskbar entry, puts back the top-most
    // windows dropped while another application was active, and brings the application's last
    // active popup to the foreground.
    ShowWindow(winkit::App().Handle(), SW_SHOW);
    winkit::App().RestoreTopMosts();
    winkit::App().BringToFront();
}

void TfWarn::Image1Click() {
    // A missing browser is no concern of the dialog: the result is ignored.
    ShellExecuteA(winkit::App().Handle(), "open", texts::MakerWebAddress, "", "", SW_SHOW);
}

bool TfWarn::PreTranslateMessage(MSG& msg) {
    // Only key presses aimed at one of this dialog's children are handled here; false lets the
    // application translate and dispatch the message as usual.
    if (msg.message != WM_KEYDOWN || !IsChild(Handle(), msg.hwnd)) return false;
    HWND allow = Button1->Handle();
    HWND deny = Button2->Handle();
    switch (msg.wParam) {
    case VK_RETURN:
        // Enter clicks the child the key was aimed at, so it acts on the focused button; true
        // keeps the key from also being dispatched to it.
        SendMessageA(msg.hwnd, BM_CLICK, 0, 0);
        return true;
    case VK_ESCAPE:
        return true;  // there is no cancel button
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        // With two buttons, forward and back both lead to the other one.
        SetFocus(GetFocus() == allow ? deny : allow);
        return true;
    default:
        return false;
    }
}

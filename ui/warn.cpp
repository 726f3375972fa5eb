#include "ui/warn.h"

#include "ui/ui_texts.h"
#include "ui/warn_ids.h"
#include "winkit/application.h"

#include <array>

namespace {
using winkit::ControlKind;
using winkit::FontDesign;

constexpr winkit::FormDesign kDesign{
    "TfWarn", texts::kWarnCaption, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, 536, 353,
    RGB(255, 255, 255), false,
};

constexpr FontDesign kTitleFont{"Tahoma", -13, true, RUSSIAN_CHARSET};
constexpr FontDesign kPlainFont{"Tahoma", -12, false, DEFAULT_CHARSET};
constexpr FontDesign kBoldFont{"Tahoma", -12, true, DEFAULT_CHARSET};
constexpr FontDesign kButtonFont{"Tahoma", -13, false, DEFAULT_CHARSET};

const winkit::ControlDesign kControls[] = {
    {ControlKind::Label, "Label1", 128, 40, 276, 16, texts::kWarnTitle, kTitleFont, warn_ids::kLabel1},
    {ControlKind::Label, "Label2", 32, 120, 89, 14, texts::kLocationLabel, kPlainFont, warn_ids::kLabel2},
    {ControlKind::Label, "Label4", 32, 144, 39, 14, texts::kAddressLabel, kPlainFont, warn_ids::kLabel4},
    {ControlKind::Label, "Label5", 32, 168, 56, 14, texts::kNameLabel, kPlainFont, warn_ids::kLabel5},
    {ControlKind::Label, "Label6", 32, 192, 121, 14, texts::kObjectLabel, kPlainFont, warn_ids::kLabel6},
    {ControlKind::PathLabel, "lRasp", 128, 120, 317, 14, "", kBoldFont, warn_ids::kLRasp},
    {ControlKind::PathLabel, "lAddr", 76, 144, 369, 14, "", kPlainFont, warn_ids::kLAddr},
    {ControlKind::PathLabel, "lName", 92, 168, 353, 14, "", kBoldFont, warn_ids::kLName},
    {ControlKind::PathLabel, "lObj", 156, 192, 289, 14, "", kPlainFont, warn_ids::kLObj},
    {ControlKind::Button, "Button1", 152, 307, 105, 33, texts::kAllow, kButtonFont, warn_ids::kButton1},
    {ControlKind::Button, "Button2", 304, 307, 105, 33, texts::kDeny, kButtonFont, warn_ids::kButton2},
};
}  // namespace

// Created hidden with all its controls, ready for the caller to fill.
TfWarn::TfWarn() : Form(kDesign) {
    AddControls(kControls);
    Create();
}

void TfWarn::FormCreate() {
    lRasp = static_cast<winkit::Label*>(FindControl("lRasp"));
    lAddr = static_cast<winkit::Label*>(FindControl("lAddr"));
    lName = static_cast<winkit::Label*>(FindControl("lName"));
    lObj = static_cast<winkit::Label*>(FindControl("lObj"));
    static_cast<winkit::Button*>(FindControl("Button1"))->SetResult(1);
    static_cast<winkit::Button*>(FindControl("Button2"))->SetResult(7);
    for (winkit::Label* field : {lRasp, lAddr, lName, lObj}) {
        field->SetAutoSize(false);
        field->SetTransparent(true);
        field->SetShowAccelChar(false);
    }
}

void TfWarn::FormShow() {
    ShowWindow(winkit::App().Handle(), SW_SHOW);
    winkit::App().RestoreTopMosts();
    winkit::App().BringToFront();
}

bool TfWarn::PreTranslateMessage(MSG& msg) {
    if (msg.message != WM_KEYDOWN || !IsChild(Handle(), msg.hwnd)) return false;
    HWND allow = GetDlgItem(Handle(), warn_ids::kButton1);
    HWND deny = GetDlgItem(Handle(), warn_ids::kButton2);
    switch (msg.wParam) {
    case VK_RETURN:
        SendMessageA(msg.hwnd, BM_CLICK, 0, 0);
        return true;
    case VK_ESCAPE:
        return true;
    case VK_TAB:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        SetFocus(GetFocus() == allow ? deny : allow);
        return true;
    default:
        return false;
    }
}

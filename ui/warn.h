#pragma once
// The warning dialog: where a new autostart entry lives, its name and what it
// starts, with "allow" (1) and "deny" (7); the close box and Alt+F4 give 2.
#include "ui/enh_label.h"
#include "winkit/bevel.h"
#include "winkit/form.h"
#include "winkit/image.h"
#include "winkit/label.h"

class TfWarn : public winkit::Form {
public:
    TfWarn();

    winkit::Label* Label1 = nullptr;
    winkit::Button* Button1 = nullptr;
    winkit::Button* Button2 = nullptr;
    winkit::Image* Image1 = nullptr;
    winkit::Bevel* Bevel1 = nullptr;
    winkit::Label* Label2 = nullptr;
    winkit::Label* Label4 = nullptr;
    winkit::Label* Label5 = nullptr;
    winkit::Label* Label6 = nullptr;
    TLabel95* lRasp = nullptr;
    TLabel95* lAddr = nullptr;
    TLabel95* lName = nullptr;
    TLabel95* lObj = nullptr;
    winkit::Image* Image2 = nullptr;

    bool PreTranslateMessage(MSG& msg) override;
    void Image1Click();

protected:
    void FormCreate() override;
    void FormShow() override;
    std::unique_ptr<winkit::Control> MakeControl(const winkit::ControlDesign& design) override;
};

#pragma once
// The warning dialog: where a new autostart entry lives, its name and what it
// starts, with "allow" (1) and "deny" (7); the close box gives 2.
#include "winkit/form.h"
#include "winkit/label.h"

class TfWarn : public winkit::Form {
public:
    TfWarn();

    winkit::Label* lRasp = nullptr;
    winkit::Label* lAddr = nullptr;
    winkit::Label* lName = nullptr;
    winkit::Label* lObj = nullptr;

    bool PreTranslateMessage(MSG& msg) override;

protected:
    void FormCreate() override;
    void FormShow() override;
};

/*
 * Every question to the user goes through one replaceable answerer. A non-empty function given to
 * SetVerdictSource answers instead of the modal warning dialog.
 */
#include "guard/verdict.h"

#include "ui/warn.h"
#include "winkit/application.h"

#include <memory>

namespace {
VerdictSource& Source() {
    static VerdictSource source;
    return source;
}

// Each hint repeats its label's caption, so text the label cuts off can still be read. The
// application window is hidden again once the dialog is freed.
int ShowWarnDialog(const WarningText& warning) {
    auto dialog = std::make_unique<TfWarn>();
    dialog->lRasp->SetCaption(warning.location);
    dialog->lAddr->SetCaption(warning.address);
    dialog->lAddr->SetHint(dialog->lAddr->Caption());
    dialog->lName->SetCaption(warning.name);
    dialog->lName->SetHint(dialog->lName->Caption());
    dialog->lObj->SetCaption(warning.object);
    dialog->lObj->SetHint(dialog->lObj->Caption());
    winkit::App().RestoreTopMosts();
    winkit::App().BringToFront();
    const int result = dialog->ShowModal();
    dialog.reset();
    ShowWindow(winkit::App().Handle(), SW_HIDE);
    return result;
}
}  // namespace

int AskVerdict(const WarningText& warning) {
    if (Source()) return Source()(warning);
    return ShowWarnDialog(warning);
}

VerdictSource SetVerdictSource(VerdictSource source) {
    // The moved-from static is overwritten at once, so it is never read in between.
    VerdictSource previous = std::move(Source());
    Source() = std::move(source);
    return previous;
}

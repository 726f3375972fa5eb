#pragma once
// Finding, reading and answering Kestrel's warning dialogs from outside.
#include "e2e/driver/kestrel_process.h"

#include <string>

namespace e2e {

struct Warning {
    HWND window = nullptr;
    std::string location;  // lRasp
    std::string address;   // lAddr
    std::string name;      // lName
    std::string object;    // lObj
};

enum class Answer { Allow, Deny, CloseBox };

// The newest visible, enabled warning of the process, or nullptr when none came within the bound.
HWND WaitForWarning(const KestrelProcess& kestrel, DWORD timeoutMs = 20000);
Warning ReadWarning(HWND dialog);
// Answers as a person does: Enter on the focused "allow", Tab then Enter for "deny", or the close box;
// returns when the dialog window is gone.
bool AnswerWarning(HWND dialog, Answer answer, DWORD timeoutMs = 20000);
// Waits for the next warning, reads it and answers it; an empty window field when none came.
Warning NextWarning(const KestrelProcess& kestrel, Answer answer, DWORD timeoutMs = 20000);
int VisibleWarningCount(const KestrelProcess& kestrel);

}  // namespace e2e

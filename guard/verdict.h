#pragma once
// The one place where the comparisons ask the user. By default it shows the
// warning dialog; tests put an answerer of their own in its place.
#include <functional>
#include <string>

struct WarningText {
    std::string location;  // lRasp
    std::string address;   // lAddr
    std::string name;      // lName
    std::string object;    // lObj
};

constexpr int kVerdictAllow = 1;
constexpr int kVerdictDeny = 7;
constexpr int kVerdictClosed = 2;

using VerdictSource = std::function<int(const WarningText&)>;

// Shows the warning and returns 1 (allow), 7 (deny) or 2 (closed); only 7 means deny.
int AskVerdict(const WarningText& warning);
// Replaces the dialog; an empty function puts the dialog back. Returns the previous source.
VerdictSource SetVerdictSource(VerdictSource source);

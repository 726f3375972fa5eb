#pragma once
// A plain child process for the reference programs.
#include "winkit/unique.h"

#include <string>
#include <vector>

class Child {
public:
    explicit Child(const std::string& commandLine);
    ~Child();
    DWORD Pid() const { return pid_; }
    HANDLE Process() const { return process_.get(); }
    // Visible top-level windows of the child with this class.
    std::vector<HWND> VisibleWindows(const char* windowClass) const;

private:
    winkit::UniqueHandle process_;
    DWORD pid_ = 0;
};

std::string BesideThisExe(const std::string& name);
double NowMs();

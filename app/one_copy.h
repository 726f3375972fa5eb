#pragma once
// Only one copy of the program runs in a log-on session. The first copy owns
// a mutex named after the executable's file name and listens on the
// application window for a message of the same name; a later copy finds the
// mutex, posts that message to every application and ends.
#include <string>

// Takes the instance name and registers the signal message at construction;
// puts the application window's procedure back when destroyed.
class OneCopyUnit {
public:
    OneCopyUnit();
    ~OneCopyUnit();
    OneCopyUnit(const OneCopyUnit&) = delete;
    OneCopyUnit& operator=(const OneCopyUnit&) = delete;
};

// False when another copy runs; it has then been signalled.
bool IsFirstInstance();

const std::string& InstanceName();

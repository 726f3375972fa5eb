#pragma once
// Joins the calling thread to a single-threaded COM apartment for the owner's lifetime.
#include <ole2.h>

namespace winkit {

class ComApartment {
public:
    ComApartment() : joined_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~ComApartment() { if (joined_) OleUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool Joined() const { return joined_; }

private:
    bool joined_;
};

}  // namespace winkit

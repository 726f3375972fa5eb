/*
 * Provides move-only RAII owners for Windows handles and COM pointers. Unique is parameterised by
 * a close function and a sentinel: zero for most handles, and INVALID_HANDLE_VALUE for find and
 * change-notification handles. Ownership moves through release and reset. ComPtr does the same for
 * COM interfaces, using nullptr as the sentinel and Release as the close step.
 */
#pragma once
// One move-only owner for every kind of handle; one line per handle type below.
#include <windows.h>
#include <objbase.h>
#include <utility>

namespace winkit {

template <typename T>
T ZeroValue() { return T{}; }
inline HANDLE InvalidHandleValue() { return INVALID_HANDLE_VALUE; }

// Close is a function pointer given as a template argument, so each alias costs no storage beyond
// the handle.
template <typename T, auto Close, T (*InvalidValue)() = &ZeroValue<T>>
class Unique {
    // The sentinel is computed once per instantiation.
    static inline const T Invalid = InvalidValue();

public:
    Unique() = default;
    explicit Unique(T value) : value_(value) {}
    ~Unique() { reset(); }
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : value_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept {
        // The self-move guard matters: without it, reset would close the handle and then store the
        // released copy of it.
        if (this != &other) reset(other.release());
        return *this;
    }

    T get() const { return value_; }
    // Only the sentinel counts as empty, so a find handle holding 0 tests true.
    explicit operator bool() const { return value_ != Invalid; }
    T release() { return std::exchange(value_, Invalid); }
    void reset(T value = Invalid) {
        // value_ is swapped before Close runs, so the object never holds a closed handle.
        T old = std::exchange(value_, value);
        if (old != Invalid) Close(old);
    }
    // For out-parameters of APIs that hand back a new handle.
    T* put() { reset(); return &value_; }

private:
    // This initialiser also serves the defaulted constructor.
    T value_ = InvalidValue();
};

namespace detail {
inline void CloseHkey(HKEY key) { RegCloseKey(key); }
inline void CloseKernelHandle(HANDLE h) { CloseHandle(h); }
inline void CloseFind(HANDLE h) { FindClose(h); }
inline void CloseChangeNotification(HANDLE h) { FindCloseChangeNotification(h); }
inline void DestroyWindowHandle(HWND w) { DestroyWindow(w); }
inline void DeleteGdiObject(HGDIOBJ o) { DeleteObject(o); }
inline void DestroyIconHandle(HICON i) { DestroyIcon(i); }
inline void ReleaseComObject(IUnknown* p) { p->Release(); }
}

using UniqueHkey = Unique<HKEY, &detail::CloseHkey>;
using UniqueHandle = Unique<HANDLE, &detail::CloseKernelHandle>;
using UniqueFindHandle = Unique<HANDLE, &detail::CloseFind, &InvalidHandleValue>;
using UniqueChangeHandle = Unique<HANDLE, &detail::CloseChangeNotification, &InvalidHandleValue>;
using UniqueHwnd = Unique<HWND, &detail::DestroyWindowHandle>;
using UniqueHfont = Unique<HFONT, &detail::DeleteGdiObject>;
using UniqueHbitmap = Unique<HBITMAP, &detail::DeleteGdiObject>;
using UniqueHbrush = Unique<HBRUSH, &detail::DeleteGdiObject>;
using UniqueHicon = Unique<HICON, &detail::DestroyIconHandle>;

// A COM interface pointer that releases itself.
template <typename I>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    // The current pointer is released before the other's pointer is taken.
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Clearing p_ after Release keeps a second reset or the destructor from releasing the pointer
    // twice.
    void reset() { if (p_) { p_->Release(); p_ = nullptr; } }
    I** put() { reset(); return &p_; }
    // This serves out-parameters typed void**, as CoCreateInstance and QueryInterface take them.
    void** put_void() { return reinterpret_cast<void**>(put()); }

private:
    I* p_ = nullptr;
};

}  // namespace winkit

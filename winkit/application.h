#pragma once
// The application object: owner of the hidden application window (the one that
// carries the taskbar entry and owns every form), the message loop, and the
// standard error box for exceptions that escape a handler.
#include <windows.h>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace winkit {

class Form;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Creates the application window; idempotent.
    void Initialize();

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    HWND Handle() const { return handle_; }
    HINSTANCE Instance() const;
    std::string ExeName() const;

    // The first form registered becomes the main form: closing it ends the run.
    void AddForm(std::unique_ptr<Form> form);
    Form* MainForm() const { return mainForm_; }
    template <typename T>
    T* CreateForm() {
        auto form = std::make_unique<T>();
        T* raw = form.get();
        AddForm(std::move(form));
        raw->Create();
        return raw;
    }
    // Destroys the forms, newest first, running their destroy handlers.
    void DestroyForms();

    void Run();
    // Handles every waiting message, then returns.
    void ProcessMessages();
    // Waits for one message and handles it; false when it was the quit message.
    bool HandleMessage();
    void Terminate();
    bool Terminated() const { return terminated_; }

    void RestoreTopMosts();
    void NormalizeTopMosts();
    void BringToFront();
    void Restore();

    void ShowException(const std::exception& error);
    static std::string ErrorBoxText(const std::string& message);

    // Gives a modal form first look at keyboard messages meant for it.
    void PushModal(Form* form) { modal_.push_back(form); }
    void PopModal(Form* form);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT AppWndProc(UINT message, WPARAM wParam, LPARAM lParam);
    bool ProcessMessage(MSG& msg);

    std::string title_;
    HWND handle_ = nullptr;
    bool terminated_ = false;
    Form* mainForm_ = nullptr;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<Form*> modal_;
    std::vector<HWND> topMostsDropped_;
};

// The program's one application object.
Application& App();

}  // namespace winkit

#pragma once

#include "AnsiString.h"
#include "Exception.h"

#include <vector>

class QApplication;
class TForm;

// The program's application object: starts Qt, creates the forms, runs the
// event loop until the main form closes, and shows what escapes a handler.
// Owns the forms made with CreateForm; the first is the main form.
class TApplication {
public:
    TApplication() = default;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Starts Qt once; later calls do nothing. No command-line options are read.
    void Initialize();

    // Creates a form, stores it in reference and keeps it until Run ends.
    template <class T>
    void CreateForm(T*& reference)
    {
        reference = new T(nullptr);
        adopt(reference);
    }

    // Shows the main form and handles events until it closes; then destroys
    // the forms, last created first.
    void Run();

    // The error box with the exception's message, ending in a period.
    void ShowException(const Exception* E);
    // Within a catch block: shows what was caught in the error box. Never throws.
    void HandleException() noexcept;

    [[nodiscard]] TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    // Called by a form whose window closes: the main form's ends the run.
    void formClosed(TForm* form);

    // Caption of the message and error boxes.
    AnsiString Title = "Zorvik4";

private:
    void adopt(TForm* form);

    QApplication* qt_ = nullptr;
    std::vector<TForm*> forms_;
};

extern TApplication* const Application;

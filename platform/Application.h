#pragma once

#include "platform/Property.h"
#include "text/AnsiString.h"

#include <functional>
#include <vector>

class QApplication;
class QTranslator;
class TForm;

// The application object: starts Qt, creates the forms, runs the event loop
// until the main form closes, and shows what escapes a handler. Owns the
// forms made with CreateForm. Knows no program: the program gives its name,
// title, desktop entry and language, best before Initialize.
class TApplication {
public:
    TApplication();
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

    // Within a catch block: shows what was caught in the error box. Never throws.
    void HandleException() noexcept;

    // The forms' own answer (TForm::MainForm): the first form created that
    // is still alive.
    [[nodiscard]] TForm* MainForm() const;

    // Caption of the message and error boxes; empty until given.
    Property<AnsiString> Title;

    // The program's name, as Qt and the desktop know it. Given before
    // Initialize, it is also the name the program is started with.
    void SetName(const AnsiString& name);
    // The name of the program's desktop entry (without ".desktop"), by
    // which the desktop matches the windows to it.
    void SetDesktopFileName(const AnsiString& name);
    // The language of Qt's own texts (the buttons of the boxes, the file
    // dialogs) and of the dates and numbers they show, as the code of Qt's
    // translation ("es"), whatever the system's; without one they speak
    // English and show the system's formats.
    void SetLanguage(const AnsiString& code);

    // The program's own error kinds, which the platform does not know: called
    // within the catch block (`throw;` inspects the error) for what is not an
    // Exception. True, with the error box's text in Message, for an error it
    // knows; false leaves the error to the standard display.
    Property<std::function<bool(AnsiString& Message)>> OnException;

private:
    void adopt(TForm* form);
    void applyLanguage();

    QApplication* qt_ = nullptr;
    AnsiString name_;
    AnsiString language_;
    QTranslator* translator_ = nullptr;
    QTranslator* gaps_ = nullptr;
    std::vector<TForm*> forms_;
};

extern TApplication* const Application;

#pragma once

#include "platform/DialogSeam.h"
#include "testsupport/ModalWindows.h"

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// The tests' stand-in for every modal box. Installed for its lifetime (the
// Qt dialogs come back when it goes), it records each thing shown to the
// operator in order and answers queries, file dialogs and modal forms from a
// script given in advance, first in first used. Nothing is ever really shown.
// Modal forms are seen as they start (ModalForms), while this is the seam in
// use.
//
//   ScriptedDialogs dialogs;
//   dialogs.answer("12").cancel();                 // two text queries
//   dialogs.answerYes();                           // the next yes/no question
//   dialogs.chooseFile("datos");                   // the next file dialog
//   dialogs.onModal([](TForm& form) { ... });      // the next modal form
//   ...trigger the menu item...
//   EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::message("Vuelo eliminado")}));
//
// A modal form's step runs inside its modal loop, after the form is on
// screen: it may type into its edits and click its buttons with QTest. When
// the step returns and the form is still showing, the form is closed as by
// its caption bar (mrCancel). Whatever has no step waiting (a query, file
// dialog or modal form beyond the script, or of another kind than the next
// step) is recorded as Kind::Unexpected and cancelled; a question without
// its step is answered No.
class ScriptedDialogs final : public DialogSeam {
public:
    enum class Kind { Message, Error, Question, Query, FileOpen, FileSave, Modal, Unexpected };

    // One thing the operator saw. For a message, an error or a question:
    // its text; for a query: its caption, its prompt and the initial text;
    // for a file dialog: the Qt filter and the default extension; for a
    // modal form: its caption.
    struct Shown {
        Kind kind = Kind::Message;
        std::string text;
        std::string caption;
        std::string initial;

        static Shown message(std::string text) { return {Kind::Message, std::move(text), {}, {}}; }
        static Shown error(std::string text) { return {Kind::Error, std::move(text), {}, {}}; }
        static Shown question(std::string text) { return {Kind::Question, std::move(text), {}, {}}; }
        static Shown query(std::string caption, std::string prompt, std::string initial = {})
        {
            return {Kind::Query, std::move(prompt), std::move(caption), std::move(initial)};
        }
        static Shown modal(std::string caption) { return {Kind::Modal, {}, std::move(caption), {}}; }

        friend bool operator==(const Shown&, const Shown&) = default;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The script, one step per question, query, file dialog or modal form.
    ScriptedDialogs& answerYes();                               // a yes/no question, Yes
    ScriptedDialogs& answerNo();                                // a yes/no question, No
    ScriptedDialogs& answer(std::string text);                  // a text query, OK with this text
    ScriptedDialogs& cancel();                                  // a text query, cancelled
    ScriptedDialogs& chooseFile(std::string name);              // a file dialog, this name typed
    ScriptedDialogs& cancelFile();                              // a file dialog, cancelled
    ScriptedDialogs& onModal(std::function<void(TForm&)> step); // a modal form

    // Everything shown so far, in order.
    [[nodiscard]] const std::vector<Shown>& shown() const { return shown_; }
    // Only the texts of messages and error boxes, in order.
    [[nodiscard]] std::vector<std::string> texts() const;
    // Steps of the script not used yet.
    [[nodiscard]] std::size_t pending() const { return script_.size(); }
    // Forgets what was shown; the script stays.
    void clearShown() { shown_.clear(); }

    void showMessage(const AnsiString& text) override;
    void showError(const AnsiString& text) override;
    bool askYesNo(const AnsiString& text) override;
    bool queryText(const AnsiString& caption, const AnsiString& prompt, AnsiString& value) override;
    bool chooseFile(const FileDialogRequest& request, AnsiString& fileName) override;

private:
    // A form's modal showing started: the next step drives it.
    void modalStarted(TForm& form);

    enum class StepKind { Question, Query, File, Modal };
    struct Step {
        StepKind kind;
        std::optional<std::string> text; // nullopt: cancel or No
        std::function<void(TForm&)> drive;
    };
    // Adds the step at the end of the script.
    ScriptedDialogs& then(Step step);
    // The next step when it is of this kind; otherwise records the surprise.
    std::optional<Step> next(StepKind kind, const std::string& what);

    std::deque<Step> script_;
    std::vector<Shown> shown_;
    DialogSeam* previous_ = nullptr;
    ModalForms modalForms_{[this](TForm& form) { modalStarted(form); }};
};

// For test failure output.
std::ostream& operator<<(std::ostream& out, const ScriptedDialogs::Shown& shown);

/*
 * Answers the program's dialog calls from a queue of steps and logs what each call showed. The
 * builder methods all append through then(), and the overrides log first, then ask next() for the
 * front step, so an unexpected call leaves two entries: the box itself and the surprise. Messages
 * and errors use no step. Modal forms arrive through modalStarted() instead of an override, but
 * draw on the same queue.
 */
#include "testsupport/ScriptedDialogs.h"

#include "platform/FileDialogs.h"
#include "platform/Form.h"
#include "platform/QtText.h"

#include <ostream>
#include <utility>

// The seam replaced here is kept and put back by the destructor, so nested instances must end in
// reverse order of creation.
ScriptedDialogs::ScriptedDialogs() : previous_(setDialogSeam(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogSeam(previous_);
}

ScriptedDialogs& ScriptedDialogs::then(Step step)
{
    script_.push_back(std::move(step));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerYes()
{
    // Only the presence of a text means Yes; askYesNo never reads its content.
    return then({StepKind::Question, std::string(), {}});
}

ScriptedDialogs& ScriptedDialogs::answerNo()
{
    return then({StepKind::Question, std::nullopt, {}});
}

ScriptedDialogs& ScriptedDialogs::answer(std::string text)
{
    return then({StepKind::Query, std::move(text), {}});
}

ScriptedDialogs& ScriptedDialogs::cancel()
{
    return then({StepKind::Query, std::nullopt, {}});
}

ScriptedDialogs& ScriptedDialogs::chooseFile(std::string name)
{
    return then({StepKind::File, std::move(name), {}});
}

ScriptedDialogs& ScriptedDialogs::cancelFile()
{
    return then({StepKind::File, std::nullopt, {}});
}

ScriptedDialogs& ScriptedDialogs::onModal(std::function<void(TForm&)> step)
{
    return then({StepKind::Modal, std::nullopt, std::move(step)});
}

std::vector<std::string> ScriptedDialogs::texts() const
{
    std::vector<std::string> result;
    for (const Shown& s : shown_)
        if (s.kind == Kind::Message || s.kind == Kind::Error)
            result.push_back(s.text);
    return result;
}

std::optional<ScriptedDialogs::Step> ScriptedDialogs::next(StepKind kind, const std::string& what)
{
    // A step of another kind stays at the front. With a query step queued, a question is logged as
    // Unexpected and answered No, and the query step still serves the next query.
    if (script_.empty() || script_.front().kind != kind) {
        shown_.push_back({Kind::Unexpected, what, {}, {}});
        return std::nullopt;
    }
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

void ScriptedDialogs::showMessage(const AnsiString& text)
{
    shown_.push_back(Shown::message(text.str()));
}

void ScriptedDialogs::showError(const AnsiString& text)
{
    shown_.push_back(Shown::error(text.str()));
}

bool ScriptedDialogs::askYesNo(const AnsiString& text)
{
    shown_.push_back(Shown::question(text.str()));
    const auto step = next(StepKind::Question, "question: " + text.str());
    return step && step->text;
}

bool ScriptedDialogs::queryText(const AnsiString& caption, const AnsiString& prompt, AnsiString& value)
{
    // Logged before value is overwritten, so the entry keeps the initial text. On cancel, value is
    // left untouched.
    shown_.push_back(Shown::query(caption.str(), prompt.str(), value.str()));
    const auto step = next(StepKind::Query, "query: " + prompt.str());
    if (!step || !step->text)
        return false;
    value = AnsiString(*step->text);
    return true;
}

bool ScriptedDialogs::chooseFile(const FileDialogRequest& request, AnsiString& fileName)
{
    shown_.push_back({request.save ? Kind::FileSave : Kind::FileOpen,
                      fromQString(toQtFilter(request.filter)).str(),
                      {},
                      request.defaultExt.str()});
    const auto step = next(StepKind::File, "file dialog");
    if (!step || !step->text)
        return false;
    fileName = AnsiString(*step->text);
    return true;
}

void ScriptedDialogs::modalStarted(TForm& form)
{
    // With nested instances, only the one currently installed may log the form and spend a step.
    if (&dialogSeam() != this)
        return;
    shown_.push_back(Shown::modal(form.Caption.get().str()));
    if (const auto step = next(StepKind::Modal, "modal form: " + form.Caption.get().str()))
        step->drive(form);
    // Also reached when no step matched, so the modal loop still ends. A result the step has
    // already set is left alone.
    if (isShowingModal(form) && form.ModalResult == mrNone)
        form.Close();
}

std::ostream& operator<<(std::ostream& out, const ScriptedDialogs::Shown& shown)
{
    // Indexed by Kind, so the order must match the enum: FileSave is 5 and gives "save".
    static const char* const names[] = {"message", "error", "question", "query", "open", "save", "modal", "UNEXPECTED"};
    out << names[static_cast<int>(shown.kind)] << " \"" << shown.text << '"';
    if (!shown.caption.empty())
        out << " caption \"" << shown.caption << '"';
    if (!shown.initial.empty())
        out << " initial \"" << shown.initial << '"';
    return out;
}

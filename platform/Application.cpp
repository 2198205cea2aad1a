#include "Application.h"

#include "Controls.h"
#include "DialogSeam.h"
#include "Form.h"
#include "Uerrores.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <new>

namespace {
TApplication theApplication;
}

TApplication* const Application = &theApplication;

void dispatchEvent(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (...) {
        Application->HandleException();
    }
}

void TApplication::Initialize()
{
    if (qt_ != nullptr || QApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "zorvik4";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: Qt's own teardown at exit is not worth its risks.
    qt_ = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop matches the windows to the program's desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zorvik4.Zorvik4"));
    // Every window shows the program's icon, in whichever sizes the program
    // carries under :/icon (a program without them keeps Qt's default).
    QIcon icon;
    for (const QString& file : QDir(QStringLiteral(":/icon")).entryList({QStringLiteral("*.png")}))
        icon.addFile(QStringLiteral(":/icon/") + file);
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::adopt(TForm* form)
{
    forms_.push_back(form);
}

void TApplication::Run()
{
    if (TForm* main = MainForm()) {
        main->Show();
        QApplication::exec();
    }
    while (!forms_.empty()) {
        TForm* last = forms_.back();
        forms_.pop_back();
        delete last;
    }
}

void TApplication::formClosed(TForm* form)
{
    if (form == MainForm())
        QApplication::quit();
}

void TApplication::ShowException(const Exception* E)
{
    AnsiString text = E->Message;
    if (!text.IsEmpty() && text.str().back() != '.')
        text += ".";
    dialogSeam().showError(text);
}

void TApplication::HandleException() noexcept
{
    try {
        try {
            throw;
        } catch (const Exception& e) {
            ShowException(&e);
        } catch (const Error& e) {
            // The containers' errors: their own message, or their kind when they carry none.
            dialogSeam().showError(e.getMensaje().empty() ? AnsiString("Error.") : AnsiString(e.getMensaje()));
        } catch (const std::bad_alloc&) {
            dialogSeam().showError("Out of memory.");
        } catch (const std::exception& e) {
            dialogSeam().showError(e.what());
        } catch (...) {
            dialogSeam().showError("Unknown error.");
        }
    } catch (...) {
        // Showing failed as well; the program goes on without it.
    }
}

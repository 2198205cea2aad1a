#include "platform/Application.h"

#include "platform/DialogSeam.h"
#include "platform/ErrorBox.h"
#include "platform/Form.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

namespace {

TApplication theApplication;

// Ends the run when the main form's window closes; other windows close freely.
class QuitOnClose final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            QApplication::quit();
        return false;
    }
};

} // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication()
    : Title([] { return boxCaption(); }, [](const AnsiString& v) { boxCaption() = v; }),
      OnException([] { return errorDescriber(); },
                  [](const std::function<bool(AnsiString&)>& v) { errorDescriber() = v; })
{}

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
    // The program speaks only Spanish, Qt's own dialogs too. Without the
    // translation installed they speak English.
    auto* spanish = new QTranslator(qt_);
    if (spanish->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(spanish);
    // The program keeps no settings, and Qt's file dialog keeps none either:
    // its user settings live among the program's resources, which nothing
    // can write.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral(":/nowhere"));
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
        QuitOnClose quitOnClose;
        main->window()->installEventFilter(&quitOnClose);
        main->Show();
        QApplication::exec();
        main->window()->removeEventFilter(&quitOnClose);
    }
    while (!forms_.empty()) {
        TForm* last = forms_.back();
        forms_.pop_back();
        delete last;
    }
}

void TApplication::ShowException(const Exception* E)
{
    showExceptionBox(*E);
}

void TApplication::HandleException() noexcept
{
    showCaughtError();
}

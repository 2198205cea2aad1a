#include "platform/Application.h"

#include "platform/CloseKey.h"
#include "platform/DeferredIconStyle.h"
#include "platform/DialogSeam.h"
#include "platform/ErrorBox.h"
#include "platform/Form.h"
#include "platform/QtText.h"
#include "platform/QtTextGaps.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSettings>
#include <QTranslator>
#include <QWidget>

#include <string>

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

// The PNG images in the folder as one icon. Read as PNG by name: a reader
// left to find out the format tries every image plugin Qt has first.
QIcon pngIcon(const QString& folder)
{
    QIcon icon;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.png")})) {
        QImageReader reader(folder + u'/' + file, "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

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
    // Qt keeps the arguments for its whole life, which is the process's.
    static std::string name;
    static std::string windowSystem;
    static char platformOption[] = "-platform";
    name = name_.str();
    windowSystem = chooseWindowSystem(DesktopSession::fromEnvironment());
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr, nullptr, nullptr};
    if (!windowSystem.empty()) {
        argv[argc++] = platformOption;
        argv[argc++] = windowSystem.data();
    }
    // Lives until the process ends: Qt's own teardown at exit is not worth its risks.
    qt_ = new QApplication(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    keepWindowsSizedByTheirManager();
    closeWindowsByAltF4();
    QApplication::setQuitOnLastWindowClosed(false);
    applyLanguage();
    // No settings are kept, and Qt's file dialog keeps none either: its user
    // settings live among the program's resources, which nothing can write.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral(":/nowhere"));
    // Every window shows the program's icon, in whichever sizes the program
    // carries under :/icon (a program without them keeps Qt's default).
    const QIcon icon = pngIcon(QStringLiteral(":/icon"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::SetName(const AnsiString& name)
{
    name_ = name;
    if (qt_ != nullptr)
        QCoreApplication::setApplicationName(toQString(name));
}

void TApplication::SetDesktopFileName(const AnsiString& name)
{
    QGuiApplication::setDesktopFileName(toQString(name));
}

void TApplication::SetLanguage(const AnsiString& code)
{
    language_ = code;
    if (qt_ != nullptr)
        applyLanguage();
}

void TApplication::applyLanguage()
{
    for (QTranslator** catalogue : {&translator_, &gaps_}) {
        if (*catalogue == nullptr)
            continue;
        QApplication::removeTranslator(*catalogue);
        delete *catalogue;
        *catalogue = nullptr;
    }
    if (language_.IsEmpty()) {
        QLocale::setDefault(QLocale::system());
        return;
    }
    const QString language = toQString(language_);
    QLocale::setDefault(QLocale(language));
    translator_ = new QTranslator(qt_);
    if (translator_->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator_);
    gaps_ = new QtTextGaps(language, qt_);
    QApplication::installTranslator(gaps_);
}

void TApplication::adopt(TForm* form)
{
    forms_.push_back(form);
}

TForm* TApplication::MainForm() const
{
    return TForm::MainForm();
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

void TApplication::HandleException() noexcept
{
    showCaughtError();
}

// The program's windows and its desktop entry name each other, as the
// desktops match them. On X11 (XWayland too) GNOME and KDE take the entry
// whose StartupWMClass is the window's WM_CLASS, its instance or its class
// name; X11 is told the program's name as the instance (the name the
// program starts Qt with) and Qt's application name as the class. On
// Wayland the window's app id must be the entry's file name.
#include "testsupport/MainWindowFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>

namespace {

// The keys of the entry's [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& file)
{
    QMap<QString, QString> keys;
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    QTextStream in(&entry);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(u'='); inGroup && equals > 0)
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return keys;
}

class DesktopEntryTest : public testsupport::MainWindowFixture {};

TEST_F(DesktopEntryTest, TheWindowsAndTheDesktopEntryNameEachOther)
{
    const QString file = QStringLiteral(ZORVIK_DESKTOP_ENTRY);
    const QMap<QString, QString> entry = desktopEntry(file);
    ASSERT_FALSE(entry.isEmpty()) << file.toStdString();
    showMain();

    const QString instance = QFileInfo(QCoreApplication::arguments().value(0)).fileName();
    const QString windowClass = QCoreApplication::applicationName();
    const QString startupClass = entry.value(QStringLiteral("StartupWMClass"));
    EXPECT_FALSE(startupClass.isEmpty());
    EXPECT_EQ(instance, startupClass);
    EXPECT_EQ(windowClass, startupClass);
    // The entry starts the program by that name.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).section(u' ', 0, 0), instance);
    // Wayland's app id.
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), QFileInfo(file).fileName());
}

} // namespace

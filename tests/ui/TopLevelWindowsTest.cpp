// The windows as the desktop and a screen reader see them: the three
// dialogs belong to the main window and hold the input while they show, and
// every window stands where its form puts it unless the screen is too small.
#include "testsupport/MainWindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct Command {
    const char* name;
    std::function<TMenuItem*(TforZorvik3&)> item;
};

const Command kDialogs[] = {
    {"Vuelos > Añadir", [](TforZorvik3& m) { return m.Aadir1; }},
    {"Reservas > Añadir", [](TforZorvik3& m) { return m.Aadir2; }},
    {"Check-In", [](TforZorvik3& m) { return m.CheckIn1; }},
};

QAccessibleInterface* readerView(TForm& form)
{
    return QAccessible::queryAccessibleInterface(form.window());
}

class TopLevelWindowsTest : public testsupport::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        showMain();
    }

    // Opens the command's dialog and runs `step` inside it.
    void inDialogOf(const Command& command, const std::function<void(TForm&)>& step)
    {
        inDialog<TForm>(command.item(*main), step);
    }
};

TEST_F(TopLevelWindowsTest, TheMainWindowIsAFrame)
{
    QAccessibleInterface* face = readerView(*main);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window); // a frame on the desktop's bus
    EXPECT_FALSE(face->state().modal);
    EXPECT_EQ(face->text(QAccessible::Name), u"Zorvik 4"_s);
}

TEST_F(TopLevelWindowsTest, EachDialogIsAModalFixedSizeDialogOfTheMainWindow)
{
    for (const Command& c : kDialogs) {
        SCOPED_TRACE(c.name);
        inDialogOf(c, [&](TForm& d) {
            QWidget* w = d.window();
            EXPECT_EQ(w->windowType(), Qt::Dialog);
            EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
            ASSERT_NE(w->windowHandle(), nullptr);
            EXPECT_EQ(w->windowHandle()->transientParent(), main->window()->windowHandle());
            EXPECT_EQ(w->minimumSize(), w->size());
            EXPECT_EQ(w->maximumSize(), w->size());
            QAccessibleInterface* face = readerView(d);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), QAccessible::Dialog);
            EXPECT_TRUE(face->state().modal);
            EXPECT_FALSE(face->state().sizeable);
            EXPECT_EQ(face->text(QAccessible::Name), w->windowTitle());
            // The main window takes no input meanwhile.
            EXPECT_EQ(QApplication::activeModalWidget(), w);
        });
    }
}

// A full-HD screen at a ratio of 2 is 960 x 540 logical pixels: the booking
// window (683 wide from 294) and the check-in window (511 high from 153)
// would run off it.
TEST_F(TopLevelWindowsTest, AWindowIsMovedOnlyAsFarAsItTakesToFitOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 960, 540));
    EXPECT_EQ(main->window()->pos(), QPoint(245, 131));
    struct Case {
        const Command& command;
        QPoint at;
    };
    const Case cases[] = {
        {kDialogs[0], {268, 153}},       // fits where its form puts it
        {kDialogs[1], {960 - 683, 174}}, // moved left only
        {kDialogs[2], {265, 540 - 511}}, // moved up only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.name);
        inDialogOf(c.command, [&](TForm& d) {
            EXPECT_EQ(d.window()->pos(), c.at);
            EXPECT_EQ(QPoint(d.Left, d.Top), c.at);
        });
    }
}

} // namespace

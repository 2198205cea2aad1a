// Showing that a command waits (platform/Busy): nothing until Show; then the
// busy pointer and the reason in the form's caption, once however often it
// is shown, with the windows' timers still firing; and all as it was once
// the notice goes.
#include "platform/Platform.h"
#include "testsupport/ProbeForm.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BusyTest : public testsupport::ProbeFormFixture {};

TEST_F(BusyTest, TheNoticeShowsFromItsFirstShowUntilItGoes)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    {
        const TBusyNotice unseen(*form, "esperando");
    }
    EXPECT_EQ(form->Caption, AnsiString("Prueba")) << "a notice never shown changed the caption";
    {
        TBusyNotice notice(*form, "esperando");
        EXPECT_EQ(form->Caption, AnsiString("Prueba"));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer came before Show";
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        notice.Show();
        notice.Show();
        EXPECT_TRUE(fired) << "the timers stopped while the command waited";
        EXPECT_EQ(form->Caption, AnsiString("Prueba (esperando)"));
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(form->Caption, AnsiString("Prueba"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer stayed";
}

} // namespace

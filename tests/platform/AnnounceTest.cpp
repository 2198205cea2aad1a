// Telling a screen reader a text without moving the focus (platform/
// Announce): a notification on the form, shown until the focus moves, that
// changes nothing on screen.
#include "platform/Platform.h"
#include "testsupport/FormOperator.h"
#include "testsupport/NoticesHeard.h"
#include "testsupport/ProbeForm.h"

#include <QAccessible>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The probe form on screen, its button announcing "2 vuelos encontrados".
class AnnounceTest : public testsupport::ProbeFormFixture {
protected:
    void SetUp() override
    {
        ProbeFormFixture::SetUp();
        form->onGo = [this] { announce(*form->botGo, aviso); };
        showActive();
    }

    AnsiString aviso = "2 vuelos encontrados";
};

TEST_F(AnnounceTest, AnAnnouncementIsANotificationShownUntilTheFocusMovesAndNothingElse)
{
    NoticesHeard notices;
    form->botGo->widget()->setFocus();
    const QImage before = form->window()->grab().toImage();
    press(*form, Qt::Key_Space);
    press(*form, Qt::Key_Space); // the same text again is heard again
    EXPECT_EQ(notices.heard(),
              (std::vector<QString>{QStringLiteral("2 vuelos encontrados"), QStringLiteral("2 vuelos encontrados")}));
    EXPECT_TRUE(form->botGo->widget()->hasFocus());
    EXPECT_EQ(form->window()->grab().toImage(), before);

    // A screen reader finds it on the form while the focus stays.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form->window());
    QAccessibleInterface* notice = nullptr;
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->role() == QAccessible::Notification)
            notice = window->child(i);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->state().invisible);
    press(*form, Qt::Key_Tab);
    EXPECT_TRUE(notice->state().invisible);

    notices.clear();
    aviso = "1 vuelo encontrado";
    form->botGoClick(form->botGo);
    EXPECT_EQ(notices.heard(), std::vector<QString>{QStringLiteral("1 vuelo encontrado")});
}

} // namespace

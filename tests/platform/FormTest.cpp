// The form (platform/Form) through real Qt events: where its controls stand,
// the keyboard's order among them, its creation and destruction, its modal
// showing and which form is the main one, and the mouse on its client area.
#include "platform/Platform.h"
#include "testsupport/ProbeForm.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using testsupport::ProbeForm;

class FormTest : public testsupport::ProbeFormFixture {};

TEST_F(FormTest, ControlsStandAtTheirPlacesInsideTheClientArea)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    EXPECT_EQ(form->client()->width(), form->ClientWidth);
    EXPECT_EQ(form->client()->height(), form->ClientHeight);
    EXPECT_EQ(form->ClientWidth, 326 - FrameWidth);
    EXPECT_EQ(form->ClientHeight, 511 - FrameHeight);
    // The largest seat map of the check-in form.
    EXPECT_TRUE(form->client()->rect().contains(QRect(78, 120, 150, 300)));
    EXPECT_EQ(form->botGo->widget()->geometry(), QRect(96, 80, 115, 25));
    EXPECT_EQ(form->botGo->Left + form->botGo->Width / 2, 153);
    for (TControl* c :
         {static_cast<TControl*>(form->ediA), static_cast<TControl*>(form->grid), static_cast<TControl*>(form->labA)})
        EXPECT_TRUE(form->client()->rect().contains(c->widget()->geometry()));
}

TEST_F(FormTest, TabGoesThroughTheControlsInTheirOrder)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    form->window()->activateWindow();
    QWidget* expected[] = {form->ediB->widget(), form->ediA->widget(), form->botGo->widget(),
                           form->radX->widget(), form->grid->widget(), form->ediB->widget()};
    EXPECT_EQ(QApplication::focusWidget(), expected[0]);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
    }
}

TEST_F(FormTest, OnCreateRunsOnceAndOnDestroySeesTheWholeForm)
{
    EXPECT_EQ(form->creates, 1);
    int clicksSeen = -1;
    form->destroyedWith = &clicksSeen;
    form->bindDestroy();
    form->clicks = 7;
    delete form;
    form = nullptr;
    EXPECT_EQ(clicksSeen, 7);
}

TEST_F(FormTest, ModalShowingEndsWithTheResultSetByAHandler)
{
    form->onGo = [this] { form->ModalResult = mrOk; };
    dialogs.onModal([](TForm& shown) {
        auto& f = dynamic_cast<ProbeForm&>(shown);
        EXPECT_TRUE(f.window()->isVisible());
        QTest::keyClicks(f.ediA->widget(), "12");
        EXPECT_EQ(f.ModalResult, mrNone);
        QTest::mouseClick(f.botGo->widget(), Qt::LeftButton);
        EXPECT_EQ(f.ModalResult, mrOk);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->window()->isVisible());
    EXPECT_EQ(form->changes, (std::vector<std::string>{"1", "12"}));
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::modal("Prueba")}));
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The main form is the oldest form still alive: once it goes, the next
// oldest takes its place, both for the application and as the window a
// modal showing becomes a dialog of.
TEST_F(FormTest, TheMainFormIsTheOldestFormStillAlive)
{
    ASSERT_EQ(TForm::MainForm(), form);
    auto* second = new ProbeForm(nullptr);
    delete form;
    form = new ProbeForm(nullptr);
    EXPECT_EQ(TForm::MainForm(), second);
    EXPECT_EQ(Application->MainForm(), second);
    dialogs.onModal([&](TForm& shown) { EXPECT_EQ(shown.window()->parentWidget(), second->window()); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(dialogs.pending(), 0u);
    delete second;
    EXPECT_EQ(TForm::MainForm(), form);
    EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(FormTest, ModalFormLeftOpenOrUnscriptedIsClosedAsCancelled)
{
    dialogs.onModal([](TForm&) {});
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[2].kind, ScriptedDialogs::Kind::Unexpected);
}

TEST_F(FormTest, MouseUpGivesClientPixels)
{
    form->Show();
    QTest::mouseClick(form->client(), Qt::LeftButton, {}, QPoint(78, 121));
    QTest::mouseClick(form->client(), Qt::RightButton, {}, QPoint(5, 6));
    EXPECT_EQ(form->releases, (std::vector<std::tuple<TMouseButton, int, int>>{{mbLeft, 78, 121}, {mbRight, 5, 6}}));
}

} // namespace

// The plain controls (platform/StdControls) through real Qt events: an
// edit's changes and what a screen reader hears on reaching it, a radio
// button the operator cannot clear, a button pressed from the keyboard.
#include "platform/Platform.h"
#include "testsupport/FormOperator.h"
#include "testsupport/ProbeForm.h"
#include "testsupport/Typing.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ProbeForm;

class StdControlsTest : public testsupport::ProbeFormFixture {};

TEST_F(StdControlsTest, EditRaisesOnChangeForEveryKeystrokeAndAssignment)
{
    typeText(form->ediA->widget(), QStringLiteral(u"ñu1"));
    form->ediA->Text = "x";
    EXPECT_EQ(form->changes, (std::vector<std::string>{"\xF1", "\xF1u", "\xF1u1", "x"}));
    EXPECT_EQ(form->ediA->Text.get(), AnsiString("x"));
    EXPECT_TRUE(form->ediB->Text->IsEmpty());
}

// A screen reader takes a caret moving in a focused edit as the edit being
// reached already, and then says nothing when the focus event follows. Qt
// tells of the caret whenever the edit's cursor position changes with no
// text selected, from inside the edit's focus-in, before it tells of the
// focus: an edit reached by Tab must not move its caret. Its name is its
// row's label, a colon or none.
TEST_F(StdControlsTest, TabIntoAnEditTellsTheFocusAndItsNameWithNoCaretBeforeIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts; // given to the edit reached, in turn
        bool backwards;
    };
    const Case cases[] = {
        {"empty, forwards", {}, false},
        {"empty, backwards", {}, true},
        {"filled, forwards", {"Roma"}, false},
        {"emptied, forwards", {"Roma", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete form;
        form = new ProbeForm(nullptr);
        showActive();
        // ediB comes first in the keyboard's order, ediA next.
        TEdit* from = c.backwards ? form->ediA : form->ediB;
        TEdit* to = c.backwards ? form->ediB : form->ediA;
        from->widget()->setFocus();
        for (const std::string& text : c.texts)
            to->Text = text.c_str();
        int caretMoves = 0;
        QObject::connect(static_cast<QLineEdit*>(to->widget()), &QLineEdit::cursorPositionChanged,
                         [&] { ++caretMoves; });
        press(*form, Qt::Key_Tab, c.backwards ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(to->widget()->hasFocus());
        EXPECT_EQ(caretMoves, 0);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(to->widget());
        EXPECT_TRUE(face->state().focused);
        EXPECT_EQ(face->text(QAccessible::Name), c.backwards ? QStringLiteral("Origen") : QStringLiteral("Etiqueta"));
    }
}

TEST_F(StdControlsTest, RadioButtonCannotBeClearedByTheOperator)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    EXPECT_FALSE(form->radX->Checked);
    QTest::mouseClick(form->radX->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(form->radX->Checked);
    QTest::mouseClick(form->radX->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(form->radX->Checked);
    QTest::keyClick(form->radX->widget(), Qt::Key_Space);
    EXPECT_TRUE(form->radX->Checked);
    form->radX->Checked = false;
    EXPECT_FALSE(form->radX->Checked);
}

// Return and keypad Enter on the focused button click it once, as Space
// does; with a modifier, or typed in an edit, they click nothing.
TEST_F(StdControlsTest, ReturnOrEnterOnTheFocusedButtonClicksItOnce)
{
    showActive();
    QWidget* button = form->botGo->widget();

    const auto eachKeyClicksAsMuchAsItShould = [&] {
        struct Case {
            const char* name;
            QWidget* focus;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int clicks;
        };
        const Case cases[] = {
            {"Return", button, Qt::Key_Return, Qt::NoModifier, 1},
            {"keypad Enter", button, Qt::Key_Enter, Qt::KeypadModifier, 1},
            {"Space", button, Qt::Key_Space, Qt::NoModifier, 1},
            {"Ctrl+Return", button, Qt::Key_Return, Qt::ControlModifier, 0},
            {"Shift+Return", button, Qt::Key_Return, Qt::ShiftModifier, 0},
            {"Return in an edit", form->ediA->widget(), Qt::Key_Return, Qt::NoModifier, 0},
            {"keypad Enter in an edit", form->ediA->widget(), Qt::Key_Enter, Qt::KeypadModifier, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            form->clicks = 0;
            c.focus->setFocus(Qt::TabFocusReason);
            press(*form, c.key, c.modifiers);
            EXPECT_EQ(form->clicks, c.clicks);
            EXPECT_TRUE(dialogs.shown().empty());
        }
    };
    const auto returnHeldDownClicksOnce = [&] {
        form->clicks = 0;
        button->setFocus(Qt::TabFocusReason);
        for (const bool repeat : {false, true, true}) {
            QKeyEvent keyPress(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QApplication::sendEvent(button, &keyPress);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(button, &release);
        EXPECT_EQ(form->clicks, 1);
    };

    eachKeyClicksAsMuchAsItShould();
    returnHeldDownClicksOnce();
}

} // namespace

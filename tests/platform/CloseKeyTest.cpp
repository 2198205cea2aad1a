// Alt+F4 (platform/CloseKey), where the desktop leaves the key to the
// program, closes the active window as its title bar's close button does:
// a form shown modally ends as cancelled, the main form's window closes,
// and the Qt boxes and file dialogs end as their close button ends them.
// Escape keeps meaning what each window makes it mean.
#include "platform/Platform.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/ProbeForm.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::ProbeForm;

void altF4(QWidget& window)
{
    QTest::keyClick(window.windowHandle(), Qt::Key_F4, Qt::AltModifier);
}

// Runs `step` in the next modal window. Should the window outlive it, the
// window is closed by other means, so that the test goes on to say so.
void inNextModal(const std::function<void(QWidget&)>& step, bool& outlived)
{
    whenModal([&outlived, step](QWidget& modal) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
        step(modal);
        outlived = modal.isVisible();
        if (!outlived)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(&modal))
            dialog->reject();
        else if (TForm* form = formOfWindow(&modal))
            form->ModalResult = mrOk;
    });
}

class CloseKeyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Application->SetLanguage("es");
        Application->Initialize();
    }
    void SetUp() override { main = new ProbeForm(nullptr); }
    void TearDown() override { delete main; }

    ProbeForm* main = nullptr;
};

TEST_F(CloseKeyTest, AModalFormEndsAsCancelledAndEscapeLeavesItOpen)
{
    ProbeForm dialog(nullptr);
    bool outlived = false;
    int resultWithin = -1;
    inNextModal(
        [&](QWidget& window) {
            dialog.ediA->widget()->setFocus();
            QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(dialog.ModalResult, mrNone);
            altF4(window);
            resultWithin = dialog.ModalResult;
        },
        outlived);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_FALSE(outlived);
    EXPECT_EQ(resultWithin, mrCancel);
    EXPECT_FALSE(dialog.window()->isVisible());
}

TEST_F(CloseKeyTest, TheMainFormsWindowCloses)
{
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->window()));
    main->botGo->widget()->setFocus();
    altF4(*main->window());
    EXPECT_FALSE(main->window()->isVisible());
}

// A key held down repeats: one window closes, not the next one too.
TEST_F(CloseKeyTest, AHeldKeyClosesNothingMore)
{
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->window()));
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier, QString(), true);
    QApplication::sendEvent(main->ediA->widget(), &repeated);
    EXPECT_TRUE(main->window()->isVisible());
}

// An open menu keeps the key, as it keeps every other.
TEST_F(CloseKeyTest, AnOpenMenuKeepsTheKey)
{
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->window()));
    QMenu menu(main->window());
    menu.addAction(QStringLiteral("Uno"));
    menu.popup(main->window()->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QApplication::sendEvent(&menu, &press);
    EXPECT_TRUE(main->window()->isVisible());
    menu.close();
}

// The message box, the question, the text query and both file dialogs,
// as the program shows them: each ends as its close button ends it.
TEST_F(CloseKeyTest, EveryBoxAndFileDialogEndsAsItsCloseButtonEndsIt)
{
    main->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main->window()));
    struct Box {
        const char* name;
        std::function<bool()> show; // true: the box ended as closed
    };
    const Box boxes[] = {
        {"message",
         [] {
             ShowMessage("Hola");
             return true;
         }},
        {"question", [] { return !AskYesNo("¿Seguro?"); }},
        {"query",
         [] {
             AnsiString value = "7";
             return !InputQuery("Eliminar vuelo", "Escriba el vuelo a eliminar", value) && value == "7";
         }},
        {"open",
         [] {
             TOpenDialog open(nullptr);
             open.Filter = "Ficheros binarios (*.bin)|*.BIN";
             return !open.Execute();
         }},
        {"save",
         [] {
             TSaveDialog save(nullptr);
             save.Filter = "Ficheros binarios (*.bin)|*.BIN";
             return !save.Execute();
         }},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        bool outlived = false;
        inNextModal(altF4, outlived);
        EXPECT_TRUE(box.show());
        EXPECT_FALSE(outlived);
    }
}

} // namespace

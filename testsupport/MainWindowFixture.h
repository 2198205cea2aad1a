#pragma once

// The fixture of the suites that drive the program's windows: a main window
// with an empty catalogue, the scripted seam in place of every modal box,
// and a scratch folder for data files, removed with what it holds.
#include "model/Utcompany.h"
#include "platform/Platform.h"
#include "testsupport/Folders.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TestedMainWindow.h"
#include "ui/Program.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class MainWindowFixture : public ::testing::Test {
protected:
    using Shown = ScriptedDialogs::Shown;

    // The file dialogs of Guardar Como and Cargar, as the operator sees them.
    static inline const Shown kSaveDialog{ScriptedDialogs::Kind::FileSave, "Ficheros binarios (*.bin)", {}, "bin"};
    static inline const Shown kOpenDialog{ScriptedDialogs::Kind::FileOpen, "Ficheros binarios (*.bin)", {}, ""};

    static void SetUpTestSuite()
    {
        setUpProgram();
        Application->Initialize();
    }
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        main = new TestedMainWindow(nullptr);
    }
    void TearDown() override { delete main; }

    // The operator chooses a menu command.
    static void choose(TMenuItem* item) { item->action()->trigger(); }

    // The operator chooses the command that opens a dialog; the steps run
    // inside its modal showing once it is on screen, on the dialog as a
    // Dialog. The dialog closes as by its caption bar if they leave it open.
    template <class Dialog, class Steps>
    void inDialog(TMenuItem* command, Steps&& steps)
    {
        bool ran = false;
        dialogs.onModal([&](TForm& form) {
            ran = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.window()));
            steps(dynamic_cast<Dialog&>(form));
        });
        choose(command);
        EXPECT_TRUE(ran) << "the command showed no dialog";
    }

    enum class Until { Exposed, Active };
    // Shows the main window and waits until it is on screen, or until it is
    // the active window, which the keyboard reaches.
    void showMain(Until until = Until::Exposed)
    {
        main->Show();
        if (until == Until::Exposed) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(main->window()));
        } else {
            main->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main->window()));
        }
    }

    tCompany& catalogue() const { return *main->getCompany(); }
    // A file of that name in the scratch folder.
    std::string path(const std::string& name) const { return (scratch.path() / name).string(); }
    // Flight id on the route Madrid - Roma.
    void addFlight(int id, bool bajoCoste = false)
    {
        ASSERT_TRUE(
            catalogue().insertarVuelo(bajoCoste, "Madrid", "Roma", tHora(10, 30), tHora(2, 15), "Iberia", id, 90));
    }
    bool holds(int id) const
    {
        int pos = 0;
        return catalogue().buscarVuelo(id, pos);
    }

    TempFolder scratch;
    ScriptedDialogs dialogs;
    TestedMainWindow* main = nullptr;
};

} // namespace testsupport

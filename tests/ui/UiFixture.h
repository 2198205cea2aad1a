#pragma once

// A main window with an empty catalogue, the scripted seam in place of every
// modal box, and a scratch folder for data files.
#include "model/Utcompany.h"
#include "platform/Platform.h"
#include "testsupport/ScriptedDialogs.h"
#include "ui/Program.h"
#include "ui/UforZorvik4.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using Shown = ScriptedDialogs::Shown;

// The file dialogs of Guardar Como and Cargar, as the operator sees them.
inline const Shown kSaveDialog{ScriptedDialogs::Kind::FileSave, "Ficheros binarios (*.bin)", {}, "bin"};
inline const Shown kOpenDialog{ScriptedDialogs::Kind::FileOpen, "Ficheros binarios (*.bin)", {}, ""};

class UiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setUpProgram();
        Application->Initialize();
    }
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        main = new TforZorvik3(nullptr);
    }
    void TearDown() override { delete main; }

    // The operator chooses a menu command.
    static void choose(TMenuItem* item) { item->action()->trigger(); }

    tCompany& catalogue() const { return *main->getCompany(); }
    std::string path(const std::string& name) const
    {
        return scratch.filePath(QString::fromStdString(name)).toStdString();
    }
    void addFlight(int id, bool bajoCoste = false)
    {
        ASSERT_TRUE(
            catalogue().insertarVuelo(bajoCoste, "Madrid", "Roma", tHora(10, 30), tHora(2, 15), "Iberia", id, 90));
    }
    bool holds(int id) const
    {
        int pos = 0;
        return main->getCompany()->buscarVuelo(id, pos);
    }

    QTemporaryDir scratch;
    ScriptedDialogs dialogs;
    TforZorvik3* main = nullptr;
};

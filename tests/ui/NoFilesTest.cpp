// A whole session, with Qt's real file dialogs, leaves nothing on disk but
// the data file it saved: run with a throwaway home and XDG folders, set
// before Qt starts (hence an executable of its own).
#include "model/Utcompany.h"
#include "platform/Platform.h"
#include "testsupport/Folders.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestedMainWindow.h"
#include "ui/Program.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

// Types the name into the file dialog once it is up, and presses Enter.
void typeInFileDialog(const QString& name)
{
    whenModal(
        [name](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        },
        [](QWidget& modal) { return qobject_cast<QFileDialog*>(&modal) != nullptr; });
}

TEST(NoFilesTest, SessionLeavesOnlyTheSavedDataFile)
{
    const testsupport::TempFolder root;
    ASSERT_FALSE(root.path().empty());
    const QDir top(QString::fromStdString(root.path().string()));
    for (const char* folder : {"home", "config", "data", "cache", "state", "runtime", "work"})
        ASSERT_TRUE(top.mkdir(QString::fromLatin1(folder)));
    QFile::setPermissions(top.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (const auto& [name, folder] : {std::pair{"HOME", "home"},
                                       {"XDG_CONFIG_HOME", "config"},
                                       {"XDG_DATA_HOME", "data"},
                                       {"XDG_CACHE_HOME", "cache"},
                                       {"XDG_STATE_HOME", "state"},
                                       {"XDG_RUNTIME_DIR", "runtime"}})
        setenv(name, top.filePath(QString::fromLatin1(folder)).toLocal8Bit().constData(), 1);
    ASSERT_TRUE(QDir::setCurrent(top.filePath(QStringLiteral("work"))));

    setUpProgram();
    Application->Initialize();
    auto* main = new testsupport::TestedMainWindow(nullptr);
    ASSERT_TRUE(
        main->getCompany()->insertarVuelo(false, "Madrid", "Roma", tHora(10, 30), tHora(2, 15), "Iberia", 1, 90));
    typeInFileDialog(QStringLiteral("datos"));
    main->GuardarComo1->action()->trigger();
    typeInFileDialog(QStringLiteral("datos.bin"));
    main->Cargar1->action()->trigger();
    EXPECT_EQ(main->getCompany()->numVuelos(), 1);
    delete main;

    EXPECT_EQ(testsupport::filesUnder(root.path()), std::set<std::string>{"work/datos.bin"});
}

} // namespace

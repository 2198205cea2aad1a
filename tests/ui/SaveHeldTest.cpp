// Guardar while another program holds the data file's lock: the window says
// that it waits (the busy pointer, its caption) and goes on painting, saves
// once the lock is let go, and, when it is kept for seconds, says that
// another program was saving there, having written nothing.
#include "testsupport/MainWindowFixture.h"

#include "testsupport/Catalogue.h"
#include "testsupport/DataFileBytes.h"
#include "testsupport/HeldLock.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace testsupport;

class SaveHeldTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        dialogs.chooseFile(file);
        choose(main->GuardarComo1);
        addFlight(4);
        dialogs.clearShown();
    }
    const std::string file = path("vuelos.bin");
};

// What the window showed while the save waited, seen from a timer that
// fires meanwhile and then lets the lock go.
TEST_F(SaveHeldTest, GuardarSaysItWaitsAndSavesOnceTheLockIsLetGo)
{
    HeldLock other(file);
    ASSERT_TRUE(other.held());
    bool fired = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    AnsiString caption;
    QTimer::singleShot(300, [&] {
        fired = true;
        if (const QCursor* shown = QGuiApplication::overrideCursor())
            cursor = shown->shape();
        caption = main->Caption;
        other.letGo();
    });
    choose(main->Guardar1);

    EXPECT_TRUE(fired) << "the window stopped while the save waited";
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_EQ(caption, AnsiString("Zorvik 4 (esperando a que otro programa termine de guardar)"));
    EXPECT_EQ(dialogs.shown(), std::vector<Shown>{});
    EXPECT_EQ(std::optional(readFile(file)), savedBytes(catalogue())) << "the flights were not saved";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer stayed";
    EXPECT_EQ(main->Caption, AnsiString("Zorvik 4"));
}

// Kept for longer than any save keeps it: the save gives up and says why,
// and the file stays what Guardar expects, so that the next Guardar, once
// the lock is let go, asks nothing.
TEST_F(SaveHeldTest, GuardarThatGivesUpSaysAnotherProgramWasSaving)
{
    const std::string before = readFile(file);
    {
        HeldLock other(file);
        ASSERT_TRUE(other.held());
        choose(main->Guardar1);
    }
    EXPECT_EQ(dialogs.shown(),
              (std::vector<Shown>{Shown::message("Error. No se pudo guardar el fichero " + file +
                                                 " porque otro programa lo estaba guardando.")}));
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main->Caption, AnsiString("Zorvik 4"));

    dialogs.clearShown();
    choose(main->Guardar1);
    EXPECT_EQ(dialogs.shown(), std::vector<Shown>{}) << "a save that wrote nothing made Guardar ask";
    EXPECT_EQ(std::optional(readFile(file)), savedBytes(catalogue()));
}

} // namespace

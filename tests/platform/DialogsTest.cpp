// The plain modal boxes (platform/Dialogs): messages and one-line queries go
// through the seam, and the file dialogs' components add their default
// extension to a name typed without one.
#include "platform/Platform.h"
#include "testsupport/ProbeForm.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DialogsTest : public testsupport::ProbeFormFixture {};

TEST_F(DialogsTest, QueriesAndMessagesGoThroughTheSeam)
{
    // The scripted replies are used up in order: the first query gets 5, the second is cancelled.
    dialogs.answer("5").cancel();
    AnsiString value("previo");
    EXPECT_TRUE(InputQuery("Título", "Escriba", value));
    EXPECT_EQ(value, AnsiString("5"));
    EXPECT_FALSE(InputQuery("Título", "Otra", value));
    // A cancelled query leaves the caller's text alone. The second query also started from this 5,
    // as its entry in the list below shows.
    EXPECT_EQ(value, AnsiString("5"));
    ShowMessage("Hecho");
    EXPECT_EQ(dialogs.shown(),
              (std::vector<Shown>{Shown::query("Título", "Escriba", "previo"), Shown::query("Título", "Otra", "5"),
                                  Shown::message("Hecho")}));
}

TEST_F(DialogsTest, TheDefaultExtensionGoesOnlyOnANameWithoutOne)
{
    struct Name {
        const char* typed;
        const char* saved;
    };
    // An extension already typed is kept, whatever its case or kind. In the last name the only dot
    // is in the folder v.1, which must not pass for an extension.
    for (const Name& n : {Name{"datos", "datos.bin"}, Name{"datos.BIN", "datos.BIN"}, Name{"datos.dat", "datos.dat"},
                          Name{"/tmp/v.1/datos", "/tmp/v.1/datos.bin"}}) {
        SCOPED_TRACE(n.typed);
        EXPECT_EQ(withDefaultExt(n.typed, "bin"), AnsiString(n.saved));
    }
    // With no default extension nothing is added, not even a dot.
    EXPECT_EQ(withDefaultExt("datos", ""), AnsiString("datos"));
}

TEST_F(DialogsTest, ExecuteAddsTheDefaultExtensionToTheTypedName)
{
    dialogs.chooseFile("datos").chooseFile("datos").cancelFile();
    TSaveDialog save(nullptr);
    save.DefaultExt = "bin";
    save.Filter = "Ficheros binarios (*.bin)|*.BIN";
    TOpenDialog open(nullptr);
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, AnsiString("datos.bin"));
    EXPECT_TRUE(open.Execute());
    // No DefaultExt was set on this component, so the typed name stays bare, unlike the one from
    // the save dialog.
    EXPECT_EQ(open.FileName, AnsiString("datos"));
    EXPECT_FALSE(open.Execute());
    // Cancelling keeps the name from the previous choice.
    EXPECT_EQ(open.FileName, AnsiString("datos"));
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::FileSave);
    // Only the description before the bar is recorded, not the *.BIN pattern after it.
    EXPECT_EQ(dialogs.shown()[0].text, "Ficheros binarios (*.bin)");
    EXPECT_EQ(dialogs.shown()[1].kind, ScriptedDialogs::Kind::FileOpen);
}

} // namespace

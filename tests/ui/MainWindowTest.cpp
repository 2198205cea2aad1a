// The main window (ui/UforZorvik4) through its real menu actions and keys:
// its menu as it starts, the two Eliminar commands, a container's error in
// the error box, and the keyboard. Its file commands are in
// MainWindowFilesTest.
#include "testsupport/MainWindowFixture.h"

#include "containers/Uerrores.h"
#include "model/Utlocalizador.h"
#include "platform/QtText.h"
#include "testsupport/Operator.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Scripts the operator's answers, runs a menu command or presses a key, then compares the boxes
// that came up, in order, with the expected ones. Answers have to be queued before the command
// starts, because it asks for them while it runs. The record of boxes keeps growing until it is
// cleared, so a test that loops over cases clears it before each one, and an empty queue
// afterwards shows that every scripted answer was used. The catalogue lives as long as the test,
// so a change made by one case is still there for the next.
const std::string kNoFlights = "Error. No hay vuelos en la base de datos";

// As shown: read back from Qt, a caption comes in Windows-1252.
std::vector<std::string> captions(const std::vector<TMenuItem*>& items)
{
    // Order is kept and nothing is filtered, so comparing the result with a list checks the number
    // and the sequence of the items too. The strings come out in UTF-8, like the literals they are
    // compared with.
    std::vector<std::string> result;
    for (const TMenuItem* item : items)
        result.push_back(toQString(item->Caption).toStdString());
    return result;
}

class MainWindowTest : public testsupport::MainWindowFixture {};

TEST_F(MainWindowTest, StartsWithItsMenuAndGuardarDisabled)
{
    EXPECT_EQ(main->Caption.get(), AnsiString("Zorvik 4"));
    EXPECT_EQ(captions(main->MainMenu1->Items()),
              (std::vector<std::string>{"Vuelos", "Reservas", "Archivos", "Check-In"}));
    EXPECT_EQ(captions(main->Velos1->Items()), (std::vector<std::string>{"Añadir", "Eliminar"}));
    EXPECT_EQ(captions(main->Reservas1->Items()), (std::vector<std::string>{"Añadir", "Eliminar"}));
    EXPECT_EQ(captions(main->Archivos1->Items()), (std::vector<std::string>{"Guardar", "Guardar Como", "Cargar"}));
    EXPECT_TRUE(main->CheckIn1->Items().empty());
    EXPECT_FALSE(main->Guardar1->Enabled);
    // Guardar1 is absent from this list because it starts disabled, as checked above; the item's
    // caption is added to a failure so that it tells which one was off.
    for (TMenuItem* item : {main->Aadir1, main->Eliminar1, main->Aadir2, main->Eliminar2, main->GuardarComo1,
                            main->Cargar1, main->CheckIn1})
        EXPECT_TRUE(item->Enabled) << static_cast<AnsiString>(item->Caption).str();
    EXPECT_EQ(catalogue().numVuelos(), 0);
    EXPECT_TRUE(main->getNombreFichero().IsEmpty());
}

// The containers' errors read as their message, or their kind without one.
TEST_F(MainWindowTest, AContainerErrorThatEscapesACommandShowsItsMessage)
{
    // Replacing the handler lets the exception leave the command itself. The second throw also
    // shows that the window still takes commands after the first error.
    main->CheckIn1->OnClick = [](TObject*) { throw ErrRango(); };
    choose(main->CheckIn1);
    main->CheckIn1->OnClick = [](TObject*) { throw Error(); };
    choose(main->CheckIn1);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::error("Error: Fuera de Rango."), Shown::error("Error.")}));
}

TEST_F(MainWindowTest, BothEliminarOnAnEmptyCatalogueSayItAndAskNothing)
{
    // No answer is queued for either command: a query for a number would appear as an extra box
    // and break the comparison below.
    choose(main->Eliminar1);
    choose(main->Eliminar2);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::message(kNoFlights), Shown::message(kNoFlights)}));
}

TEST_F(MainWindowTest, EliminarVueloByTypedIdentifier)
{
    struct Case {
        const char* name;
        std::optional<std::string> typed; // nullopt: cancelled
        std::vector<Shown> after;
        bool sixLeft;
    };
    // The case that removes flight 6 must stay last, since the others expect to find it still
    // there. " 6" is refused although flight 6 exists: the blank is not trimmed, and the error
    // quotes the text as typed.
    const Case cases[] = {
        {"cancelled", std::nullopt, {}, true},
        {"no such flight", "5", {Shown::message("Error. ¿Ha escrito bien el identificador de vuelo?")}, true},
        {"letters", "abc", {Shown::error("'abc' is not a valid integer value.")}, true},
        {"blank around digits", " 6", {Shown::error("' 6' is not a valid integer value.")}, true},
        {"removed", "6", {Shown::message("Vuelo eliminado")}, false},
    };
    addFlight(4);
    addFlight(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        // Cancelling is scripted separately from typing, so an absent text is not the same as an
        // empty one.
        if (c.typed)
            dialogs.answer(*c.typed);
        else
            dialogs.cancel();
        choose(main->Eliminar1);
        std::vector<Shown> expected{Shown::query("Eliminar vuelo", "Escriba el vuelo a eliminar", "")};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(dialogs.shown(), expected);
        EXPECT_TRUE(holds(4));
        EXPECT_EQ(holds(6), c.sixLeft);
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(MainWindowTest, EliminarReservaAsksNumberThenFlight)
{
    addFlight(4);
    // Filled in by reservar; the booking number is read from it rather than assumed.
    tLocalizador booked;
    ASSERT_TRUE(catalogue().reservar(4, booked));
    const std::string numero = std::to_string(booked.getNumero());
    const Shown askNumber = Shown::query("Eliminar reserva...", "Escriba la reserva a eliminar", "");
    const Shown askFlight = Shown::query("Eliminar reserva...", "Escriba a que vuelo pertenece", "");
    struct Case {
        const char* name;
        // One entry for each query expected, nullopt to cancel it. A case that stops at the first
        // query lists just one, or an answer would be left pending.
        std::vector<std::optional<std::string>> typed;
        std::vector<Shown> shown;
    };
    // The successful case comes last because it frees the booking. It also shows that leading
    // zeros and a plus sign are accepted: for a booking numbered 1, "001" and "+4" give "Reserva
    // numero 1 eliminada del vuelo 4." Flight 6 was never added, which makes it the wrong flight.
    const Case cases[] = {
        {"first query cancelled", {std::nullopt}, {askNumber}},
        {"second query cancelled", {numero, std::nullopt}, {askNumber, askFlight}},
        {"letters as number", {"x"}, {askNumber, Shown::error("'x' is not a valid integer value.")}},
        {"letters as flight", {numero, "y"}, {askNumber, askFlight, Shown::error("'y' is not a valid integer value.")}},
        {"wrong flight",
         {numero, "6"},
         {askNumber, askFlight,
          Shown::message("Error. ¿Ha escrito bien el identificador de vuelo o el de la reserva?")}},
        {"cancelled",
         {"00" + numero, "+4"},
         {askNumber, askFlight, Shown::message("Reserva numero " + numero + " eliminada del vuelo 4.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clearShown();
        for (const auto& answer : c.typed) {
            if (answer)
                dialogs.answer(*answer);
            else
                dialogs.cancel();
        }
        choose(main->Eliminar2);
        EXPECT_EQ(dialogs.shown(), c.shown);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
    // Looked up by flight 4 and the booked number: a cancelled booking is still expected to be
    // found, marked as free.
    tLocalizador stored(4, booked.getNumero(), libre);
    ASSERT_TRUE(catalogue().buscarReserva(stored));
    EXPECT_TRUE(stored.estaLibre()) << "only the last case cancels";
}

// The keyboard on the main window, as real key presses while it is active.
class MainWindowKeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The fixture's own set-up goes first, as it prepares the window that is then shown.
        // Waiting until it is active matters because key shortcuts go to the active window.
        MainWindowTest::SetUp();
        showMain(Until::Active);
    }
};

TEST_F(MainWindowKeyboardTest, TheFileCommandsHaveTheirShortcutsAndKeepTheirCaptions)
{
    press(*main, Qt::Key_S, Qt::ControlModifier); // Guardar is disabled: nothing
    EXPECT_TRUE(dialogs.shown().empty());

    // Cancelled, so Ctrl+O proves that it opens the dialog without loading anything.
    dialogs.cancelFile();
    press(*main, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kOpenDialog}));

    addFlight(4);
    dialogs.clearShown();
    dialogs.chooseFile(path("datos"));
    press(*main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog}));
    const QString saved = QString::fromStdString(path("datos.bin"));
    ASSERT_TRUE(QFileInfo::exists(saved));

    // The file from Guardar Como would satisfy the next check by itself; with it gone, only a new
    // write by Ctrl+S can bring it back.
    ASSERT_TRUE(QFile::remove(saved));
    press(*main, Qt::Key_S, Qt::ControlModifier); // enabled now: saves under the same name, asks nothing
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{kSaveDialog}));

    // The captions must still match exactly, with no shortcut text added to them.
    EXPECT_EQ(captions(main->Archivos1->Items()), (std::vector<std::string>{"Guardar", "Guardar Como", "Cargar"}));
}

TEST_F(MainWindowKeyboardTest, F10OpensTheFirstMenuAndEscapeClosesIt)
{
    auto* bar = main->window()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    press(*main, Qt::Key_F10);
    EXPECT_EQ(bar->activeAction(), main->Velos1->action());
    // The popup is compared with the first menu, not just checked for existence, and Escape is
    // then sent to it, not to the main window.
    QWidget* open = QApplication::activePopupWidget();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open, main->Velos1->action()->menu());
    QTest::keyClick(open, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace

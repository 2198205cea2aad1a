// Vuelos > Añadir: the new-flight dialog (ui/UfoNuevoVuelo) opened by the
// main window, driven from inside its modal showing by typing and clicking.
#include "testsupport/MainWindowFixture.h"

#include "model/Utvuelobajocoste.h"
#include "testsupport/Operator.h"
#include "ui/UfoNuevoVuelo.h"

#include <QTest>

#include <functional>
#include <map>

namespace {

// Opens the dialog anew for a scenario, types a set of fields, presses a button or key and checks
// ModalResult, the boxes recorded in dialogs and the flights in catalogue(). The input is a map
// from edit name to text: kValid is a complete set, with() derives variants of it and type() finds
// the edits through edit(). Checks on the form run in the lambda, while the dialog is showing;
// checks on the stored flight follow it.
const std::string kCaption = "Crear un nuevo vuelo...";
const std::string kBadData = "Error. Ha escrito bien los datos?";
const std::string kRefused = "No se pudo insertar el vuelo, compruebe que no existe ninguno de la misma numeracion.";

// The edits by name, so that a case reads like the form.
using Fields = std::map<std::string, std::string>;

// The map is built on each call because it holds pointers into this one dialog. An unknown name
// makes at() throw, so a misspelt field fails the test instead of being skipped.
TEdit* edit(TforNuevoVuelo& d, const std::string& name)
{
    const std::map<std::string, TEdit*> edits{{"ori", d.ediOri},       {"des", d.ediDes},       {"horDur", d.ediHorDur},
                                              {"minDur", d.ediMinDur}, {"horSal", d.ediHorSal}, {"minSal", d.ediMinSal},
                                              {"idv", d.ediIdv},       {"com", d.ediCom},       {"pre", d.ediPre}};
    return edits.at(name);
}

// Touches only the edits named in the map, so a later call with just "idv" changes the identifier
// and keeps the rest. Typing has to replace the old text: 7 followed by 8 must give flight 8, not
// 78.
void type(TforNuevoVuelo& d, const Fields& fields)
{
    for (const auto& [name, text] : fields)
        type(edit(d, name), text);
}

// Every edit needs an entry here, since two tests walk these names to reach all nine. The dialog
// takes the values as they are, even a departure of 25:99, a price of -3 and the blanks around
// Madrid.
const Fields kValid{{"ori", " Madrid "}, {"des", "Roma"}, {"horSal", "25"},    {"minSal", "99"}, {"horDur", "2"},
                    {"minDur", "15"},    {"idv", "8"},    {"com", "Compañía"}, {"pre", "-3"}};

// Works on a copy, so kValid stays intact. An empty text still counts as a change: {"minSal", ""}
// blanks the minutes, whereas leaving the name out would keep 99.
Fields with(Fields fields, const Fields& changes)
{
    for (const auto& [name, text] : changes)
        fields[name] = text;
    return fields;
}

class NuevoVueloTest : public testsupport::MainWindowFixture {
protected:
    // Opens Vuelos > Añadir and runs the steps inside the dialog.
    void inNuevoVuelo(const std::function<void(TforNuevoVuelo&)>& steps)
    {
        inDialog<TforNuevoVuelo>(main->Aadir1, steps);
    }

    // Opens the dialog, fills in the fields and presses OK, which must leave
    // the dialog open; what was shown meanwhile.
    std::vector<Shown> okKeepsTheDialogOpen(const Fields& fields)
    {
        // The record grows over a test's cases; without clearing, the second case would also see
        // the boxes of the first.
        dialogs.clearShown();
        inNuevoVuelo([&](TforNuevoVuelo& d) {
            type(d, fields);
            click(d.botOk);
            EXPECT_EQ(d.ModalResult, mrNone);
            EXPECT_TRUE(d.window()->isVisible());
        });
        return dialogs.shown();
    }
};

TEST_F(NuevoVueloTest, StopsSilentlyWhileATimeIsIncomplete)
{
    // The fourth case pins the order of checks: an empty duration stops Ok before the letters in
    // price and identifier can bring the error box.
    const std::pair<const char*, Fields> cases[] = {
        {"all empty", {}},
        {"departure minutes empty", with(kValid, {{"minSal", ""}})},
        {"departure hours empty", with(kValid, {{"horSal", ""}})},
        {"duration empty, price and id letters", with(kValid, {{"horDur", ""}, {"pre", "abc"}, {"idv", "x"}})},
        {"duration minutes empty", with(kValid, {{"minDur", ""}})},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(okKeepsTheDialogOpen(fields), (std::vector<Shown>{Shown::modal(kCaption)}));
    }
    EXPECT_EQ(catalogue().numVuelos(), 0);
}

TEST_F(NuevoVueloTest, SaysWhenANumberIsWrong)
{
    // The first case pins the order from the other side: the letter in the departure is reported
    // although the duration is empty. An empty identifier brings the box, unlike an empty time,
    // and 2147483648 is one more than a 32-bit int holds.
    const std::pair<const char*, Fields> cases[] = {
        {"departure minutes a letter", with(kValid, {{"minSal", "a"}, {"horDur", ""}})},
        {"duration hours with a unit", with(kValid, {{"horDur", "2h"}})},
        {"price with a decimal point", with(kValid, {{"pre", "12.5"}})},
        {"price with a decimal comma", with(kValid, {{"pre", "12,5"}})},
        {"identifier empty", with(kValid, {{"idv", ""}})},
        {"identifier too large", with(kValid, {{"idv", "2147483648"}})},
    };
    for (const auto& [name, fields] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(okKeepsTheDialogOpen(fields), (std::vector<Shown>{Shown::modal(kCaption), Shown::message(kBadData)}));
    }
    EXPECT_EQ(catalogue().numVuelos(), 0);
}

TEST_F(NuevoVueloTest, RefusedIdentifierThenAnotherInsertsAndClosesWithOk)
{
    addFlight(7);
    inNuevoVuelo([&](TforNuevoVuelo& d) {
        type(d, with(kValid, {{"idv", "7"}}));
        // Clicks near the left edge; without a point QTest would click the centre. The mark must
        // survive the refusal, as the flight inserted later is checked to be low-cost.
        QTest::mouseClick(d.radBajo->widget(), Qt::LeftButton, {}, QPoint(6, 8));
        click(d.botOk);
        EXPECT_EQ(d.ModalResult, mrNone);
        type(d, {{"idv", "8"}});
        click(d.botOk);
        EXPECT_EQ(d.ModalResult, mrOk);
    });
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::modal(kCaption), Shown::message(kRefused)}));
    int pos = -1;
    ASSERT_TRUE(catalogue().buscarVuelo(8, pos));
    tVuelo* vuelo = catalogue().vueloEn(static_cast<unsigned>(pos));
    EXPECT_NE(dynamic_cast<tVueloBajoCoste*>(vuelo), nullptr);
    EXPECT_EQ(vuelo->getOrigen(), " Madrid ");
    EXPECT_EQ(vuelo->getDestino(), "Roma");
    // The UTF-8 text typed is stored in Windows-1252, with ñ as F1 and í as ED. The literal is
    // split because a hex escape takes every hex digit after it, so \xEDa would be read as one
    // number.
    EXPECT_EQ(vuelo->getCompania(),
              "Compa\xF1\xED"
              "a");
    EXPECT_EQ(vuelo->getSalida().getHoras(), 25);
    EXPECT_EQ(vuelo->getSalida().getMinutos(), 99);
    EXPECT_EQ(vuelo->getDuracion().getHoras(), 2);
    EXPECT_EQ(vuelo->getDuracion().getMinutos(), 15);
    EXPECT_EQ(vuelo->getPrecio(), -3);
}

// Return and keypad Enter on the focused Ok add the flight as a click does;
// typed in an edit they press nothing, the window having no default button.
TEST_F(NuevoVueloTest, ReturnPressesOnlyTheFocusedButton)
{
    // With 7 taken, any press of Ok from an edit would leave a refusal box, which the check after
    // the loop would find.
    addFlight(7);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    inNuevoVuelo([&](TforNuevoVuelo& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        type(d, with(kValid, {{"idv", "7"}}));
        for (const auto& [name, text] : kValid) {
            SCOPED_TRACE(name);
            edit(d, name)->widget()->setFocus(Qt::TabFocusReason);
            for (const auto& [key, modifiers] : keys)
                press(d, key, modifiers);
            EXPECT_EQ(d.ModalResult, mrNone);
            EXPECT_TRUE(d.window()->isVisible());
        }
        EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::modal(kCaption)}));
        d.botOk->widget()->setFocus(Qt::TabFocusReason);
        press(d, Qt::Key_Return); // identifier 7 is taken
        EXPECT_EQ(d.ModalResult, mrNone);
        type(d, {{"idv", "8"}});
        d.botOk->widget()->setFocus(Qt::TabFocusReason);
        press(d, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(d.ModalResult, mrOk);
    });
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::modal(kCaption), Shown::message(kRefused)}));
    EXPECT_TRUE(holds(8));
    EXPECT_EQ(catalogue().numVuelos(), 2);
}

TEST_F(NuevoVueloTest, StartsFreshEachTimeAndCancelInsertsNothing)
{
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        inNuevoVuelo([&](TforNuevoVuelo& d) {
            for (const auto& [name, text] : kValid)
                EXPECT_TRUE(edit(d, name)->Text->IsEmpty()) << name;
            EXPECT_FALSE(d.radBajo->Checked);
            EXPECT_EQ(d.window()->focusWidget(), d.ediOri->widget());
            type(d, kValid);
            QTest::mouseClick(d.radBajo->widget(), Qt::LeftButton, {}, QPoint(6, 8));
            click(d.botCancel);
            EXPECT_EQ(d.ModalResult, mrCancel);
        });
    }
    EXPECT_EQ(catalogue().numVuelos(), 0);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(NuevoVueloTest, NormalFlightWhenBajoCosteLeftClear)
{
    inNuevoVuelo([&](TforNuevoVuelo& d) {
        type(d, kValid);
        click(d.botOk);
    });
    ASSERT_EQ(catalogue().numVuelos(), 1);
    EXPECT_EQ(dynamic_cast<tVueloBajoCoste*>(catalogue().vueloEn(0)), nullptr);
}

// Every text shows whole and no control covers another, in the client area.
TEST_F(NuevoVueloTest, ControlsFitAndDoNotOverlap)
{
    inNuevoVuelo([&](TforNuevoVuelo& d) {
        const QRect client = d.client()->rect();
        // Only direct children count: their geometry is relative to the client area, as is its
        // rect, so the two compare directly.
        const auto children = d.client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Guards the loops, which would pass on an empty list; adding or removing a control means
        // changing this number.
        ASSERT_EQ(children.size(), 23);
        for (QWidget* a : children) {
            EXPECT_TRUE(client.contains(a->geometry()));
            for (QWidget* b : children) {
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->metaObject()->className() << " at " << a->x() << "," << a->y() << " and "
                        << b->metaObject()->className() << " at " << b->x() << "," << b->y();
                }
            }
        }
    });
}

} // namespace

// The form layer through real Qt events, with the scripted seam in place of
// every modal box.
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "platform/QtText.h"
#include "testsupport/FocusEvents.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/Typing.h"

#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;
using Shown = ScriptedDialogs::Shown;

namespace {

// One of each control, every event recorded.
class TforPrueba : public TForm {
public:
    // Builds the form in code and binds its handlers. OnCreate has to be bound before Loaded,
    // since the tests expect it to have run by the time the constructor returns.
    explicit TforPrueba(TComponent* AOwner) : TForm(AOwner)
    {
        Caption = "Prueba";
        Width = 326;
        Height = 511;
        // The braces give left, top, width and height, and the last argument is the tab order.
        // ediB is created second but has order 0, so a test can tell tab order from creation
        // order.
        ediA = new TEdit(this, {176, 8, 121, 21}, 1);
        ediB = new TEdit(this, {176, 40, 121, 21}, 0);
        botGo = new TButton(this, {96, 80, 115, 25}, "Go", 2);
        radX = new TRadioButton(this, {8, 80, 81, 17}, "X", 3);
        grid = new TStringGrid(this, {8, 300, 300, 140}, 4);
        labA = new TLabel(this, {8, 8, 100, 13}, "Etiqueta:");
        grid->ColCount = 3;
        grid->RowCount = 4;
        grid->DefaultColWidth = 60;
        grid->DefaultRowHeight = 20;
        ediA->OnChange = bindHandler(this, &TforPrueba::ediAChange);
        botGo->OnClick = bindHandler(this, &TforPrueba::botGoClick);
        grid->OnSelectCell = bindHandler(this, &TforPrueba::gridSelectCell);
        OnCreate = bindHandler(this, &TforPrueba::FormCreate);
        OnPaint = bindHandler(this, &TforPrueba::FormPaint);
        OnMouseUp = bindHandler(this, &TforPrueba::FormMouseUp);
        Loaded();
    }

    TEdit* ediA;
    TEdit* ediB;
    TButton* botGo;
    TRadioButton* radX;
    TStringGrid* grid;
    TLabel* labA;

    int creates = 0;
    // Holds the edit's text after each change, in the program's own single-byte encoding.
    std::vector<std::string> changes;
    int clicks = 0;
    // What a click does beyond being counted. Each test plugs in its own action, including ones
    // that throw.
    std::function<void()> onGo;
    std::vector<std::pair<int, int>> selected;
    bool refuseSelection = false;
    bool paintSquare = false;
    std::vector<std::tuple<TMouseButton, int, int>> releases;
    // Points to a variable of the test, which must outlive the form because it is written during
    // destruction.
    int* destroyedWith = nullptr;

    void FormCreate(TObject*) { ++creates; }
    void ediAChange(TObject*) { changes.push_back(static_cast<AnsiString>(ediA->Text).str()); }
    void botGoClick(TObject*)
    {
        // Counted before the action runs, so that a click whose action throws is still counted.
        ++clicks;
        if (onGo)
            onGo();
    }
    void gridSelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
    {
        // Recorded before any refusal, so the list holds every cell asked about and not just those
        // accepted.
        selected.emplace_back(ACol, ARow);
        if (refuseSelection)
            CanSelect = false;
    }
    void FormPaint(TObject*)
    {
        if (!paintSquare)
            return;
        // The pen draws the outline and the brush the filling. The second square starts at x 40,
        // where the first one ends.
        Canvas->Pen->Color = clBlack;
        Canvas->Brush->Color = clRed;
        Canvas->Rectangle(10, 10, 40, 40);
        Canvas->Brush->Color = clGreen;
        Canvas->Rectangle(40, 10, 70, 40);
    }
    void FormMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) { releases.emplace_back(Button, X, Y); }
    void FormDestroy(TObject*)
    {
        // Reads a member of the derived class, which is valid only while that part of the form is
        // still alive. The value arriving intact shows that OnDestroy runs early enough for
        // handlers to use their own fields.
        if (destroyedWith != nullptr)
            *destroyedWith = clicks;
    }
    // Bound on request, so that only the test of destruction gets the handler.
    void bindDestroy() { OnDestroy = bindHandler(this, &TforPrueba::FormDestroy); }
};

// Gives each test a fresh form and a fresh script of dialog answers. The script is a member, so it
// exists before SetUp creates the form and outlasts its deletion in TearDown.
class FormsTest : public ::testing::Test {
protected:
    // Runs again for the derived fixture, and the file dialog tests call Initialize too, so it has
    // to tolerate repeated calls.
    static void SetUpTestSuite() { Application->Initialize(); }
    void SetUp() override { form = new TforPrueba(nullptr); }
    void TearDown() override { delete form; }

    ScriptedDialogs dialogs;
    TforPrueba* form = nullptr;
};

TEST_F(FormsTest, ControlsStandAtTheirPlacesInsideTheClientArea)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    EXPECT_EQ(form->client()->width(), form->ClientWidth);
    EXPECT_EQ(form->client()->height(), form->ClientHeight);
    // Width and Height are outer sizes. The client area is what remains once the frame is taken
    // off.
    EXPECT_EQ(form->ClientWidth, 326 - FrameWidth);
    EXPECT_EQ(form->ClientHeight, 511 - FrameHeight);
    // The largest seat map of the check-in form.
    EXPECT_TRUE(form->client()->rect().contains(QRect(78, 120, 150, 300)));
    EXPECT_EQ(form->botGo->widget()->geometry(), QRect(96, 80, 115, 25));
    // The centre uses integer division: 96 + 115 / 2 = 96 + 57 = 153.
    EXPECT_EQ(form->botGo->Left + form->botGo->Width / 2, 153);
    for (TControl* c :
         {static_cast<TControl*>(form->ediA), static_cast<TControl*>(form->grid), static_cast<TControl*>(form->labA)})
        EXPECT_TRUE(form->client()->rect().contains(c->widget()->geometry()));
}

TEST_F(FormsTest, TabGoesThroughTheControlsInTheirOrder)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    form->window()->activateWindow();
    // Follows the tab order 0 to 4, with ediB repeated at the end because Tab wraps round from the
    // last control to the first.
    QWidget* expected[] = {form->ediB->widget(), form->ediA->widget(), form->botGo->widget(),
                           form->radX->widget(), form->grid->widget(), form->ediB->widget()};
    // Nothing has been clicked or tabbed yet: showing the form must itself put the focus on the
    // control with the lowest order.
    EXPECT_EQ(QApplication::focusWidget(), expected[0]);
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "step " << i;
    }
}

TEST_F(FormsTest, OnCreateRunsOnceAndOnDestroySeesTheWholeForm)
{
    EXPECT_EQ(form->creates, 1);
    // Starts at a count the form cannot hold, so a handler that never ran would be noticed.
    int clicksSeen = -1;
    form->destroyedWith = &clicksSeen;
    form->bindDestroy();
    form->clicks = 7;
    delete form;
    // TearDown deletes form as well; a null pointer makes that second deletion harmless.
    form = nullptr;
    EXPECT_EQ(clicksSeen, 7);
}

TEST_F(FormsTest, EditRaisesOnChangeForEveryKeystrokeAndAssignment)
{
    typeText(form->ediA->widget(), QStringLiteral(u"ñu1"));
    form->ediA->Text = "x";
    // Three keystrokes and one assignment give four entries. The ñ arrives as the single byte F1,
    // not as its two UTF-8 bytes.
    EXPECT_EQ(form->changes, (std::vector<std::string>{"\xF1", "\xF1u", "\xF1u1", "x"}));
    EXPECT_EQ(form->ediA->Text.get(), AnsiString("x"));
    EXPECT_TRUE(form->ediB->Text->IsEmpty());
}

TEST_F(FormsTest, ProgramTextsShowAsUtf8AndComeBackInWindows1252)
{
    const AnsiString text("Compañía ¿?");
    EXPECT_EQ(toQString(text), QStringLiteral(u"Compañía ¿?"));
    // The literal is split after \xED because the following letter a is also a hexadecimal digit
    // and would otherwise be read as part of the escape.
    EXPECT_EQ(fromQString(toQString(text)),
              AnsiString("Compa\xF1\xED"
                         "a \xBF?"));
}

TEST_F(FormsTest, RadioButtonCannotBeClearedByTheOperator)
{
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
    EXPECT_FALSE(form->radX->Checked);
    QTest::mouseClick(form->radX->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(form->radX->Checked);
    // A second click, and later the Space key, must leave the button checked. Only an assignment
    // from code clears it.
    QTest::mouseClick(form->radX->widget(), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(form->radX->Checked);
    QTest::keyClick(form->radX->widget(), Qt::Key_Space);
    EXPECT_TRUE(form->radX->Checked);
    form->radX->Checked = false;
    EXPECT_FALSE(form->radX->Checked);
}

// Return and keypad Enter on the focused button click it once, as Space
// does; with a modifier, or typed in an edit, they click nothing.
TEST_F(FormsTest, ReturnOrEnterOnTheFocusedButtonClicksItOnce)
{
    form->Show();
    // Waits until the window is active and not merely exposed, because the keys below are sent to
    // the window and reach whichever widget has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    QWidget* button = form->botGo->widget();
    struct Case {
        const char* name;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    // Enter on the keypad always carries KeypadModifier, so that one must not count as a modifier
    // that blocks the click, unlike Ctrl and Shift.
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
        // Sent to the window instead of the button, so the key takes the same route as one typed
        // by a user, shortcuts and focus included.
        QTest::keyClick(form->window()->windowHandle(), c.key, c.modifiers);
        EXPECT_EQ(form->clicks, c.clicks);
        EXPECT_TRUE(dialogs.shown().empty());
    }

    // Held down, the key repeats its press: still one click.
    form->clicks = 0;
    button->setFocus(Qt::TabFocusReason);
    // One real press followed by two marked as auto-repeat, sent by hand because a simulated key
    // click is a single press and release.
    for (const bool repeat : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
        QApplication::sendEvent(button, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(button, &release);
    EXPECT_EQ(form->clicks, 1);
}

// Whatever escapes a handler ends in the error box; the next event is handled as usual.
TEST_F(FormsTest, WhatEscapesAHandlerEndsInTheErrorBox)
{
    // An error kind of the program's own, which only the program's describer knows.
    struct Propio {
        std::string texto;
    };
    // Called while the escaped exception is still being handled, which is what lets the bare throw
    // raise it again and sort it by type. With no exception in flight that throw would end the
    // program. Returning true means that the message was filled in; false leaves the wording to
    // the platform.
    Application->OnException = [](AnsiString& mensaje) {
        try {
            throw;
        } catch (const Propio& e) {
            mensaje = e.texto;
            return true;
        } catch (...) {
            return false;
        }
    };
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* shown;
    };
    // Only the third row is known to the describer. The others return false from it and must get
    // the platform's own text, down to a thrown int, which carries no message at all.
    const Case cases[] = {
        {"conversion error", [] { (void)StrToInt("abc"); }, "'abc' is not a valid integer value."},
        {"platform exception with period", [] { throw Exception("Ya."); }, "Ya."},
        {"the program's own kind", [] { throw Propio{"Error: propio."}; }, "Error: propio."},
        {"allocation failure", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"standard exception", [] { throw std::runtime_error("roto"); }, "roto"},
        {"anything else", [] { throw 42; }, "Unknown error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row must produce exactly one box, so the record of the previous row is cleared
        // first.
        dialogs.clearShown();
        form->onGo = c.raise;
        QTest::mouseClick(form->botGo->widget(), Qt::LeftButton);
        EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::error(c.shown)}));
    }
    // Application is shared by all tests, so the hook is taken off again before leaving.
    Application->OnException = nullptr;
    form->onGo = nullptr;
    dialogs.clearShown();
    QTest::mouseClick(form->botGo->widget(), Qt::LeftButton);
    // Six throwing clicks and one ordinary one make 7: an exception in a handler does not stop
    // later clicks from arriving.
    EXPECT_EQ(form->clicks, static_cast<int>(std::size(cases)) + 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(FormsTest, ModalShowingEndsWithTheResultSetByAHandler)
{
    form->onGo = [this] { form->ModalResult = mrOk; };
    // The script is queued now and runs while ShowModal is waiting, since that call does not
    // return until the form is closed.
    dialogs.onModal([](TForm& shown) {
        auto& f = dynamic_cast<TforPrueba&>(shown);
        EXPECT_TRUE(f.window()->isVisible());
        QTest::keyClicks(f.ediA->widget(), "12");
        // Typing must not end the showing; the result stays mrNone until the button's handler sets
        // it.
        EXPECT_EQ(f.ModalResult, mrNone);
        QTest::mouseClick(f.botGo->widget(), Qt::LeftButton);
        EXPECT_EQ(f.ModalResult, mrOk);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_FALSE(form->window()->isVisible());
    EXPECT_EQ(form->changes, (std::vector<std::string>{"1", "12"}));
    EXPECT_EQ(dialogs.shown(), (std::vector<Shown>{Shown::modal("Prueba")}));
    // Nothing pending means that the script really ran. Otherwise the checks inside it could be
    // skipped unnoticed.
    EXPECT_EQ(dialogs.pending(), 0u);
}

// The main form is the oldest form still alive: once it goes, the next
// oldest takes its place, both for the application and as the window a
// modal showing becomes a dialog of.
TEST_F(FormsTest, TheMainFormIsTheOldestFormStillAlive)
{
    ASSERT_EQ(TForm::MainForm(), form);
    // Created while the first form still lives, so it is second in age. The replacement made after
    // the deletion is younger, and the title must pass to this one.
    auto* second = new TforPrueba(nullptr);
    delete form;
    form = new TforPrueba(nullptr);
    EXPECT_EQ(TForm::MainForm(), second);
    EXPECT_EQ(Application->MainForm(), second);
    dialogs.onModal([&](TForm& shown) { EXPECT_EQ(shown.window()->parentWidget(), second->window()); });
    // The script only looks at the parent window and sets no result, so the showing ends as
    // cancelled.
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(dialogs.pending(), 0u);
    delete second;
    EXPECT_EQ(TForm::MainForm(), form);
    EXPECT_EQ(Application->MainForm(), form);
}

TEST_F(FormsTest, ModalFormLeftOpenOrUnscriptedIsClosedAsCancelled)
{
    // One script for two showings: the first runs it and is left open, the second finds none. Both
    // must come back as mrCancel instead of blocking the test.
    dialogs.onModal([](TForm&) {});
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // Two showings leave three records, because the one without a script adds an entry of kind
    // Unexpected at the end.
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[2].kind, ScriptedDialogs::Kind::Unexpected);
}

TEST_F(FormsTest, QueriesAndMessagesGoThroughTheSeam)
{
    // Replies are used up in order: the first query gets 5 and the second is cancelled.
    dialogs.answer("5").cancel();
    AnsiString value("previo");
    EXPECT_TRUE(InputQuery("Título", "Escriba", value));
    EXPECT_EQ(value, AnsiString("5"));
    EXPECT_FALSE(InputQuery("Título", "Otra", value));
    // A cancelled query leaves the caller's value alone. That value was also offered as the
    // preset, which is why the second record below shows 5 and not previo.
    EXPECT_EQ(value, AnsiString("5"));
    ShowMessage("Hecho");
    EXPECT_EQ(dialogs.shown(),
              (std::vector<Shown>{Shown::query("Título", "Escriba", "previo"), Shown::query("Título", "Otra", "5"),
                                  Shown::message("Hecho")}));
}

TEST_F(FormsTest, PaintingDrawsFilledOutlinedRectanglesOnTheClientArea)
{
    form->paintSquare = true;
    form->Show();
    const QImage image = form->client()->grab().toImage();
    // The background is taken from the palette, as its colour depends on the style in use.
    const QColor face = form->client()->palette().color(QPalette::Window);
    struct Probe {
        int x, y;
        QColor colour;
    };
    // The right and bottom limits are exclusive: a rectangle from 10 to 40 covers pixels 10 to 39.
    // So 39,39 is still outline, while 70,40 and 9,9 lie just outside and keep the background.
    const Probe probes[] = {
        {10, 10, Qt::black}, {39, 39, Qt::black}, {25, 25, Qt::red}, {55, 25, QColor(0, 128, 0)},
        {69, 39, Qt::black}, {70, 40, face},      {9, 9, face},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(image.pixelColor(p.x, p.y), p.colour);
    }
}

TEST_F(FormsTest, MouseUpGivesClientPixels)
{
    form->Show();
    // The point is relative to the client area, and the handler must receive the same numbers with
    // no frame or title bar added.
    QTest::mouseClick(form->client(), Qt::LeftButton, {}, QPoint(78, 121));
    QTest::mouseClick(form->client(), Qt::RightButton, {}, QPoint(5, 6));
    EXPECT_EQ(form->releases, (std::vector<std::tuple<TMouseButton, int, int>>{{mbLeft, 78, 121}, {mbRight, 5, 6}}));
}

// The forms were laid out for the 9 points a desktop gives when it names
// no font; a font given in pixels counts at the screen's dots per inch.
TEST_F(FormsTest, TheDesktopsInterfaceFontSetsHowMuchTheFormsGrow)
{
    struct Case {
        const char* name;
        double points;
        int pixels;
        double dpi;
        double factor;
    };
    // Pixels become points as pixels * 72 / dpi: 21 at 96 dpi is 15.75 points, and 24 at 192 dpi
    // is 9, which gives a factor of 1. The 7.5-point row would give less than 1 and is held at 1.
    for (const Case& c : {
             Case{"Qt's own default", 9, 0, 96, 1.0},
             Case{"smaller than the design's", 7.5, 0, 96, 1.0},
             Case{"GNOME's default", 11, 0, 96, 11.0 / 9.0},
             Case{"16 points", 16, 0, 96, 16.0 / 9.0},
             Case{"21 pixels at 96 dpi", 0, 21, 96, 15.75 / 9.0},
             Case{"24 pixels at 192 dpi", 0, 24, 192, 1.0},
         }) {
        SCOPED_TRACE(c.name);
        QFont font(u"DejaVu Sans"_s);
        // A QFont is sized either in pixels or in points, so zero pixels marks the rows given in
        // points.
        if (c.pixels > 0)
            font.setPixelSize(c.pixels);
        else
            font.setPointSizeF(c.points);
        EXPECT_DOUBLE_EQ(DesignScale::ForDesktopFont(font, c.dpi).Factor(), c.factor);
    }
}

TEST_F(FormsTest, MenuItemsRunTheirHandlersOnlyWhileEnabled)
{
    auto* menu = new TMainMenu(form);
    auto* top = new TMenuItem(form, menu, "Vuelos");
    auto* sub = new TMenuItem(form, top, "Añadir");
    auto* alone = new TMenuItem(form, menu, "Check-In");
    form->Menu = menu;
    int runs = 0;
    sub->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, sub);
        ++runs;
    };
    // Adds 10 where the other item adds 1, so the total tells which handler ran and how often.
    alone->OnClick = [&](TObject*) { runs += 10; };
    sub->action()->trigger();
    alone->action()->trigger();
    sub->Enabled = false;
    sub->action()->trigger();
    // One run of each gives 1 + 10 = 11. The trigger after disabling sub must add nothing; had it
    // run, the total would be 12.
    EXPECT_EQ(runs, 11);
    EXPECT_EQ(top->action()->menu()->actions().size(), 1);
    // An item with no items under it stays a plain action and gets no submenu.
    EXPECT_EQ(alone->action()->menu(), nullptr);
    EXPECT_EQ(toQString(sub->Caption.get()), QStringLiteral(u"Añadir"));
}

// Adds headings and one filled cell to the form and shows it. The cells other than the headings
// and the 7 stay blank, which several tests rely on.
class GridTest : public FormsTest {
protected:
    void SetUp() override
    {
        // Must come first, as it creates the form used below.
        FormsTest::SetUp();
        // Joined as the text type joins: "H" + std::to_string(col) draws a
        // false -Wrestrict from GCC 12 at -O3.
        for (int col = 0; col < 3; ++col)
            form->grid->Cells[col][0] = AnsiString("H") + AnsiString(col);
        form->grid->Cells[0][1] = "7";
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        table = static_cast<QTableWidget*>(form->grid->widget());
    }
    // Grid rows count the heading as row 0, but the Qt table keeps its headings outside the model,
    // so grid row 1 is model row 0. The result is in viewport coordinates, which is why clicks go
    // to the viewport.
    QPoint centre(int col, int row) const { return table->visualRect(table->model()->index(row - 1, col)).center(); }

    QTableWidget* table = nullptr;
};

TEST_F(GridTest, CellsByColumnAndRowWithOneHeadingRow)
{
    EXPECT_EQ(form->grid->Cells[1][0], AnsiString("H1"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("H1"));
    EXPECT_EQ(form->grid->Cell(0, 1), AnsiString("7"));
    EXPECT_TRUE(form->grid->Cells[2][3].IsEmpty());
    // Column 5 and row 9 lie outside the grid of 3 by 4; reading there gives an empty text.
    EXPECT_TRUE(form->grid->Cell(5, 9).IsEmpty());
    EXPECT_EQ(form->grid->RowCount, 4);
    form->grid->RowCount = form->grid->RowCount + 2;
    form->grid->Cells[2][5] = "fin";
    EXPECT_EQ(form->grid->Cells[2][5], AnsiString("fin"));
    form->grid->RowCount = 2;
    // RowCount includes the heading row, so 2 leaves a single row in the Qt table. The cells in
    // the rows that remain keep their text.
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(form->grid->Cells[0][1], AnsiString("7"));
    EXPECT_TRUE(form->selected.empty()) << "changes by code raise nothing";
}

TEST_F(GridTest, MouseAndKeyboardMovesRaiseOnSelectCell)
{
    EXPECT_EQ(form->grid->Col(), 0);
    EXPECT_EQ(form->grid->Row(), 1);
    // The current cell starts at column 0, row 1. The click goes to 2,2, Up to 2,1 and Left to
    // 1,1.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre(2, 2));
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Left);
    // This cell is already current, yet the click raises the event again, hence the pair 1,1 twice
    // in the expected list.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre(1, 1));
    EXPECT_EQ(form->selected, (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(form->grid->Col(), 1);
    EXPECT_EQ(form->grid->Row(), 1);
}

TEST_F(GridTest, RefusedSelectionKeepsTheCurrentCell)
{
    form->refuseSelection = true;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre(2, 3));
    // The handler is asked once about the cell clicked. Staying on the old cell must not raise a
    // second question.
    EXPECT_EQ(form->selected, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(form->grid->Col(), 0);
    EXPECT_EQ(form->grid->Row(), 1);
}

TEST_F(GridTest, CellsCannotBeEdited)
{
    // Tries double click, typing and Return in turn, the usual ways into a cell editor.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre(0, 1));
    QTest::keyClicks(table, "99");
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(form->grid->Cells[0][1], AnsiString("7"));
}

// Tabbed into, the grid names its current cell last, as a table does: its
// text, its row and column; a blank cell reads as its column's heading.
TEST_F(GridTest, FocusOnEntryEndsOnTheCurrentCellNamed)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    // radX comes just before the grid in the tab order, so the first Tab below enters the grid.
    form->radX->widget()->setFocus(Qt::TabFocusReason);
    FocusEvents events;
    struct Step {
        const char* name;
        Qt::Key key;
        QString cell;
        int row, column;
    };
    // Rows and columns here are those of the Qt table, so grid row 1 is row 0, and -1 marks a
    // control that is not a cell. The last step expects column 1 again: the grid remembers its
    // current cell while the focus is elsewhere.
    const Step steps[] = {
        {"Tab in", Qt::Key_Tab, QStringLiteral("7"), 0, 0},
        {"right to a blank cell", Qt::Key_Right, QStringLiteral("H1"), 0, 1},
        {"Tab out and back", Qt::Key_Backtab, QStringLiteral("X"), -1, -1},
        {"Tab in again", Qt::Key_Tab, QStringLiteral("H1"), 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Drops what was heard in earlier steps, so the last entry belongs to this key.
        events.clear();
        QTest::keyClick(form->window()->windowHandle(), s.key);
        ASSERT_FALSE(events.heard().empty());
        for (const FocusEvents::Heard& h : events.heard())
            EXPECT_FALSE(h.name.isEmpty());
        // Other announcements may come before the cell, so only the last one is compared, while
        // each of them must have a name.
        const FocusEvents::Heard& last = events.heard().back();
        EXPECT_EQ(last.name, s.cell);
        EXPECT_EQ(last.row, s.row);
        EXPECT_EQ(last.column, s.column);
        if (s.row >= 0) {
            EXPECT_EQ(last.role, QAccessible::Cell);
        }
    }
}

TEST(FileDialogTest, FilterDefaultExtensionAndOptions)
{
    Application->Initialize();
    // The description already shows the mask, differing only in case, so it is not added a second
    // time. In the next filter the masks are missing from the descriptions and get appended in
    // brackets.
    EXPECT_EQ(toQtFilter("Ficheros binarios (*.bin)|*.BIN"), QStringLiteral("Ficheros binarios (*.bin)"));
    EXPECT_EQ(toQtFilter("Texto|*.txt;*.LOG|Todo|*"), QStringLiteral("Texto (*.txt *.LOG);;Todo (*)"));
    struct Name {
        const char* typed;
        const char* saved;
    };
    // Any extension already typed is kept, whether it matches the default or not. The dot in the
    // directory v.1 is not an extension, so that name still gets .bin.
    for (const Name& n : {Name{"datos", "datos.bin"}, Name{"datos.BIN", "datos.BIN"}, Name{"datos.dat", "datos.dat"},
                          Name{"/tmp/v.1/datos", "/tmp/v.1/datos.bin"}}) {
        SCOPED_TRACE(n.typed);
        EXPECT_EQ(withDefaultExt(n.typed, "bin"), AnsiString(n.saved));
    }
    EXPECT_EQ(withDefaultExt("datos", ""), AnsiString("datos"));

    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        std::unique_ptr<QFileDialog> dialog(makeFileDialog({save, "Ficheros binarios (*.bin)|*.BIN", "bin"}));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // AnyFile is expected when opening too, so the dialog itself accepts a name that does not
        // exist.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->testOption(QFileDialog::DontConfirmOverwrite), save);
        // Qt is given no suffix of its own, because withDefaultExt adds the extension to the name
        // that comes back.
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        // The filter handed to Qt keeps only the lower-case mask, so matching must ignore case for
        // names such as datos.BIN to be listed.
        EXPECT_FALSE(dialog->filter() & QDir::CaseSensitive);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Ficheros binarios (*.bin)")});
    }
}

TEST(FileDialogTest, ExecuteAddsTheDefaultExtensionToTheTypedName)
{
    Application->Initialize();
    ScriptedDialogs dialogs;
    // Answers are taken in order: one for the save dialog, then a choice and a cancellation for
    // the open dialog.
    dialogs.chooseFile("datos").chooseFile("datos").cancelFile();
    TSaveDialog save(nullptr);
    save.DefaultExt = "bin";
    save.Filter = "Ficheros binarios (*.bin)|*.BIN";
    // Has no DefaultExt, so the name typed comes back unchanged.
    TOpenDialog open(nullptr);
    EXPECT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, AnsiString("datos.bin"));
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, AnsiString("datos"));
    EXPECT_FALSE(open.Execute());
    // Cancelling keeps the name from the earlier choice.
    EXPECT_EQ(open.FileName, AnsiString("datos"));
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedDialogs::Kind::FileSave);
    EXPECT_EQ(dialogs.shown()[0].text, "Ficheros binarios (*.bin)");
    EXPECT_EQ(dialogs.shown()[1].kind, ScriptedDialogs::Kind::FileOpen);
}

} // namespace

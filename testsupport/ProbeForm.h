#pragma once

// The platform suites' own form and their fixture. The form holds one of
// each control and records every event it raises; its two labels name the
// edits of their rows, one with a colon and one without, and its button
// runs whatever a test gives it. The fixture makes a fresh form for every
// test, hidden, with the scripted seam in place of every modal box.
#include "platform/Platform.h"
#include "testsupport/ScriptedDialogs.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

class ProbeForm : public TForm {
public:
    explicit ProbeForm(TComponent* AOwner) : TForm(AOwner)
    {
        Caption = "Prueba";
        Width = 326;
        Height = 511;
        ediA = new TEdit(this, {176, 8, 121, 21}, 1);
        ediB = new TEdit(this, {176, 40, 121, 21}, 0);
        botGo = new TButton(this, {96, 80, 115, 25}, "Go", 2);
        radX = new TRadioButton(this, {8, 80, 81, 17}, "X", 3);
        grid = new TStringGrid(this, {8, 300, 300, 140}, 4);
        labA = new TLabel(this, {8, 8, 100, 13}, "Etiqueta:");
        labB = new TLabel(this, {8, 40, 100, 13}, "Origen");
        grid->ColCount = 3;
        grid->RowCount = 4;
        grid->DefaultColWidth = 60;
        grid->DefaultRowHeight = 20;
        ediA->OnChange = bindHandler(this, &ProbeForm::ediAChange);
        botGo->OnClick = bindHandler(this, &ProbeForm::botGoClick);
        grid->OnSelectCell = bindHandler(this, &ProbeForm::gridSelectCell);
        OnCreate = bindHandler(this, &ProbeForm::FormCreate);
        OnPaint = bindHandler(this, &ProbeForm::FormPaint);
        OnMouseUp = bindHandler(this, &ProbeForm::FormMouseUp);
        Loaded();
    }

    TEdit* ediA;
    TEdit* ediB;
    TButton* botGo;
    TRadioButton* radX;
    TStringGrid* grid;
    TLabel* labA;
    TLabel* labB;

    int creates = 0;
    std::vector<std::string> changes;
    int clicks = 0;
    std::function<void()> onGo;
    std::vector<std::pair<int, int>> selected;
    bool refuseSelection = false;
    bool paintSquare = false;
    std::vector<std::tuple<TMouseButton, int, int>> releases;
    int* destroyedWith = nullptr;

    void FormCreate(TObject*) { ++creates; }
    void ediAChange(TObject*) { changes.push_back(static_cast<AnsiString>(ediA->Text).str()); }
    void botGoClick(TObject*)
    {
        ++clicks;
        if (onGo)
            onGo();
    }
    void gridSelectCell(TObject*, int ACol, int ARow, bool& CanSelect)
    {
        selected.emplace_back(ACol, ARow);
        if (refuseSelection)
            CanSelect = false;
    }
    // A red square and a green one, outlined in black, side by side.
    void FormPaint(TObject*)
    {
        if (!paintSquare)
            return;
        Canvas->Pen->Color = clBlack;
        Canvas->Brush->Color = clRed;
        Canvas->Rectangle(10, 10, 40, 40);
        Canvas->Brush->Color = clGreen;
        Canvas->Rectangle(40, 10, 70, 40);
    }
    void FormMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) { releases.emplace_back(Button, X, Y); }
    void FormDestroy(TObject*)
    {
        if (destroyedWith != nullptr)
            *destroyedWith = clicks;
    }
    void bindDestroy() { OnDestroy = bindHandler(this, &ProbeForm::FormDestroy); }
};

class ProbeFormFixture : public ::testing::Test {
protected:
    using Shown = ScriptedDialogs::Shown;

    static void SetUpTestSuite() { Application->Initialize(); }
    void SetUp() override { form = new ProbeForm(nullptr); }
    void TearDown() override { delete form; }

    // Shows the form and waits until it is the active window, which the
    // keyboard reaches.
    void showActive() const
    {
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    }

    ScriptedDialogs dialogs;
    ProbeForm* form = nullptr;
};

} // namespace testsupport

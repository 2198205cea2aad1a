// The table of texts (platform/StringGrid) through real Qt events: cells by
// column and row under one heading row, the current cell moved by mouse and
// keyboard and refused by the form, cells the operator cannot edit, the
// bytes behind a cell, and what a screen reader hears on reaching it.
#include "platform/Platform.h"
#include "testsupport/FocusEvents.h"
#include "testsupport/FormOperator.h"
#include "testsupport/ProbeForm.h"

#include <QAccessible>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The probe form on screen, its grid headed H0, H1, H2 and holding 7 in its
// first data cell.
class StringGridTest : public testsupport::ProbeFormFixture {
protected:
    void SetUp() override
    {
        ProbeFormFixture::SetUp();
        // Joined as the text type joins: "H" + std::to_string(col) draws a
        // false -Wrestrict from GCC 12 at -O3.
        for (int col = 0; col < 3; ++col)
            form->grid->Cells[col][0] = AnsiString("H") + AnsiString(col);
        form->grid->Cells[0][1] = "7";
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->window()));
        cells = table(form->grid);
    }
    QPoint centre(int col, int row) const { return cellCentre(form->grid, col, row); }

    // The grid's widget, as Qt shows it.
    QTableWidget* cells = nullptr;
};

TEST_F(StringGridTest, CellsByColumnAndRowWithOneHeadingRow)
{
    EXPECT_EQ(form->grid->Cells[1][0], AnsiString("H1"));
    EXPECT_EQ(cells->horizontalHeaderItem(1)->text(), QStringLiteral("H1"));
    EXPECT_EQ(form->grid->Cell(0, 1), AnsiString("7"));
    EXPECT_TRUE(form->grid->Cells[2][3].IsEmpty());
    EXPECT_TRUE(form->grid->Cell(5, 9).IsEmpty());
    EXPECT_EQ(form->grid->RowCount, 4);
    form->grid->RowCount = form->grid->RowCount + 2;
    form->grid->Cells[2][5] = "fin";
    EXPECT_EQ(form->grid->Cells[2][5], AnsiString("fin"));
    form->grid->RowCount = 2;
    EXPECT_EQ(cells->rowCount(), 1);
    EXPECT_EQ(form->grid->Cells[0][1], AnsiString("7"));
    EXPECT_TRUE(form->selected.empty()) << "changes by code raise nothing";
}

TEST_F(StringGridTest, MouseAndKeyboardMovesRaiseOnSelectCell)
{
    EXPECT_EQ(form->grid->Col(), 0);
    EXPECT_EQ(form->grid->Row(), 1);
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, centre(2, 2));
    QTest::keyClick(cells, Qt::Key_Up);
    QTest::keyClick(cells, Qt::Key_Left);
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, centre(1, 1));
    EXPECT_EQ(form->selected, (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(form->grid->Col(), 1);
    EXPECT_EQ(form->grid->Row(), 1);
}

TEST_F(StringGridTest, RefusedSelectionKeepsTheCurrentCell)
{
    form->refuseSelection = true;
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, centre(2, 3));
    EXPECT_EQ(form->selected, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(form->grid->Col(), 0);
    EXPECT_EQ(form->grid->Row(), 1);
}

TEST_F(StringGridTest, CellsCannotBeEdited)
{
    QTest::mouseDClick(cells->viewport(), Qt::LeftButton, {}, centre(0, 1));
    QTest::keyClicks(cells, "99");
    QTest::keyClick(cells, Qt::Key_Return);
    EXPECT_EQ(form->grid->Cells[0][1], AnsiString("7"));
}

// Windows-1252 and UTF-8 alike: the cell shows the text as QtText reads it
// and gives back the very bytes it was given, headings and data cells alike.
TEST_F(StringGridTest, GridCellKeepsItsBytesAndShowsTheirPicture)
{
    const std::string windows = "M\xE1laga \x80";
    const std::string utf8 = "Compañía";
    form->grid->Cells[1][0] = AnsiString(windows);
    form->grid->Cells[2][3] = AnsiString(windows);
    form->grid->Cells[0][1] = AnsiString(utf8);
    EXPECT_EQ(cells->horizontalHeaderItem(1)->text(), QStringLiteral(u"Málaga €"));
    EXPECT_EQ(cells->item(2, 2)->text(), QStringLiteral(u"Málaga €"));
    EXPECT_EQ(cells->item(0, 0)->text(), QStringLiteral(u"Compañía"));
    EXPECT_EQ(static_cast<AnsiString>(form->grid->Cells[1][0]).str(), windows);
    EXPECT_EQ(static_cast<AnsiString>(form->grid->Cells[2][3]).str(), windows);
    EXPECT_EQ(static_cast<AnsiString>(form->grid->Cells[0][1]).str(), utf8);
}

// Tabbed into, the grid names its current cell last, as a table does: its
// text, its row and column; a blank cell reads as its column's heading.
TEST_F(StringGridTest, FocusOnEntryEndsOnTheCurrentCellNamed)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    form->radX->widget()->setFocus(Qt::TabFocusReason);
    FocusEvents events;
    struct Step {
        const char* name;
        Qt::Key key;
        QString cell;
        int row, column;
    };
    const Step steps[] = {
        {"Tab in", Qt::Key_Tab, QStringLiteral("7"), 0, 0},
        {"right to a blank cell", Qt::Key_Right, QStringLiteral("H1"), 0, 1},
        {"Tab out and back", Qt::Key_Backtab, QStringLiteral("X"), -1, -1},
        {"Tab in again", Qt::Key_Tab, QStringLiteral("H1"), 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        events.clear();
        press(*form, s.key);
        ASSERT_FALSE(events.heard().empty());
        for (const FocusEvents::Heard& h : events.heard())
            EXPECT_FALSE(h.name.isEmpty());
        const FocusEvents::Heard& last = events.heard().back();
        EXPECT_EQ(last.name, s.cell);
        EXPECT_EQ(last.row, s.row);
        EXPECT_EQ(last.column, s.column);
        if (s.row >= 0) {
            EXPECT_EQ(last.role, QAccessible::Cell);
        }
    }
}

} // namespace

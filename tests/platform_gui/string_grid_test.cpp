/*
 * Tests the string grid through a fixture that builds a 5-column, 2-row grid whose row 0 is a
 * header, and records each OnSelectCell call with the model's current row at that moment. Clicks,
 * keys, refusing or throwing handlers, scrolling, painting, cell repaints and the popup menu are
 * checked against the model's Row and Col and those records.
 */
#include "platform/gui/string_grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QScreen>
#include <QtTest/QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "platform/core/exception.h"

namespace {

// A 5-column grid of 233 x 342 with rows "r1", "r2", ... and a handler that records each cell it
// was asked for together with the row that was current then.
class StringGridWidget : public testing::Test {
protected:
    // rowSeen is the current row while the handler runs, so a record shows whether the rule ran
    // before the cell moved.
    struct Selection {
        int col, row, rowSeen;
        friend bool operator==(const Selection&, const Selection&) = default;
    };

    // Row 0 holds the texts H0 to H4; the grid is shown at once so clicks and grabs reach it.
    StringGridWidget() : grid(nullptr, 3, 3, 233, 342, TStringGridModel(5, 2)) {
        for (int col = 0; col < 5; ++col)
            grid.Model().SetCell(col, 0, UnicodeString(u"H") + UnicodeString::FromInt(col));
        grid.Model().OnSelectCell = [this](int col, int row, bool&) {
            selections.push_back({col, row, grid.Model().Row()});
        };
        grid.show();
    }
    // The row count is n + 1 because row 0 is the header; rows 1 to n are named in column 0.
    void Rows(int n) {
        grid.Model().SetRowCount(n + 1);
        for (int row = 1; row <= n; ++row)
            grid.Model().SetCell(0, row, UnicodeString(u"r") + UnicodeString::FromInt(row));
    }
    // Clicks the centre of the cell's rectangle, given in the viewport's coordinates.
    void Click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(grid.viewport(), button, {}, grid.CellRect(col, row).center());
    }

    TStringGrid grid;
    std::vector<Selection> selections;
};

TEST_F(StringGridWidget, CellsOfFortyByEighteenWithAGridLineAfterEach) {
    // A cell is 40 x 18 with a one-pixel line after it, so column c starts at 41 * c and row r at
    // 19 * r: cell (2, 1) begins at (82, 19), and x = 81 is column 1's line.
    EXPECT_EQ(grid.DefaultColWidth(), 40);
    EXPECT_EQ(grid.DefaultRowHeight(), 18);
    EXPECT_EQ(grid.CellRect(0, 0), QRect(0, 0, 40, 18));
    EXPECT_EQ(grid.CellRect(2, 1), QRect(82, 19, 40, 18));
    EXPECT_EQ(grid.CellAt({81, 37}), (GridCell{1, 1})) << "the grid line belongs to the cell before it";
    EXPECT_EQ(grid.CellAt({82, 38}), std::nullopt) << "no row 2 in a two-row grid";
    EXPECT_EQ(grid.CellAt({5 * 41, 0}), std::nullopt) << "right of the last column";
}

// The record {3, 2, 1} shows the handler saw row 1 still current; the repeated click and the
// header click add none.
TEST_F(StringGridWidget, AClickRunsTheSelectRuleBeforeTheCurrentCellMoves) {
    Rows(4);
    Click(3, 2);
    Click(3, 2); // the current cell again: nothing
    Click(1, 0); // the header row cannot be chosen
    EXPECT_EQ(selections, (std::vector<Selection>{{3, 2, 1}}));
    EXPECT_EQ(grid.Model().Row(), 2);
    EXPECT_EQ(grid.Model().Col(), 3);

    Click(1, 4, Qt::RightButton);
    EXPECT_EQ(grid.Model().Row(), 2) << "only the left button moves";
}

// From (0, 1): two Downs reach row 3, the third adds nothing, End goes to column 4, Ctrl+Home to
// row 1 of that column, and Up there adds nothing.
TEST_F(StringGridWidget, KeysMoveTheCurrentCellThroughTheSameRule) {
    Rows(3);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down); // already on the last row
    QTest::keyClick(&grid, Qt::Key_End);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Up); // already on the first row below the header
    EXPECT_EQ(selections, (std::vector<Selection>{{0, 2, 1}, {0, 3, 2}, {4, 3, 3}, {4, 1, 3}}));
}

TEST_F(StringGridWidget, ARefusingOrFailingHandlerKeepsTheCurrentCell) {
    Rows(3);
    grid.Model().OnSelectCell = [](int, int, bool& canSelect) { canSelect = false; };
    Click(0, 3);
    EXPECT_EQ(grid.Model().Row(), 1);

    std::vector<UnicodeString> shown;
    // Catches the message the grid shows for the handler's exception; the earlier display is put
    // back right after the click.
    const ExceptionDisplay previous =
        SetExceptionDisplay([&](const UnicodeString& m) { shown.push_back(m); });
    grid.Model().OnSelectCell = [](int, int, bool&) {
        throw Exception("photo.zkr: cannot place the overlay");
    };
    Click(0, 2);
    SetExceptionDisplay(previous);
    EXPECT_EQ(shown, (std::vector<UnicodeString>{u"photo.zkr: cannot place the overlay"}));
    EXPECT_EQ(grid.Model().Row(), 1);
}

// SetRow(50) on 60 rows scrolls row 50 into the viewport while header row 0 keeps its place;
// SetRow(1) makes row 1 the top row again.
TEST_F(StringGridWidget, ARowChosenBelowTheVisibleOnesScrollsIntoView) {
    Rows(60);
    grid.Model().SetRow(50);
    const QRect cell = grid.CellRect(0, 50);
    EXPECT_FALSE(cell.isEmpty());
    EXPECT_LE(cell.bottom(), grid.viewport()->height());
    EXPECT_TRUE(grid.CellRect(0, 1).isEmpty()) << "row 1 has scrolled out";
    EXPECT_EQ(grid.CellAt(cell.center()), (GridCell{0, 50}));
    EXPECT_EQ(grid.CellRect(0, 0), QRect(0, 0, 40, 18)) << "the header row stays";
    grid.Model().SetRow(1);
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(StringGridWidget, DrawsTheHeaderRowApartAndTheCellsTexts) {
    Rows(2);
    grid.Model().SetCell(1, 2, u"8888");
    const QImage image = grid.viewport()->grab().toImage();
    const QColor header = image.pixelColor(grid.CellRect(3, 0).topLeft() + QPoint(1, 1));
    const QColor cell = image.pixelColor(grid.CellRect(3, 2).topLeft() + QPoint(1, 1));
    EXPECT_EQ(header, grid.palette().button().color());
    EXPECT_EQ(cell, grid.palette().base().color());
    // Some pixel of the text "8888" differs from the cell's background.
    const QRect text = grid.CellRect(1, 2);
    bool inked = false;
    for (int x = text.left(); x <= text.right(); ++x)
        for (int y = text.top(); y <= text.bottom(); ++y)
            inked = inked || image.pixelColor(x, y) != grid.palette().base().color();
    EXPECT_TRUE(inked);

    if (const char* dir = std::getenv("ORVIK_GRAB_DIR")) // for a look, never compared
        grid.grab().save(QString::fromUtf8(dir) + QStringLiteral("/string_grid.png"));
}

TEST_F(StringGridWidget, ACellsNewTextRepaintsThatCellAsAWholePaintWould) {
    Rows(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const auto onScreen = [this] {
        QCoreApplication::processEvents();
        return grid.screen()->grabWindow(grid.winId()).toImage();
    };
    // A first grab, after pending events, lets the initial paint finish, so the later comparison
    // rests on the cell repaints alone.
    onScreen();
    grid.Model().SetCell(2, 2, u"12345");
    grid.Model().SetCell(2, 2, u"9"); // a shorter text leaves nothing of the longer one
    grid.Model().SetCell(4, 3, u"77");
    EXPECT_EQ(onScreen(), grid.grab().toImage());
}

TEST_F(StringGridWidget, TheRightButtonOpensThePopupMenuWithoutMovingTheCell) {
    Rows(3);
    TPopupMenu menu(u"");
    menu.AddItem(u"Delete");
    grid.SetPopupMenu(&menu);
    // Sent straight to the viewport at row 3's centre: it must open the menu and leave row 1
    // current.
    QContextMenuEvent event(QContextMenuEvent::Mouse, grid.CellRect(0, 3).center(),
                            grid.viewport()->mapToGlobal(grid.CellRect(0, 3).center()));
    QApplication::sendEvent(grid.viewport(), &event);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(grid.Model().Row(), 1);
    menu.hide();
}

} // namespace

#pragma once
// TStringGrid: a grid of text cells over a TStringGridModel (platform/core/string_grid.h), which
// holds the cells, the row count and the current cell with its select-cell rule. The widget only
// draws the model, the header row fixed at the top, the other rows scrolling beneath it; a left
// click on a cell and the arrow, page, Home and End keys move the current cell through the
// model, so that its select-cell handler runs as for a move made by the program; the right
// button opens the grid's popup menu. Every column is DefaultColWidth wide and every row
// DefaultRowHeight high, with a grid line of 1 pixel after each.

#include <QAbstractScrollArea>
#include <QRect>
#include <optional>

#include "platform/core/string_grid.h"
#include "platform/gui/menus.h"

struct GridCell {
    int col, row;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

class TStringGrid : public QAbstractScrollArea {
public:
    // The grid takes the model; its OnChanged and OnCellChanged belong to the widget from then on.
    TStringGrid(QWidget* parent, int left, int top, int width, int height, TStringGridModel model);

    TStringGridModel& Model() { return model_; }
    const TStringGridModel& Model() const { return model_; }

    int DefaultColWidth() const { return colWidth_; }
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    // The first scrolling row shown under the header row.
    int TopRow() const { return topRow_; }
    // A cell's place in the viewport (the header row's cells at the top); empty when the row is
    // scrolled out of sight.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point, the header row included; nothing outside every cell.
    std::optional<GridCell> CellAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int VisibleRows() const;
    void ModelChanged();
    void UpdateScrollRange();
    void ShowCurrentRow();
    void UserMove(int col, int row);

    TStringGridModel model_;
    int colWidth_ = 40;
    int rowHeight_ = 18;
    int topRow_ = 1;
    TPopupMenu* popupMenu_ = nullptr;
};

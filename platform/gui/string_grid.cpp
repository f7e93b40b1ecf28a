/*
 * Draws a grid of text cells from a TStringGrid model and lets the user move the model's current
 * cell with the mouse and keys. The model's callbacks, set in the constructor, drive repaints and
 * the scroll ranges, and every user move goes to the model through UserMove. The vertical bar
 * counts scrolling rows, not pixels. topRow_, the first scrolling row shown under row 0, is
 * rederived from the bar's value after each range change or scroll. CellRect, CellAt and
 * paintEvent all lay rows out from topRow_, while the horizontal bar counts pixels.
 */
#include "platform/gui/string_grid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/gui/controls.h"
#include "platform/gui/handler_guard.h"
#include "platform/gui/qt_text.h"

namespace {
constexpr int kLine = 1; // grid line after every column and row
} // namespace

TStringGrid::TStringGrid(QWidget* parent, int left, int top, int width, int height, TStringGridModel model)
    : QAbstractScrollArea(parent), model_(std::move(model)) {
    PlaceControl(this, left, top, width, height);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    model_.OnChanged = [this] { ModelChanged(); };
    // A cell's new text repaints that cell with its grid lines; a row out of sight nothing.
    model_.OnCellChanged = [this](int col, int row) {
        const QRect cell = CellRect(col, row);
        if (!cell.isEmpty()) viewport()->update(cell.adjusted(0, 0, kLine, kLine));
    };
    UpdateScrollRange();
}

void TStringGrid::SetDefaultColWidth(int width) {
    // At least 1, so the divisions by colWidth_ + kLine and rowHeight_ + kLine never see zero. The
    // change then redoes the ranges through ModelChanged.
    colWidth_ = std::max(width, 1);
    ModelChanged();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    rowHeight_ = std::max(height, 1);
    ModelChanged();
}

QRect TStringGrid::CellRect(int col, int row) const {
    // Example: width 64, column 2, horizontal value 10 gives left 2*65-10 = 120.
    const int left = col * (colWidth_ + kLine) - horizontalScrollBar()->value();
    if (row == 0) return {left, 0, colWidth_, rowHeight_};
    // Row 0 stays at the top, while a row scrolled above topRow_ gets an empty rect that callers
    // treat as out of sight.
    if (row < topRow_) return {};
    return {left, (row - topRow_ + 1) * (rowHeight_ + kLine), colWidth_, rowHeight_};
}

std::optional<GridCell> TStringGrid::CellAt(QPoint point) const {
    if (point.x() < 0 || point.y() < 0) return std::nullopt;
    const int col = (point.x() + horizontalScrollBar()->value()) / (colWidth_ + kLine);
    const int line = point.y() / (rowHeight_ + kLine);
    const int row = line == 0 ? 0 : topRow_ + line - 1;
    if (col >= model_.ColCount() || row >= model_.RowCount()) return std::nullopt;
    return GridCell{col, row};
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QRect exposed = event->rect();
    // The background goes first, clearing what lies below the last row or right of the last
    // column.
    painter.fillRect(exposed, colours.window());
    // The lines that fit, plus one for a partly shown row.
    const int lastLine = viewport()->height() / (rowHeight_ + kLine) + 1;
    const int lastRow = std::min(model_.RowCount() - 1, topRow_ + lastLine - 1);
    const auto drawRow = [&](int row) {
        for (int col = 0; col < model_.ColCount(); ++col) {
            const QRect cell = CellRect(col, row);
            if (!cell.adjusted(0, 0, kLine, kLine).intersects(exposed)) continue;
            const bool current = row == model_.Row() && col == model_.Col();
            const QBrush& fill = row < model_.FixedRows() ? colours.button()
                                 : current                ? colours.highlight()
                                                          : colours.base();
            painter.fillRect(cell, fill);
            painter.setPen(row < model_.FixedRows() ? colours.buttonText().color()
                           : current                ? colours.highlightedText().color()
                                                    : colours.text().color());
            painter.drawText(cell.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             ToQString(model_.Cell(col, row)));
            painter.setPen(colours.mid().color());
            // The kLine pixel after each cell carries its right and bottom grid lines.
            painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
            painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
        }
    };
    drawRow(0);
    for (int row = topRow_; row <= lastRow; ++row)
        drawRow(row);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    const std::optional<GridCell> cell = CellAt(event->position().toPoint());
    // A click on a fixed row or outside the cells only takes the focus.
    if (cell && cell->row >= model_.FixedRows()) UserMove(cell->col, cell->row);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    int col = model_.Col();
    int row = model_.Row();
    const int firstRow = model_.FixedRows();
    const int lastRow = model_.RowCount() - 1;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(row - 1, firstRow);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, lastRow);
        break;
    case Qt::Key_Left:
        col = std::max(col - 1, 0);
        break;
    case Qt::Key_Right:
        col = std::min(col + 1, model_.ColCount() - 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(row - VisibleRows(), firstRow);
        break;
    case Qt::Key_PageDown:
        row = std::min(row + VisibleRows(), lastRow);
        break;
    case Qt::Key_Home:
        (ctrl ? row : col) = ctrl ? firstRow : 0;
        break;
    case Qt::Key_End:
        (ctrl ? row : col) = ctrl ? lastRow : model_.ColCount() - 1;
        break;
    default:
        // Unhandled keys go to the base class and move nothing.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    UserMove(col, row);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_) popupMenu_->popup(event->globalPos());
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void TStringGrid::scrollContentsBy(int, int) {
    // The deltas are ignored: topRow_ follows the bar's row value and the whole viewport is
    // repainted.
    topRow_ = model_.FixedRows() + verticalScrollBar()->value();
    viewport()->update();
}

int TStringGrid::VisibleRows() const {
    // Example: viewport 250 high, row height 24, one fixed row gives 250/25 - 1 = 9. The floor of
    // 1 keeps paging moving on a tiny viewport.
    return std::max(1, viewport()->height() / (rowHeight_ + kLine) - model_.FixedRows());
}

void TStringGrid::ModelChanged() {
    // The range comes first so topRow_ is current when ShowCurrentRow compares against it. Its
    // setValue reaches scrollContentsBy, which updates topRow_ again.
    UpdateScrollRange();
    ShowCurrentRow();
    viewport()->update();
}

void TStringGrid::UpdateScrollRange() {
    const int scrollingRows = model_.RowCount() - model_.FixedRows();
    // Example: 20 rows, 1 fixed and 9 visible give a range of 0..10.
    verticalScrollBar()->setRange(0, std::max(0, scrollingRows - VisibleRows()));
    verticalScrollBar()->setPageStep(VisibleRows());
    const int contentWidth = model_.ColCount() * (colWidth_ + kLine);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    // setRange may have lowered the value, so topRow_ is taken from it again.
    topRow_ = model_.FixedRows() + verticalScrollBar()->value();
}

void TStringGrid::ShowCurrentRow() {
    const int row = model_.Row();
    const int first = model_.FixedRows();
    // A row above the view becomes the top one.
    if (row < topRow_)
        verticalScrollBar()->setValue(row - first);
    else if (row >= topRow_ + VisibleRows())
        verticalScrollBar()->setValue(row - VisibleRows() + 1 - first);
}

void TStringGrid::UserMove(int col, int row) {
    // The model performs the move, run inside RunGuarded.
    RunGuarded([&] { model_.MoveTo(col, row); });
}

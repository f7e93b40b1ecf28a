/*
 * Lays a row of sunken text labels along the bottom of a form's client area. Each AddPanel appends
 * a label and lays out all of them again, and so does every resize. The last panel therefore keeps
 * stretching to the bar's right end.
 */
#include "platform/gui/status_bar.h"

#include <QLabel>

#include "platform/gui/form.h"
#include "platform/gui/qt_text.h"

// The bar starts at the client's full width and is handed to the form's bottom alignment.
TStatusBar::TStatusBar(TForm* form, int height) : QWidget(form->Client()) {
    resize(form->ClientWidth(), height);
    form->AlignBottom(this);
}

void TStatusBar::AddPanel(int width, TAlignment alignment) {
    auto* label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Any alignment other than centre or right justify is left.
    const Qt::Alignment horizontal = alignment == taCenter         ? Qt::AlignHCenter
                                     : alignment == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignVCenter);
    panels_.push_back({label, width});
    PlacePanels();
}

UnicodeString TStatusBar::PanelText(int index) const {
    // at() throws std::out_of_range for an index outside the panels.
    return FromQString(panels_.at(static_cast<std::size_t>(index)).label->text());
}

void TStatusBar::SetPanelText(int index, const UnicodeString& text) {
    panels_.at(static_cast<std::size_t>(index)).label->setText(ToQString(text));
}

void TStatusBar::resizeEvent(QResizeEvent*) {
    PlacePanels();
}

void TStatusBar::PlacePanels() {
    int left = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const bool last = i + 1 == panels_.size();
        // Example: bar 300 wide, panels of 100, 50 and 80. They go at 0 and 100, and the last at
        // 150 with width max(80, 150) = 150. On a narrower bar the last panel keeps its own width.
        const int w = last ? std::max(panels_[i].width, width() - left) : panels_[i].width;
        // Two pixels are left free above the labels.
        panels_[i].label->setGeometry(left, 2, w, height() - 2);
        left += w;
    }
}

#pragma once
// TStatusBar: a bar along the bottom of a form, divided into panels of fixed widths; the last
// panel reaches to the bar's right end.

#include <QWidget>
#include <vector>

#include "platform/core/unicode_string.h"

class QLabel;
class TForm;

enum TAlignment { taLeftJustify, taCenter, taRightJustify };

class TStatusBar : public QWidget {
public:
    // Placed along the bottom of form's client area, height pixels high.
    TStatusBar(TForm* form, int height);

    void AddPanel(int width, TAlignment alignment);
    int PanelCount() const { return static_cast<int>(panels_.size()); }
    UnicodeString PanelText(int index) const;
    void SetPanelText(int index, const UnicodeString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanels();
    struct Panel {
        QLabel* label;
        int width;
    };
    std::vector<Panel> panels_;
};

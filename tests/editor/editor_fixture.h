#pragma once
// The editor as its main builds it, driven by a test (see WindowProgram), with helpers to open
// files through the loader, to read the table and the view, and to take the whole state.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/about.h"
#include "editor/editor_windows.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_program.h"

using RowTexts = std::vector<std::vector<std::string>>;

// The table's rows from row 1, each as its five cells.
inline RowTexts TableRows() {
    RowTexts rows;
    const TStringGridModel& grid = Form2->Table();
    for (int r = 1; r < grid.RowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < 5; ++c)
            cells.push_back(grid.Cell(c, r).ToUtf8());
        rows.push_back(cells);
    }
    return rows;
}

// The bytes of the picture the view shows (read only: the view keeps sharing the picture's
// bitmap where it does).
inline std::vector<std::uint8_t> ViewBytes() {
    const TBitmap& b = std::as_const(*Form1->Image1).Bitmap();
    if (b.Width() == 0) return {};
    return {b.ScanLine(0), b.ScanLine(0) + b.RowBytes() * static_cast<std::size_t>(b.Height())};
}

inline std::vector<std::uint8_t> BufBytes() {
    return {BUF->ScanLine(0), BUF->ScanLine(0) + std::size_t(WIDTH) * std::size_t(HEIGHT) * 3};
}

// Everything the editor shows and holds, to compare before and after what must change nothing.
struct EditorState {
    bool loaded;
    int width, height;
    std::vector<std::uint8_t> buf, view;
    QSize viewSize;
    RowTexts rows;
    int row, density, background, quality;
    std::string edit1, edit2, edit3, items, caption, saveName;
    std::vector<std::string> panels;
    friend bool operator==(const EditorState&, const EditorState&) = default;
};

inline EditorState Snapshot() {
    EditorState s;
    s.loaded = LOADED;
    s.width = WIDTH;
    s.height = HEIGHT;
    if (LOADED) s.buf = BufBytes();
    s.view = ViewBytes();
    s.viewSize = Form1->Image1->size();
    s.rows = TableRows();
    s.row = Form2->Table().Row();
    s.density = Form2->TrackBar1->Position();
    s.background = Form2->TrackBar2->Position();
    s.quality = Form2->TrackBar3->Position();
    s.edit1 = Form2->Edit1->Text().ToUtf8();
    s.edit2 = Form2->Edit2->Text().ToUtf8();
    s.edit3 = Form2->Edit3->Text().ToUtf8();
    s.items = Form2->StatusBar1->PanelText(0).ToUtf8();
    s.caption = Form1->windowTitle().toStdString();
    s.saveName = Form1->SavePictureDialog1->FileName.ToUtf8();
    for (int i = 0; i < 5; ++i)
        s.panels.push_back(Form1->StatusBar1->PanelText(i).ToUtf8());
    return s;
}

// Leaves the box as the user leaves it: text typed, then the focus moves on within the dialog.
inline void TypeIntoBox(TEdit* box, const char* text) {
    box->SetText(UnicodeString::FromUtf8(text));
    FireEvent(box->OnExit, box);
}

class EditorWindows : public WindowProgram<CreateEditorWindows> {
protected:
    // Names the file as the dialog would and runs the loader (as its menu item, so that an
    // exception goes to the display).
    void Load(const std::string& path) {
        Form1->OpenPictureDialog1->FileName = UnicodeString::FromUtf8(path);
        Form1->N4->Click();
    }

    // The table's rows from row 1, each as its five cells.
    static RowTexts Rows() { return TableRows(); }

    // Writes rows into the table as the mouse would leave them, after the rows already there.
    static void AddRows(const std::vector<std::vector<int>>& rows) {
        TStringGridModel& grid = Form2->Table();
        for (const std::vector<int>& row : rows) {
            int r = grid.RowCount() - 1;
            if (!grid.Cell(0, r).IsEmpty()) {
                grid.SetRowCount(r + 2);
                ++r;
            }
            for (int c = 0; c < 5; ++c)
                grid.SetCell(c, r, UnicodeString::FromInt(row[static_cast<std::size_t>(c)]));
        }
    }

    static std::string Panel(int index) { return Form1->StatusBar1->PanelText(index).ToUtf8(); }
    static std::string Caption() { return Form1->windowTitle().toStdString(); }

    TempFolder files;
};

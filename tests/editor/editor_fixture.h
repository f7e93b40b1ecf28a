#pragma once
// The editor as its main builds it, driven by a test (see WindowProgram), with helpers to open
// files through the loader and to read the table and the view.

#include <string>
#include <vector>

#include "editor/about.h"
#include "editor/editor_windows.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_program.h"

class EditorWindows : public WindowProgram<CreateEditorWindows> {
protected:
    // Names the file as the dialog would and runs the loader (as its menu item, so that an
    // exception goes to the display).
    void Load(const std::string& path) {
        Form1->OpenPictureDialog1->FileName = UnicodeString::FromUtf8(path);
        Form1->N4->Click();
    }

    // The table's rows from row 1, each as its five cells.
    static std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        const TStringGridModel& grid = Form2->Table();
        for (int r = 1; r < grid.RowCount(); ++r) {
            std::vector<std::string> cells;
            for (int c = 0; c < 5; ++c)
                cells.push_back(grid.Cell(c, r).ToUtf8());
            rows.push_back(cells);
        }
        return rows;
    }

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

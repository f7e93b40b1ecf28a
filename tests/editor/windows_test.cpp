// The editor driven as a person would: start, open pictures and ZKR files, zoom, switch view
// modes, use the parameters dialog, save, and the failures that must lose nothing.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "common/picture_helpers.h"
#include "common/zoom.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/opened_address.h"
#include "tests/support/picture_files.h"
#include "zkr/zkr_file.h"

namespace {

void WriteJpeg(const std::string& path, const TBitmap& picture, int quality = 95) {
    JpegOptions options;
    options.quality = quality;
    options.lumaH = options.lumaV = 1;
    WriteFileBytes(path, EncodeJpeg(picture, options));
}

} // namespace

TEST_F(EditorWindows, StartsWithItsLayoutMenusAndHiddenDialogs) {
    EXPECT_EQ(Caption(), "Orvik \"Palvex\"");
    EXPECT_EQ(Form1->ClientWidth(), 770);
    EXPECT_EQ(Form1->ClientHeight(), 532);
    EXPECT_EQ(Form1->ScrollBox1->geometry(), QRect(0, 0, 767, 512));
    EXPECT_EQ(Form1->Image1->size(),
              QSize(Form1->ScrollBox1->ClientWidth(), Form1->ScrollBox1->ClientHeight()));
    EXPECT_FALSE(Form1->Shape1->Visible());
    EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 513, 770, 19));
    EXPECT_EQ(Form1->StatusBar1->PanelCount(), 5);
    EXPECT_FALSE(LOADED);

    std::vector<std::string> menus;
    for (QAction* menu : Form1->MainMenu1->Bar()->actions())
        menus.push_back(menu->text().toStdString());
    EXPECT_EQ(menus, (std::vector<std::string>{"File", "View", "Mode", "Dialogs", "Help"}));
    std::vector<std::string> zoom;
    for (TMenuItem* item : Form1->ZoomItems())
        zoom.push_back(item->Caption().ToUtf8() + (item->Checked() ? "*" : ""));
    EXPECT_EQ(zoom,
              (std::vector<std::string>{"5%", "10%", "20%", "25%", "33%", "50%", "67%", "75%", "100%", "150%",
                                        "200%", "300%", "Fit to width", "Fit to height", "Fit to window*"}));
    std::vector<std::string> modes;
    for (TMenuItem* item : Form1->ModeItems())
        modes.push_back(item->Caption().ToUtf8() + (item->Checked() ? "*" : "") + " " +
                        item->shortcut().toString().toStdString());
    EXPECT_EQ(modes, (std::vector<std::string>{"Source F5", "Source and rectangles* F6", "Rectangles F7",
                                               "Result F8"}));
    EXPECT_EQ(Form1->OpenPictureDialog1->Filter.ToUtf8(), UnicodeString(kEditorOpenFilter).ToUtf8());
    EXPECT_EQ(Form1->SavePictureDialog1->Filter.ToUtf8(), "Palvex (*.zkr)|*.zkr");

    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(Form2->windowTitle().toStdString(), "Parameters");
    EXPECT_EQ(Form2->ClientWidth(), 252);
    EXPECT_EQ(Form2->ClientHeight(), 441);
    EXPECT_EQ(Rows(), (RowTexts{{"", "", "", "", ""}}));
    std::vector<std::string> header;
    for (int c = 0; c < 5; ++c)
        header.push_back(Form2->Table().Cell(c, 0).ToUtf8());
    EXPECT_EQ(header, (std::vector<std::string>{"X", "Y", "Width", "Height", "Density"}));
    EXPECT_EQ(Form2->TrackBar1->Position(), 100);
    EXPECT_EQ(Form2->TrackBar2->Position(), 90);
    EXPECT_EQ(Form2->TrackBar3->Position(), 90);
    EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), "100");
    EXPECT_EQ(Form2->Edit2->Text().ToUtf8(), "90");
    EXPECT_EQ(Form2->Edit3->Text().ToUtf8(), "90");
    EXPECT_EQ(Form2->StringGrid1->geometry(), QRect(3, 3, 233, 342));
    EXPECT_EQ(Form2->Edit1->geometry(), QRect(185, 355, 50, 21));

    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->windowTitle().toStdString(), "About");
    EXPECT_EQ(AboutBox->ProductName->text().toStdString(), "Orvik \"Palvex\"");
    EXPECT_EQ(AboutBox->Version->text().toStdString(), "Version 1.0");
}

TEST_F(EditorWindows, CommandsShowTheDialogOpenThePagesAndExitWithoutAQuestion) {
    Form1->Showareas1->Click();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(OpenedAddress([] { Form1->Context1->Click(); }),
              QUrl(QStringLiteral("https://orvik.example/help/Palvex/")));
    const QUrl update = OpenedAddress([] { FireEvent(AboutBox->Comments->OnClick, AboutBox->Comments); });
    EXPECT_EQ(update.path().toStdString(), "/products_update.php");
    EXPECT_EQ(update.query().toStdString(), "PRODUCT_NAME=Orvik_Palvex&VERSION=1.0");
    EXPECT_EQ(update.host().toStdString(), "orvik.example");

    // The about box blocks until OK.
    QTimer::singleShot(0, [] { AboutBox->OKButton->Click(); });
    Form1->About1->Click();
    EXPECT_FALSE(AboutBox->isVisible());

    AddRows({{1, 2, 3, 4, 50}});
    Form1->Exit1->Click();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(notes.empty());
}

// The editor speaks English, and so do the texts Qt itself supplies: its open dialog is titled
// Qt's own "Open", whatever the user's locale.
TEST_F(EditorWindows, QtsOwnTextsAreEnglishLikeTheEditors) {
    QString title;
    OnNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    Form1->Open1->Click();
    EXPECT_EQ(title.toStdString(), "Open");
}

TEST_F(EditorWindows, BeforeTheFirstLoadZoomModesAndSaveDoNothingButSay) {
    Form1->N1001->Click();
    Form1->Rectangles1->Click();
    EXPECT_TRUE(Form1->N1001->Checked());
    EXPECT_TRUE(ViewBytes().empty());
    Form1->Save1->Click();
    EXPECT_EQ(notes, (std::vector<UnicodeString>{u"Nothing to save!"}));
    // Resizing only fits the picture control to the box.
    Form1->show();
    Form1->SetClientSize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->ScrollBox1->size(), QSize(697, 480));
    EXPECT_LE(Form1->Image1->width(), Form1->ScrollBox1->ClientWidth());
    EXPECT_LE(Form1->Image1->height(), Form1->ScrollBox1->ClientHeight());
}

TEST_F(EditorWindows, APictureOpensByItsExtensionInAnyCaseAndOtherNamesOnlyHideTheSelection) {
    const TBitmap picture = MakePhotoLike(64, 48);
    WriteJpeg(files.at("photo.JpEg"), picture);
    Form1->show(); // as the program shows it before its message loop runs
    for (const char* name : {"photo.tif", "photo", "photo.ZKR.bak"})
        WriteJpeg(files.at(name), picture);

    Load(files.at("photo.JpEg"));
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    EXPECT_TRUE(LOADED);
    EXPECT_EQ(WIDTH, 64);
    EXPECT_EQ(HEIGHT, 48);
    EXPECT_EQ(Panel(0), "Size: 64x48");
    EXPECT_EQ(Panel(1), "Colors: " + std::to_string(countColors(BUF->ScanLine(0), 64, 48)));
    EXPECT_EQ(Caption(), "Orvik Palvex - " + files.at("photo.JpEg"));
    // The dialog opens as the main window's own, which keeps the focus for its keys.
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->parentWidget(), Form1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Form1);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0).ToUtf8(), "Items: 0");
    // The view shows the source as decoded, whatever the mode, until the first render.
    EXPECT_EQ(ViewBytes(), BufBytes());
    const ZoomSize fit = ZoomedSize(ZoomItem::FitWindow, 64, 48, 767, 512);
    EXPECT_EQ(Form1->Image1->size(), QSize(fit.width, fit.height));
    EXPECT_EQ(Panel(3), "Scale:" + std::to_string(fit.width * 100 / 64) + "%");

    for (const char* name : {"photo.tif", "photo", "photo.ZKR.bak"}) {
        SCOPED_TRACE(name);
        Form1->Shape1->Show();
        const EditorState before = Snapshot();
        Load(files.at(name));
        EXPECT_FALSE(Form1->Shape1->Visible());
        EXPECT_TRUE(Snapshot() == before);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorWindows, EachModeDrawsTheSourceTheRectanglesOrBoth) {
    WriteBmp(files.at("flat.bmp"), FlatPicture(20, 10, 0xC8C8C8)); // every byte 200
    Load(files.at("flat.bmp"));
    AddRows({{2, 3, 4, 5, 100}, {30, 0, 5, 5, 50}}); // the second lies outside the picture
    ASSERT_EQ(Form2->TrackBar2->Position(), 90);
    auto byteAt = [](int x, int y) { return Form1->Image1->Bitmap().ScanLine(y)[3 * x]; };

    Form1->Rectangles1->Click();
    EXPECT_EQ(byteAt(0, 0), 25); // background 90
    EXPECT_EQ(byteAt(2, 3), 0);  // density 100
    EXPECT_EQ(byteAt(5, 7), 0);
    EXPECT_EQ(byteAt(6, 7), 25); // right edge excluded

    Form1->Sourcerectangles1->Click();
    EXPECT_EQ(byteAt(0, 0), 112);
    EXPECT_EQ(byteAt(3, 4), 100);

    // "Result", and no Mode item checked, keep what was drawn.
    Form1->Result1->Click();
    EXPECT_EQ(byteAt(3, 4), 100);
    Form1->Result1->Click();
    for (TMenuItem* item : Form1->ModeItems())
        EXPECT_FALSE(item->Checked());
    Form1->N7Click(Form1);
    EXPECT_EQ(byteAt(3, 4), 100);

    Form1->Source1->Click();
    EXPECT_EQ(ViewBytes(), BufBytes());
    // F6 is the shortcut of "Source and rectangles".
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F6);
    EXPECT_TRUE(Form1->Sourcerectangles1->Checked());
    EXPECT_EQ(byteAt(3, 4), 100);
}

TEST_F(EditorWindows, ZoomFollowsTheViewItemsAndTheWindowAndHidesTheSelection) {
    WriteBmp(files.at("a.bmp"), FlatPicture(1000, 800, 0x406080));
    WriteBmp(files.at("b.bmp"), FlatPicture(333, 10, 0x406080));
    Load(files.at("a.bmp"));
    struct Case {
        TMenuItem* item;
        QSize size;
        const char* scale;
    };
    const Case cases[] = {{Form1->Fittowindow1, {635, 508}, "Scale:63%"},
                          {Form1->Fittowidth1, {745, 596}, "Scale:74%"},
                          {Form1->Fittoheight1, {635, 508}, "Scale:63%"},
                          {Form1->N51, {50, 40}, "Scale:5%"},
                          {Form1->N3001, {3000, 2400}, "Scale:300%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Form1->Shape1->Show();
        c.item->Click();
        EXPECT_EQ(Form1->Image1->size(), c.size);
        EXPECT_EQ(Panel(3), c.scale);
        EXPECT_FALSE(Form1->Shape1->Visible());
    }
    // Choosing the checked item again unchecks it: the picture keeps its size.
    Form1->N3001->Click();
    EXPECT_EQ(Form1->Image1->size(), QSize(3000, 2400));

    Load(files.at("b.bmp"));
    Form1->N671->Click();
    EXPECT_EQ(Form1->Image1->width(), 222);
    EXPECT_EQ(Panel(3), "Scale:66%");

    // A window resize fits again.
    Load(files.at("a.bmp"));
    Form1->Fittowindow1->Click();
    Form1->show();
    Form1->SetClientSize(600, 400);
    QCoreApplication::processEvents();
    const ZoomSize fit = ZoomedSize(ZoomItem::FitWindow, 1000, 800, 597, 380);
    EXPECT_EQ(Form1->Image1->size(), QSize(fit.width, fit.height));
}

TEST_F(EditorWindows, ASavedFileOpensWithTheSameTableBackgroundAndPicture) {
    const TBitmap picture = MakePhotoLike(96, 64, 3);
    WriteBmp(files.at("photo.bmp"), picture);
    Load(files.at("photo.bmp"));
    // Every pixel at level 100 (background and rectangles), so only the JPEG loss remains.
    Form2->TrackBar2->SetPosition(100);
    AddRows({{0, 0, 40, 30, 100}, {50, 10, 20, 20, 100}});
    Form2->TrackBar3->SetPosition(95);
    Form1->SavePictureDialog1->FileName = UnicodeString::FromUtf8(files.at("saved.ZKR"));
    Form1->Save1->Click();
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    EXPECT_EQ(Caption(), "Orvik Palvex - " + files.at("saved.ZKR"));
    const std::vector<std::uint8_t> saved = BufBytes();

    // Another picture and other settings in between.
    WriteBmp(files.at("other.bmp"), FlatPicture(5, 5, 0));
    Load(files.at("other.bmp"));
    Form2->TrackBar2->SetPosition(40);
    EXPECT_EQ(Rows(), (RowTexts{{"", "", "", "", ""}}));

    Load(files.at("saved.ZKR"));
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    EXPECT_EQ(Rows(), (RowTexts{{"0", "0", "40", "30", "100"}, {"50", "10", "20", "20", "100"}}));
    EXPECT_EQ(Form2->TrackBar2->Position(), 100);
    EXPECT_EQ(Form2->Edit2->Text().ToUtf8(), "100");
    EXPECT_EQ(Form2->TrackBar3->Position(), 95); // the JPEG quality is not stored
    EXPECT_EQ(Caption(), "Orvik \"Palvex\" - " + files.at("saved.ZKR"));
    EXPECT_EQ(Panel(0), "Size: 96x64");
    EXPECT_EQ(Form1->SavePictureDialog1->FileName.ToUtf8(), files.at("saved.ZKR"));
    // JPEG at quality 95 of a photo-like picture: each byte within 24, on average within 3.
    const TBitmap back = BitmapFromBgr(96, 64, BufBytes());
    const TBitmap before = BitmapFromBgr(96, 64, saved);
    EXPECT_LE(MaxChannelDifference(back, before), 24);
    EXPECT_LE(MeanChannelDifference(back, before), 3.0);
    EXPECT_EQ(ViewBytes(), BufBytes());
}

TEST_F(EditorWindows, SaveAsksForANameOnceAndEndsItInZkr) {
    WriteBmp(files.at("p.bmp"), MakePhotoLike(16, 16));
    Load(files.at("p.bmp"));
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {{"pic", "pic.zkr"},
                          {"pic.ZKR", "pic.ZKR"},
                          {"pic.Zkr", "pic.Zkr"},
                          {"pic.zkr.bak", "pic.zkr.bak.zkr"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Form1->SavePictureDialog1->FileName = UnicodeString();
        QStringList filters;
        AnswerFileDialog(QString::fromStdString(files.at(c.typed)), &filters);
        Form1->Save1->Click();
        EXPECT_EQ(filters, QStringList{QStringLiteral("Palvex (*.zkr)")});
        EXPECT_EQ(Form1->SavePictureDialog1->FileName.ToUtf8(), files.at(c.written));
        EXPECT_TRUE(std::filesystem::exists(files.at(c.written)));
        EXPECT_EQ(Caption(), "Orvik Palvex - " + files.at(c.written));
    }
    // A second save writes to the same file without asking (a dialog would block here).
    std::filesystem::remove(files.at("pic.zkr.bak.zkr"));
    Form1->Save1->Click();
    EXPECT_TRUE(std::filesystem::exists(files.at("pic.zkr.bak.zkr")));

    // Save as, cancelled, changes nothing; a picture opened later keeps the save name.
    QStringList filters;
    AnswerFileDialog(QString(), &filters);
    Form1->Saveas1->Click();
    EXPECT_EQ(Form1->SavePictureDialog1->FileName.ToUtf8(), files.at("pic.zkr.bak.zkr"));
    Load(files.at("p.bmp"));
    EXPECT_EQ(Form1->SavePictureDialog1->FileName.ToUtf8(), files.at("pic.zkr.bak.zkr"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditorWindows, ASaveThatFailsKeepsTheFileThatWasThere) {
    WriteBmp(files.at("p.bmp"), MakePhotoLike(16, 16));
    Load(files.at("p.bmp"));
    files.file("old.zkr", "earlier work");
    files.folder("folder.zkr");

    // A target that is a folder.
    Form1->SavePictureDialog1->FileName = files.uat("folder.zkr");
    Form1->Save1->Click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(files.at("folder.zkr")));

    // A picture the writer refuses: a density no level has, as a file from elsewhere brings.
    AddRows({{0, 0, 4, 4, 150}});
    Form1->SavePictureDialog1->FileName = files.uat("old.zkr");
    Form1->Save1->Click();
    EXPECT_EQ(messages.size(), 2u);
    const std::string old = "earlier work";
    EXPECT_EQ(ReadFileBytes(files.at("old.zkr")), std::vector<std::uint8_t>(old.begin(), old.end()));

    // A folder the user may not write to (root may write anywhere, so only as another user).
    if (geteuid() != 0) {
        files.folder("locked");
        files.file("locked/kept.zkr", "earlier work");
        chmod(files.at("locked").c_str(), 0500);
        Form2->Table().SetCell(4, 1, u"100");
        Form1->SavePictureDialog1->FileName = files.uat("locked/kept.zkr");
        Form1->Save1->Click();
        EXPECT_EQ(messages.size(), 3u);
        EXPECT_EQ(ReadFileBytes(files.at("locked/kept.zkr")),
                  std::vector<std::uint8_t>(old.begin(), old.end()));
        chmod(files.at("locked").c_str(), 0700);
    }
    // Nothing else is left in the folders.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(files.path()))
        names.push_back(std::filesystem::relative(entry.path(), files.path()).string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"folder.zkr", "old.zkr", "p.bmp"};
    if (geteuid() != 0) expected = {"folder.zkr", "locked", "locked/kept.zkr", "old.zkr", "p.bmp"};
    EXPECT_EQ(names, expected);
}

TEST_F(EditorWindows, AFailedOpenChangesNothingButTheSelection) {
    WriteBmp(files.at("good.bmp"), MakePhotoLike(30, 20));
    // A ZKR file cut inside its records, one cut inside its mosaic, one with a record count of 0,
    // a picture that does not decode, and a file that is not there.
    WriteBmp(files.at("other.bmp"), MakePhotoLike(40, 24, 9));
    Load(files.at("other.bmp"));
    Form1->SavePictureDialog1->FileName = files.uat("whole.zkr");
    Form1->Save1->Click();
    const std::vector<std::uint8_t> whole = ReadFileBytes(files.at("whole.zkr"));
    WriteFileBytes(files.at("records.zkr"), {whole.begin(), whole.begin() + 30});
    WriteFileBytes(files.at("mosaic.zkr"), {whole.begin(), whole.end() - 100});
    std::vector<std::uint8_t> noRecords = whole;
    noRecords[12] = 0;
    WriteFileBytes(files.at("count.zkr"), noRecords);
    files.file("broken.jpg", "\xFF\xD8\xFF\xE0 not a picture");

    Load(files.at("good.bmp"));
    AddRows({{1, 2, 3, 4, 70}, {5, 6, 7, 8, 20}});
    Form2->TrackBar2->SetPosition(60);
    Form1->N501->Click();
    Form1->SavePictureDialog1->FileName = files.uat("target.zkr");
    const EditorState before = Snapshot();
    const char* names[] = {"records.zkr", "mosaic.zkr",  "count.zkr",
                           "broken.jpg",  "missing.png", "missing.zkr"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        messages.clear();
        Form1->Shape1->Show();
        Load(files.at(name));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].ToUtf8().find(name), std::string::npos) << messages[0].ToUtf8();
        EXPECT_FALSE(Form1->Shape1->Visible());
        EXPECT_TRUE(Snapshot() == before);
    }
}

TEST_F(EditorWindows, TheDialogsSlidersBoxesAndTableKeepEachOtherInStep) {
    // Before the first load the density and background sliders leave their boxes alone; the
    // JPEG-quality slider always updates its box; leaving the density box writes the current row.
    Form2->TrackBar1->SetPosition(40);
    Form2->TrackBar2->SetPosition(30);
    Form2->TrackBar3->SetPosition(20);
    EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), "100");
    EXPECT_EQ(Form2->Edit2->Text().ToUtf8(), "90");
    EXPECT_EQ(Form2->Edit3->Text().ToUtf8(), "20");
    TypeIntoBox(Form2->Edit1, "55");
    EXPECT_EQ(Rows(), (RowTexts{{"", "", "", "", "55"}}));

    WriteBmp(files.at("p.bmp"), FlatPicture(1000, 800, 0x808080));
    Load(files.at("p.bmp"));
    // Boxes: a number out of range is clamped, anything else is 90.
    struct Case {
        const char* typed;
        int value;
    };
    const Case cases[] = {{"letters", 90}, {"", 90}, {"0", 1}, {"-5", 1}, {"250", 100}, {"42", 42}};
    AddRows({{10, 10, 5, 5, 100}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeIntoBox(Form2->Edit1, c.typed);
        EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), std::to_string(c.value));
        EXPECT_EQ(Form2->TrackBar1->Position(), c.value);
        EXPECT_EQ(Rows().back()[4], std::to_string(c.value));
        TypeIntoBox(Form2->Edit3, c.typed);
        EXPECT_EQ(Form2->TrackBar3->Position(), c.value);
        EXPECT_EQ(Form2->Edit3->Text().ToUtf8(), std::to_string(c.value));
    }
    // Once loaded, the density slider writes the current row and its box.
    Form2->TrackBar1->SetPosition(33);
    EXPECT_EQ(Rows().back()[4], "33");
    EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), "33");
    Form2->TrackBar2->SetPosition(77);
    EXPECT_EQ(Form2->Edit2->Text().ToUtf8(), "77");

    // Selecting a row moves its density (0 counts as 1) to the slider without writing the row
    // that was current, and places the overlay on it: 1000 x 800 shown at 500 x 400, scrolled
    // to 40, 0.
    Form2->Table().SetCell(0, 1, u"");
    Form2->Table().SetRowCount(2);
    AddRows({{100, 20, 10, 7, 0}, {300, 200, 50, 40, 80}});
    Form1->N501->Click();
    Form1->show();
    Form1->SetClientSize(300, 300); // small enough to scroll
    QCoreApplication::processEvents();
    ASSERT_EQ(Form1->Image1->size(), QSize(500, 400));
    Form1->ScrollBox1->SetHorzPosition(40);
    Form2->Table().SetRow(2);
    Form2->Table().SetRow(1);
    EXPECT_EQ(Form2->TrackBar1->Position(), 1);
    EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), "1");
    EXPECT_EQ(Rows()[0][4], "0");
    EXPECT_EQ(Rows()[1][4], "80");
    EXPECT_TRUE(Form1->Shape1->Visible());
    EXPECT_EQ(Form1->Shape1->Left(), 10);
    EXPECT_EQ(Form1->Shape1->Top(), 10);
    EXPECT_EQ(Form1->Shape1->Width(), 5);
    EXPECT_EQ(Form1->Shape1->Height(), 3);
}

TEST_F(EditorWindows, DeleteAndClearTable) {
    WriteBmp(files.at("p.bmp"), FlatPicture(100, 80, 0x808080));
    Load(files.at("p.bmp"));
    Form1->N1001->Click();
    AddRows({{1, 1, 5, 5, 10}, {2, 2, 5, 5, 20}, {3, 3, 5, 5, 30}});
    TStringGridModel& grid = Form2->Table();

    // The middle row: the next one moves up under the same index; overlay hidden, slider kept.
    grid.SetRow(2);
    ASSERT_EQ(Form2->TrackBar1->Position(), 20);
    Form2->Delete1->Click();
    EXPECT_EQ(Rows(), (RowTexts{{"1", "1", "5", "5", "10"}, {"3", "3", "5", "5", "30"}}));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_FALSE(Form1->Shape1->Visible());
    EXPECT_EQ(Form2->TrackBar1->Position(), 20);
    EXPECT_EQ(Form2->StatusBar1->PanelText(0).ToUtf8(), "Items: 2");

    // The last row: the one before becomes current, with the overlay and its density.
    Form2->Delete1->Click();
    EXPECT_EQ(Rows(), (RowTexts{{"1", "1", "5", "5", "10"}}));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(Form1->Shape1->Visible());
    EXPECT_EQ(Form1->Shape1->Left(), 1);
    EXPECT_EQ(Form2->TrackBar1->Position(), 10);
    EXPECT_EQ(Form2->Edit1->Text().ToUtf8(), "10");

    // The only row is emptied.
    Form2->Delete1->Click();
    EXPECT_EQ(Rows(), (RowTexts{{"", "", "", "", ""}}));
    EXPECT_EQ(Form2->StatusBar1->PanelText(0).ToUtf8(), "Items: 0");
    EXPECT_FALSE(Form1->Shape1->Visible());

    // Clear table with a lower row current: row 1 is selected first, while it holds its row.
    AddRows({{1, 1, 5, 5, 10}, {2, 2, 5, 5, 20}, {3, 3, 5, 5, 30}});
    grid.SetRow(3);
    Form2->Cleartable1->Click();
    EXPECT_EQ(Rows(), (RowTexts{{"", "", "", "", ""}}));
    EXPECT_EQ(Form2->TrackBar1->Position(), 10);
    EXPECT_FALSE(Form1->Shape1->Visible());
    EXPECT_EQ(Form2->StatusBar1->PanelText(0).ToUtf8(), "Items: 0");
}

TEST_F(EditorWindows, AWidePictureAtThreeHundredPercentPlacesTheOverlayWithoutOverflow) {
    WriteBmp(files.at("wide.bmp"), FlatPicture(40000, 2, 0x808080));
    Load(files.at("wide.bmp"));
    Form1->N3001->Click();
    EXPECT_EQ(Form1->Image1->width(), 120000);
    EXPECT_EQ(Panel(3), "Scale:300%");
    AddRows({{39000, 0, 100, 1, 50}, {1, 0, 1, 1, 50}});
    Form2->Table().SetRow(2);
    Form2->Table().SetRow(1);
    EXPECT_EQ(Form1->Shape1->Left(), 117000 - Form1->ScrollBox1->HorzPosition());
    EXPECT_EQ(Form1->Shape1->Width(), 300);
}

TEST_F(EditorWindows, PixelsNoStoredBlockCoversOpenBlack) {
    // A 5 x 5 picture at background 10 keeps no block at all (its sides scale to 0).
    WriteBmp(files.at("tiny.bmp"), FlatPicture(5, 5, 0xFFFFFF));
    Load(files.at("tiny.bmp"));
    Form2->TrackBar2->SetPosition(10);
    Form1->SavePictureDialog1->FileName = files.uat("tiny.zkr");
    Form1->Save1->Click();
    Load(files.at("tiny.zkr"));
    ASSERT_TRUE(messages.empty()) << messages[0].ToUtf8();
    EXPECT_EQ(BufBytes(), std::vector<std::uint8_t>(75, 0));
}

TEST_F(EditorWindows, GrabsOfTheWindowsForALook) {
    const char* dir = std::getenv("ORVIK_GRAB_DIR");
    if (!dir) GTEST_SKIP() << "set ORVIK_GRAB_DIR to look at the windows";
    WriteJpeg(files.at("photo.jpg"), MakePhotoLike(900, 600, 5));
    Form1->show();
    Load(files.at("photo.jpg"));
    AddRows({{50, 50, 200, 150, 100}, {400, 100, 250, 300, 50}, {600, 350, 200, 200, 20}});
    Form2->Showstatus1Click(Form2);
    Form1->N7Click(Form1);
    Form2->Table().SetRow(2);
    QTest::qWait(200);
    Form1->grab().save(QString::fromUtf8(dir) + QStringLiteral("/orvik_palvex_main.png"));
    Form2->grab().save(QString::fromUtf8(dir) + QStringLiteral("/orvik_palvex_parameters.png"));
    AboutBox->show();
    QTest::qWait(50);
    AboutBox->grab().save(QString::fromUtf8(dir) + QStringLiteral("/orvik_palvex_about.png"));
    AboutBox->hide();
}

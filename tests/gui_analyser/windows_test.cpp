// The window analyser driven as a person would: pictures opened, Back and Next pressed, the
// picture window zoomed, the program closed.
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QtCharts/QXYSeries>
#include <QtTest/QTest>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "common/folder_listings.h"
#include "common/picture_helpers.h"
#include "common/zoom.h"
#include "console_analyser/measurement.h"
#include "console_analyser/neighbour_pass.h"
#include "gui_analyser/grades.h"
#include "gui_analyser/unit2.h"
#include "tests/gui_analyser/analyser_fixture.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/line_break_names.h"
#include "tests/support/opened_address.h"
#include "tests/support/picture_files.h"
#include "tests/support/thread_gate.h"

namespace {

std::vector<UnicodeString> Boxes() {
    std::vector<UnicodeString> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(Form1->ResultBox(i)->Text());
    return texts;
}

std::vector<UnicodeString> StatusTexts() {
    return {Form1->StatusBar1->PanelText(0), Form1->StatusBar1->PanelText(1),
            Form1->StatusBar1->PanelText(2)};
}

// Every series the display fills, main window's first, each beside its twin in a chart window.
struct SeriesPair {
    TChartSeries* main;
    TChartSeries* window;
};
std::vector<SeriesPair> DisplayedSeries() {
    std::vector<SeriesPair> pairs;
    for (int i = 0; i < 9; ++i)
        pairs.push_back({Form1->Chart1->Series(i), Form4->Chart1->Series(i)});
    for (int i = 0; i < 4; ++i)
        pairs.push_back({Form1->Chart2->Series(i), Form5->Chart1->Series(i)});
    for (int i = 0; i < 2; ++i)
        pairs.push_back({Form1->Chart3->Series(i), Form6->Chart1->Series(i)});
    return pairs;
}

int TotalPoints() {
    int total = 0;
    for (const SeriesPair& p : DisplayedSeries())
        total += p.main->Count() + p.window->Count();
    return total;
}

UnicodeString U(const std::string& utf8) {
    return UnicodeString::FromUtf8(utf8);
}

int Number(const UnicodeString& text) {
    return text.ToIntDef(-9999);
}

} // namespace

TEST_F(AnalyserWindows, MainWindowHasItsLayoutAndFollowsResizing) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Orvik Virelo Gui"));
    EXPECT_EQ(Form1->ClientWidth(), 1060);
    EXPECT_EQ(Form1->ClientHeight(), 661);
    EXPECT_EQ(Form1->Chart1->geometry(), QRect(3, 3, 524, 207));
    EXPECT_EQ(Form1->Chart2->geometry(), QRect(3, 216, 524, 207));
    EXPECT_EQ(Form1->Chart3->geometry(), QRect(3, 429, 524, 207));
    EXPECT_EQ(Form1->Image1->geometry(), QRect(533, 3, 524, 417));
    EXPECT_EQ(Form1->Panel1->geometry(), QRect(606, 425, 377, 209));
    EXPECT_EQ(Form1->Edit1->geometry(), QRect(104, 48, 73, 21));
    EXPECT_EQ(Form1->Edit8->geometry(), QRect(200, 129, 153, 21));
    EXPECT_EQ(Form1->BitBtn1->geometry(), QRect(62, 175, 115, 25));
    EXPECT_EQ(Form1->BitBtn2->text(), QStringLiteral("Далее"));
    EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 642, 1060, 19));
    EXPECT_EQ(Form1->StatusBar1->PanelCount(), 3);
    EXPECT_EQ(Form1->Chart1->SeriesCount(), 9);
    EXPECT_EQ(Form1->Chart2->SeriesCount(), 4);
    EXPECT_EQ(Form1->Chart3->SeriesCount(), 2);

    Form1->show();
    Form1->SetClientSize(1062, 664);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->Chart3->geometry(), QRect(3, 431, 525, 208));
    EXPECT_EQ(Form1->Image1->geometry(), QRect(534, 3, 525, 420));
    EXPECT_EQ(Form1->Panel1->pos(), QPoint(608, 428));
}

TEST_F(AnalyserWindows, TheMainWindowCarriesItsOwnIcon) {
    EXPECT_FALSE(Form1->windowIcon().isNull());
}

TEST_F(AnalyserWindows, OpeningAPictureShowsItsFiguresAsTheConsoleAnalyserMeasuresThem) {
    const TBitmap picture = MakePhotoLike(64, 48);
    const std::string path = pictures.at("photo.bmp");
    WriteBmp(path, picture);

    Load(U(path));
    // Handed over: the boxes and charts wait empty for the worker; the status bar is written.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(LOADED);
    EXPECT_EQ(WIDTH, 64);
    EXPECT_EQ(HEIGHT, 48);
    for (const UnicodeString& box : Boxes())
        EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(StatusTexts()[0], UnicodeString(u"Размеры: 64x48"));
    EXPECT_EQ(StatusTexts()[1], u"Кол-во цветов: " + UnicodeString::FromInt(countColors(BUF.get(), 64, 48)));
    EXPECT_EQ(StatusTexts()[2], U(path));
    ASSERT_TRUE(WaitForAnalysis());

    PhotoInfo console;
    measurePixels(BUF.get(), WIDTH, HEIGHT, console);
    const std::int64_t pixels = std::int64_t{WIDTH} * HEIGHT;
    const std::int64_t noiseSum = neighbourPass(BUF.get(), WIDTH, HEIGHT).noiseSum;
    const std::vector<UnicodeString> boxes = Boxes();
    EXPECT_EQ(Number(boxes[0]), console.brightness);
    EXPECT_EQ(Number(boxes[2]), console.contrast);
    EXPECT_EQ(Number(boxes[6]), console.sharpness);
    ASSERT_GT(console.contrast, 0);
    // The window divides by the pixel count first, the console analyser last.
    EXPECT_EQ(Number(boxes[4]), (noiseSum / pixels) * 40 / console.contrast);
    EXPECT_EQ(console.noise, noiseSum * 40 / console.contrast / pixels);
    EXPECT_EQ(boxes[1], BrightnessWord(console.brightness));
    EXPECT_EQ(boxes[3], ContrastWord(console.contrast));
    EXPECT_EQ(boxes[5], NoiseWord(Number(boxes[4])));
    EXPECT_EQ(boxes[7], SharpnessWord(console.sharpness));

    if (const char* dir = std::getenv("ORVIK_GRAB_DIR")) {
        // For a look at the windows: one picture each, never compared by the test.
        const std::pair<QWidget*, const char*> windows[] = {{Form1, "main"},        {Form3, "picture"},
                                                            {Form4, "differences"}, {Form5, "histogram"},
                                                            {Form6, "contrast"},    {AboutBox, "about"}};
        for (const auto& [window, name] : windows) {
            window->show();
            QTest::qWait(200); // the charts lay out their axes once shown
            window->grab().save(QString::fromUtf8(dir) + QStringLiteral("/orvik_virelo_gui_") +
                                QString::fromUtf8(name) + QStringLiteral(".png"));
        }
    }
}

TEST_F(AnalyserWindows, EverySeriesHoldsItsPointsAndTheChartWindowsShowTheSame) {
    WriteBmp(pictures.at("photo.bmp"), MakePhotoLike(40, 30, 7));
    Load(pictures.uat("photo.bmp"));
    ASSERT_TRUE(WaitForAnalysis());

    const std::vector<SeriesPair> pairs = DisplayedSeries();
    ASSERT_EQ(pairs.size(), 15u);
    for (std::size_t s = 0; s < pairs.size(); ++s) {
        SCOPED_TRACE(s);
        const int expected = s < 13 ? 256 : s == 13 ? 101 : 1;
        ASSERT_EQ(pairs[s].main->Count(), expected);
        ASSERT_EQ(pairs[s].window->Count(), expected);
        for (int i = 0; i < expected; ++i) {
            const TChartPoint& a = pairs[s].main->Point(i);
            const TChartPoint& b = pairs[s].window->Point(i);
            ASSERT_EQ(a.x, b.x);
            ASSERT_EQ(a.y, b.y);
            ASSERT_EQ(a.colour, b.colour);
        }
    }
    EXPECT_EQ(TotalPoints(), 6860);

    // Which table and colour each series shows.
    struct Source {
        const std::int32_t* table;
        TColor colour;
    };
    const Source sources[13] = {
        {minDiffHist[2], 0x0000FF},  {minDiffHist[1], 0x00FF00},  {minDiffHist[0], 0xFF0000},
        {maxDiffHist[2], 0x0000C0},  {maxDiffHist[1], 0x00C000},  {maxDiffHist[0], 0xC00000},
        {meanDiffHist[2], 0x000080}, {meanDiffHist[1], 0x008000}, {meanDiffHist[0], 0x800000},
        {lumHist, 0xFFFFFF},         {redHist, 0x0000FF},         {greenHist, 0x00FF00},
        {blueHist, 0xFF0000}};
    for (int s = 0; s < 13; ++s) {
        SCOPED_TRACE(s);
        for (int i = 0; i < 256; ++i) {
            const TChartPoint& p = pairs[static_cast<std::size_t>(s)].main->Point(i);
            ASSERT_EQ(p.x, i);
            ASSERT_EQ(p.y, sources[s].table[i]);
            ASSERT_EQ(p.colour, sources[s].colour);
        }
    }
    for (int l = 0; l <= 100; ++l)
        EXPECT_EQ(pairs[13].main->Point(l).y, contrastCurve[l]);
    EXPECT_EQ(pairs[13].main->Point(0).y, 0);
    const TChartPoint& mark = pairs[14].main->Point(0);
    EXPECT_EQ(mark.x, 80);
    EXPECT_EQ(mark.y, contrastCurve[80]);
    EXPECT_EQ(mark.colour, 0x00FF00u);

    // The charts draw the same points they hold.
    auto* drawn = qobject_cast<QXYSeries*>(Form1->Chart1->chart()->series().at(0));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->count(), 256);

    // The next load empties every series again before the worker fills them.
    Load(pictures.uat("photo.bmp"));
    EXPECT_EQ(TotalPoints(), 0);
    ASSERT_TRUE(WaitForAnalysis());
    EXPECT_EQ(TotalPoints(), 6860);
}

TEST_F(AnalyserWindows, FileOpenLoadsTheChosenPictureAndCancelChangesNothing) {
    WriteBmp(pictures.at("a.bmp"), FlatPicture(4, 3, 0x123456));
    QStringList filters;
    AnswerFileDialog(QString(), &filters);
    Form1->N2->Click();
    EXPECT_FALSE(LOADED);
    EXPECT_EQ(filters.size(), 6);
    EXPECT_EQ(filters.value(0), QStringLiteral("All (*.gif *.png *.jpg *.jpeg *.bmp)"));

    AnswerFileDialog(QString::fromStdString(pictures.at("a.bmp")), &filters);
    Form1->N2->Click();
    EXPECT_TRUE(LOADED);
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), UnicodeString(u"Размеры: 4x3"));
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), pictures.uat("a.bmp"));
    ASSERT_TRUE(WaitForAnalysis());
}

TEST_F(AnalyserWindows, BackAndNextStepThroughTheFolderWithWrapAround) {
    WriteBmp(pictures.at("a.bmp"), FlatPicture(3, 2, 0x102030));
    WriteBmp(pictures.at("b.bmp"), FlatPicture(5, 4, 0x405060));
    WriteBmp(pictures.at("c.bmp"), FlatPicture(7, 6, 0x708090));
    pictures.file("notes.txt", "not a picture");
    const std::vector<std::string> order =
        LinesOf(GetPicturesFromDirectory(pictures.upath(), ZkrFiles::LeftOut));
    ASSERT_EQ(order.size(), 3u);

    // Before the first load the buttons do nothing.
    Form1->BitBtn2->Click();
    EXPECT_FALSE(LOADED);
    EXPECT_TRUE(Form1->StatusBar1->PanelText(2).IsEmpty());

    Load(U(order[0]));
    ASSERT_TRUE(WaitForAnalysis());
    const int steps[] = {+1, +1, +1, -1, -1};
    const int expected[] = {1, 2, 0, 2, 1};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        (steps[k] > 0 ? Form1->BitBtn2 : Form1->BitBtn1)->Click();
        const std::string& want = order[static_cast<std::size_t>(expected[k])];
        EXPECT_EQ(Form1->OpenPictureDialog1->FileName, U(want));
        EXPECT_EQ(Form1->StatusBar1->PanelText(2), U(want));
        ASSERT_TRUE(WaitForAnalysis());
    }
    EXPECT_TRUE(messages.empty());
}

// A file name may hold a line feed or a carriage return. Back and Next still reach every picture
// of the folder once a round, in the folder's order, and never a file of the working folder named
// as the part of such a name after its line break.
TEST_F(AnalyserWindows, BackAndNextStepOntoNamesThatHoldLineBreaks) {
    const LineBreakNames names(pictures, ZkrFiles::LeftOut);
    ASSERT_EQ(names.List().size(), 4u);
    Load(names.Start());
    ASSERT_TRUE(WaitForAnalysis());
    for (const auto& [button, direction] : {std::pair{Form1->BitBtn2, 1}, std::pair{Form1->BitBtn1, -1}}) {
        SCOPED_TRACE(button->text().toStdString());
        for (int k = 1; k <= 8; ++k) {
            button->Click();
            const UnicodeString& expected = names.StepsFromStart(k * direction);
            EXPECT_EQ(Form1->OpenPictureDialog1->FileName, expected);
            EXPECT_EQ(Form1->StatusBar1->PanelText(2), expected);
            ASSERT_TRUE(WaitForAnalysis());
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(AnalyserWindows, ALoadWhileAnalysisRunsIsRefusedButTheFileNameMoves) {
    WriteBmp(pictures.at("a.bmp"), FlatPicture(3, 2, 0x102030));
    WriteBmp(pictures.at("b.bmp"), FlatPicture(5, 4, 0x405060));
    WriteBmp(pictures.at("c.bmp"), FlatPicture(7, 6, 0x708090));
    const std::vector<std::string> order =
        LinesOf(GetPicturesFromDirectory(pictures.upath(), ZkrFiles::LeftOut));
    ASSERT_EQ(order.size(), 3u);

    Load(U(order[0]));
    const QSize shown = Form1->Image1->Picture().size();
    // The worker cannot finish while this thread does not run the message loop.
    ASSERT_TRUE(SIGNAL.load());
    Form1->BitBtn2->Click();
    EXPECT_EQ(Form1->OpenPictureDialog1->FileName, U(order[1]));
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), U(order[0]));
    EXPECT_EQ(Form1->Image1->Picture().size(), shown);
    EXPECT_EQ(Form1->Edit1->Text(), UnicodeString());

    ASSERT_TRUE(WaitForAnalysis());
    EXPECT_FALSE(Form1->Edit1->Text().IsEmpty());
    // The picture in between is skipped.
    Form1->BitBtn2->Click();
    EXPECT_EQ(Form1->StatusBar1->PanelText(2), U(order[2]));
    ASSERT_TRUE(WaitForAnalysis());
}

TEST_F(AnalyserWindows, AFileThatCannotBeDecodedShowsAMessageAndChangesNothingElse) {
    WriteBmp(pictures.at("good.bmp"), MakePhotoLike(20, 10));
    pictures.file("broken.bmp", "BM this is not a bitmap");
    pictures.file("notes.txt", "text");
    Load(pictures.uat("good.bmp"));
    ASSERT_TRUE(WaitForAnalysis());
    const std::vector<UnicodeString> status = StatusTexts();
    const int points = TotalPoints();
    const QImage picture = Form1->Image1->Picture();

    Load(pictures.uat("broken.bmp"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].ToUtf8().find("broken.bmp"), std::string::npos) << messages[0].ToUtf8();
    for (const UnicodeString& box : Boxes())
        EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(StatusTexts(), status);
    EXPECT_EQ(TotalPoints(), points);
    EXPECT_EQ(Form1->Image1->Picture(), picture);
    EXPECT_EQ(WIDTH, 20);
    EXPECT_TRUE(LOADED);
    EXPECT_FALSE(SIGNAL.load());
    EXPECT_EQ(Form1->OpenPictureDialog1->FileName, pictures.uat("broken.bmp"));

    // Next steps on from the damaged file's place in the folder.
    Form1->BitBtn2->Click();
    EXPECT_TRUE(SIGNAL.load() || !Form1->Edit1->Text().IsEmpty());
    ASSERT_TRUE(WaitForAnalysis());

    // An unknown extension empties the boxes and nothing more, without a message.
    messages.clear();
    Load(pictures.uat("notes.txt"));
    EXPECT_TRUE(messages.empty());
    for (const UnicodeString& box : Boxes())
        EXPECT_TRUE(box.IsEmpty());
    EXPECT_EQ(StatusTexts()[0], UnicodeString(u"Размеры: 20x10"));
    EXPECT_FALSE(SIGNAL.load());
}

TEST_F(AnalyserWindows, APictureWithoutPixelsIsNeverHandedOver) {
    BmpRecipe empty;
    empty.width = 0;
    empty.height = 4;
    WriteFileBytes(pictures.at("empty.bmp"), EncodeBmp(empty));
    Load(pictures.uat("empty.bmp"));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(LOADED);
    EXPECT_FALSE(SIGNAL.load());
    EXPECT_TRUE(Form1->StatusBar1->PanelText(0).IsEmpty());
}

TEST_F(AnalyserWindows, ThePictureWindowZoomsOnceAPictureIsLoaded) {
    WriteBmp(pictures.at("wide.bmp"), FlatPicture(1000, 500, 0x336699));
    const QSize box = Form3->ScrollBox1->size();
    EXPECT_EQ(box, QSize(632, 379));
    // The first picture arrives while LOADED is still false: it keeps the size of the box.
    Load(pictures.uat("wide.bmp"));
    EXPECT_EQ(Form3->Image1->size(), QSize(628, 375));
    EXPECT_EQ(Form3->Image1->PictureWidth(), 1000);
    ASSERT_TRUE(WaitForAnalysis());

    Load(pictures.uat("wide.bmp"));
    const ZoomSize fit = ZoomedSize(ZoomItem::FitWindow, 1000, 500, box.width(), box.height());
    EXPECT_EQ(Form3->Image1->size(), QSize(fit.width, fit.height));
    ASSERT_TRUE(WaitForAnalysis());

    Form3->N331->Click();
    EXPECT_EQ(Form3->Image1->size(), QSize(333, 166));
    // Choosing the checked item again takes its check away; the picture keeps its size.
    Form3->N331->Click();
    for (TMenuItem* item : Form3->ZoomItems())
        EXPECT_FALSE(item->Checked());
    EXPECT_EQ(Form3->Image1->size(), QSize(333, 166));

    Form3->N2->Click(); // fit to width
    const ZoomSize width = ZoomedSize(ZoomItem::FitWidth, 1000, 500, box.width(), box.height());
    EXPECT_EQ(Form3->Image1->size(), QSize(width.width, width.height));

    // Resizing the window resizes the box and applies the zoom again.
    Form3->show();
    Form3->SetClientSize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form3->ScrollBox1->size(), QSize(697, 480));
    const ZoomSize wider = ZoomedSize(ZoomItem::FitWidth, 1000, 500, 697, 480);
    EXPECT_EQ(Form3->Image1->size(), QSize(wider.width, wider.height));
}

TEST_F(AnalyserWindows, BeforeALoadResizingThePictureWindowFillsTheBoxAndZoomOnlyMovesTheCheck) {
    Form3->show();
    Form3->SetClientSize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form3->ScrollBox1->size(), QSize(697, 480));
    EXPECT_EQ(Form3->Image1->size(), QSize(693, 476));
    Form3->N1001->Click();
    EXPECT_TRUE(Form3->N1001->Checked());
    EXPECT_FALSE(Form3->N4->Checked());
    EXPECT_EQ(Form3->Image1->size(), QSize(693, 476));
}

TEST_F(AnalyserWindows, ClicksOnThePictureAndChartsShowTheirWindowsOnceAPictureIsLoaded) {
    QTest::mouseClick(Form1->Image1, Qt::LeftButton);
    QTest::mouseClick(Form1->Chart1->viewport(), Qt::LeftButton);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_FALSE(Form4->isVisible());

    WriteBmp(pictures.at("a.bmp"), FlatPicture(8, 8, 0x808080));
    Load(pictures.uat("a.bmp"));
    QTest::mouseClick(Form1->Image1, Qt::LeftButton);
    QTest::mouseClick(Form1->Chart1->viewport(), Qt::LeftButton);
    QTest::mouseClick(Form1->Chart2->viewport(), Qt::LeftButton);
    QTest::mouseClick(Form1->Chart3->viewport(), Qt::LeftButton);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_TRUE(Form5->isVisible());
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_FALSE(Form7->isVisible());
    EXPECT_EQ(Form4->Chart1->size(), QSize(659, 391));
    ASSERT_TRUE(WaitForAnalysis());
}

TEST_F(AnalyserWindows, EveryWindowHasItsCaptionAndNothingMore) {
    const std::pair<QWidget*, QString> captions[] = {
        {Form1, QStringLiteral("Orvik Virelo Gui")}, {Form3, QStringLiteral("Изображение")},
        {Form4, QStringLiteral("График разностей")}, {Form5, QStringLiteral("Гистограмма изображения")},
        {Form6, QStringLiteral("Кривая контраста")}, {Form7, QStringLiteral("Orvik Tessim Gui - Browser")},
        {AboutBox, QStringLiteral("О программе")},
    };
    for (const auto& [window, caption] : captions)
        EXPECT_EQ(window->windowTitle(), caption);
    // A window system appends Qt's application display name, when one is set, to every caption
    // that does not already end in it: the program sets none.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(Application->Title(), UnicodeString(u"Orvik Virelo Gui"));
}

// Russian words only: Cyrillic letters, no Latin ones (marks such as "&" and ":" may stand).
bool IsRussian(const QString& text) {
    bool cyrillic = false;
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Latin) return false;
        if (c.script() == QChar::Script_Cyrillic) cyrillic = true;
    }
    return cyrillic;
}

// Qt's own parts of the program speak Russian too: the open dialog, and the box that shows a
// refused file (its title is the program's, its message the reason as it stands, its one button
// the "OK" of Qt's Russian translation).
TEST_F(AnalyserWindows, TheOpenDialogAndMessageBoxesSpeakRussian) {
    QStringList dialogTexts;
    OnNextDialog<QFileDialog>([&](QFileDialog* dialog) {
        dialogTexts << dialog->windowTitle();
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
            dialogTexts << (label ? label->text() : QString::fromLatin1(name));
        }
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : buttons->buttons())
                dialogTexts << button->text();
        }
        dialog->reject();
    });
    Form1->N2->Click();
    ASSERT_EQ(dialogTexts.size(), 6); // title, three labels, Open and Cancel
    EXPECT_EQ(dialogTexts.front().toStdString(), "Открыть");
    for (const QString& text : dialogTexts)
        EXPECT_TRUE(IsRussian(text)) << text.toStdString();

    pictures.file("broken.bmp", "BM this is not a bitmap");
    const ExceptionDisplay capture = SetExceptionDisplay(nullptr); // the real message box
    QString title;
    QString message;
    QStringList buttons;
    OnNextDialog<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        message = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        box->accept();
    });
    Load(pictures.uat("broken.bmp"));
    SetExceptionDisplay(capture);
    EXPECT_EQ(title, QStringLiteral("Orvik Virelo Gui"));
    EXPECT_TRUE(message.startsWith(QString::fromStdString(pictures.at("broken.bmp")) + QStringLiteral(": ")))
        << message.toStdString();
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
}

TEST_F(AnalyserWindows, TheAboutBoxIsModalAndClosesWithOk) {
    QTimer::singleShot(0, [] { AboutBox->OKButton->Click(); });
    Form1->N11->Click();
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->windowTitle(), QStringLiteral("О программе"));
}

TEST_F(AnalyserWindows, HelpOpensTheHelpPage) {
    EXPECT_EQ(OpenedAddress([] { Form1->N9->Click(); }),
              QUrl(QStringLiteral("https://orvik.example/help/Virelo/")));
    EXPECT_FALSE(LOADED);
}

TEST_F(AnalyserWindows, TheSettingsFileIsRewrittenAtExitWithTheValueReadAtStart) {
    settings.file("Orvik_Virelo.ini", "COLOR=1\nLANGUAGE=  de  \r\nlanguage=fr\n");
    Form1->Readini1Click(Form1);
    EXPECT_EQ(LANGUAGE, UnicodeString(u"  de  "));
    Form1->N4->Click(); // File/Exit
    EXPECT_TRUE(Application->Terminated());
    CloseProgram();
    QFile file(QString::fromStdString(settings.at("Orvik_Virelo.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("LANGUAGE=  de  \r\n"));
}

// How a person ends the program: "Файл" / "Выход", or the main window's close box (Alt+F4).
enum class CloseWay { FileExit, CloseBox };

void RequestClose(CloseWay way) {
    if (way == CloseWay::FileExit) {
        Form1->N4->Click();
    } else {
        Form1->close();
    }
}

// Takes the thread test hooks away when a test ends, however it ends.
struct ThreadHooksReset {
    ~ThreadHooksReset() { TThread::SetTestHooks({}); }
};

// Closing at each moment of a measurement's life ends the program (the worker stopped, every
// window gone) and writes the settings file. A measurement in progress is finished and shown
// first; no display reaches a window that is gone (the sanitizer builds would see it).
TEST_F(AnalyserWindows, ClosingAtAnyMomentOfAMeasurementEndsTheProgramAndWritesTheSettings) {
    WriteBmp(pictures.at("photo.bmp"), MakePhotoLike(300, 200));
    const std::string settingsFile = settings.at("Orvik_Virelo.ini");
    enum class Moment {
        BeforeALoad,
        WorkerAsleep,
        WorkerReachesItsDisplayWhileTheEndWaits,
        RightAfterTheDisplay
    };
    struct Case {
        Moment moment;
        CloseWay way;
        std::optional<bool> resultsShownAtExit; // unset: either, by the worker's timing
    };
    const Case cases[] = {
        {Moment::BeforeALoad, CloseWay::CloseBox, false},
        {Moment::WorkerAsleep, CloseWay::FileExit, std::nullopt},
        {Moment::WorkerReachesItsDisplayWhileTheEndWaits, CloseWay::FileExit, true},
        {Moment::WorkerReachesItsDisplayWhileTheEndWaits, CloseWay::CloseBox, true},
        {Moment::RightAfterTheDisplay, CloseWay::CloseBox, true},
    };
    HangWatchdog watchdog("closing the window analyser");
    ThreadHooksReset hooksReset;
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.moment) * 10 + static_cast<int>(c.way));
        if (!std::exchange(first, false)) StartProgram();
        std::filesystem::remove(settingsFile);
        Form1->Show();
        ThreadGate workerMeasured;
        ThreadGate endWaits;
        std::atomic<bool> gateTimedOut{false};
        if (c.moment == Moment::WorkerReachesItsDisplayWhileTheEndWaits) {
            // The worker asks for its display only once the end of the program already waits for it.
            TThread::SetTestHooks({.enteringSynchronize =
                                       [&] {
                                           workerMeasured.Open();
                                           if (!endWaits.WaitOpen()) gateTimedOut = true;
                                       },
                                   .waiting = [&] { endWaits.Open(); }});
        }
        if (c.moment != Moment::BeforeALoad) Load(pictures.uat("photo.bmp"));
        if (c.moment == Moment::WorkerReachesItsDisplayWhileTheEndWaits) {
            ASSERT_TRUE(workerMeasured.WaitOpen());
        }
        if (c.moment == Moment::RightAfterTheDisplay) {
            while (SIGNAL.load())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // What the windows show when the main window goes: a display after that would be too late.
        UnicodeString brightnessAtExit;
        const TNotifyEvent writeSettings = Form1->OnDestroy;
        Form1->OnDestroy = [&](TObject* sender) {
            brightnessAtExit = Form1->Edit1->Text();
            writeSettings(sender);
        };

        RequestClose(c.way);
        EXPECT_TRUE(Application->Terminated());
        CloseProgram();
        TThread::SetTestHooks({});
        EXPECT_FALSE(gateTimedOut);
        EXPECT_TRUE(std::filesystem::exists(settingsFile));
        if (c.resultsShownAtExit) {
            EXPECT_EQ(!brightnessAtExit.IsEmpty(), *c.resultsShownAtExit);
        }
    }
    EXPECT_TRUE(messages.empty());
}

// A run of measurements, each picture loaded as soon as the last results are shown, through the
// message loop as the program runs it. Each round closes at another moment of a cycle (the worker
// asleep, measuring, waiting for its display, the charts drawing) and must end and write the
// settings file.
TEST_F(AnalyserWindows, ClosingAtManyMomentsOfARunOfMeasurementsAlwaysEnds) {
    WriteBmp(pictures.at("photo.bmp"), MakePhotoLike(1200, 800));
    const std::string settingsFile = settings.at("Orvik_Virelo.ini");
    // Runs measurements until the results have been shown `shown` times, then closes the program
    // `closeAfter` milliseconds later; returns the milliseconds between the last two displays.
    const auto run = [this](int shown, int closeAfter, CloseWay way) {
        int displays = 0;
        QElapsedTimer sinceDisplay;
        qint64 cycle = 0;
        QTimer reload;
        reload.setInterval(2);
        QObject::connect(&reload, &QTimer::timeout, [&] {
            if (SIGNAL.load()) return;
            if (LOADED && ++displays == shown) {
                reload.stop();
                QTimer::singleShot(closeAfter, [way] { RequestClose(way); });
            }
            if (sinceDisplay.isValid()) cycle = sinceDisplay.restart();
            sinceDisplay.start();
            Load(pictures.uat("photo.bmp"));
        });
        reload.start();
        Application->Run();
        return cycle;
    };
    // One cycle from a display to the next: the worker's poll, the measurement and the display.
    const qint64 cycle = [&] {
        HangWatchdog watchdog("a run of two measurements, then closing");
        return run(2, 0, CloseWay::FileExit);
    }();
    // Moments over the whole cycle, then closer together over its last third, where the worker
    // wakes, measures and waits for its display.
    std::vector<qint64> moments;
    for (int k = 0; k < 16; ++k)
        moments.push_back(cycle * k / 16);
    for (int k = 0; k < 16; ++k)
        moments.push_back(cycle * 2 / 3 + cycle * k / 48);
    for (std::size_t round = 0; round < moments.size(); ++round) {
        SCOPED_TRACE(round);
        HangWatchdog watchdog("closing during a run of measurements, round " + std::to_string(round));
        StartProgram();
        std::filesystem::remove(settingsFile);
        run(1, static_cast<int>(moments[round]), round % 2 ? CloseWay::FileExit : CloseWay::CloseBox);
        EXPECT_TRUE(Application->Terminated());
        CloseProgram();
        EXPECT_TRUE(std::filesystem::exists(settingsFile));
    }
    EXPECT_TRUE(messages.empty());
}

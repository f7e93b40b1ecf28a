// The window analyser driven as a person would: pictures opened, Back and Next pressed, the
// picture window zoomed, the program closed.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QtCharts/QXYSeries>
#include <QtTest/QTest>

#include "common/folder_listings.h"
#include "common/picture_helpers.h"
#include "common/zoom.h"
#include "console_analyser/measurement.h"
#include "console_analyser/neighbour_pass.h"
#include "gui_analyser/grades.h"
#include "gui_analyser/unit2.h"
#include "tests/gui_analyser/analyser_fixture.h"
#include "tests/support/picture_files.h"
#include "tests/support/file_dialog_answer.h"
#include "tests/support/opened_address.h"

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

TEST_F(AnalyserWindows, ClosingWhileAnAnalysisRunsStopsTheWorkerFirst) {
    WriteBmp(pictures.at("photo.bmp"), MakePhotoLike(300, 200));
    Load(pictures.uat("photo.bmp"));
    ASSERT_TRUE(SIGNAL.load());
    CloseProgram(); // must neither hang nor let a display reach a destroyed window
    SUCCEED();
}

/*
 * Builds the main window and defines the globals it shares with the analysis thread and the other
 * windows. The constructor creates menus and controls, lowers LOADED and SIGNAL, starts the
 * analysis thread, then reads the language setting from the settings file in the executable's
 * folder. The same setting is written back when the window is destroyed. Clicking a chart or the
 * picture opens the matching window, but only once a picture is loaded. FormResize recomputes all
 * geometry from the client size and the panel's fixed size.
 */
#include "gui_analyser/unit1.h"

#include "console_analyser/settings_file.h"
#include "gui_analyser/about.h"
#include "gui_analyser/main_layout.h"
#include "gui_analyser/unit2.h"
#include "gui_analyser/unit3.h"
#include "gui_analyser/unit4.h"
#include "gui_analyser/unit5.h"
#include "gui_analyser/unit6.h"
#include "platform/core/executable_path.h"
#include "platform/gui/application.h"
#include "platform/gui/program_picture.h"
#include "platform/gui/shell.h"

TForm1* Form1 = nullptr;
bool LOADED = false;
std::atomic<bool> SIGNAL{false};
UnicodeString LANGUAGE;
UnicodeString CurPath;
int WIDTH = 0;
int HEIGHT = 0;
std::unique_ptr<std::uint8_t[]> BUF;

namespace {
// Every control in the panel fits inside this size: the edits end at 200 + 153 = 353, and the
// buttons end at 175 + 25 = 200, below the height of 209. FormResize uses the panel's size to
// place it.
constexpr int kPanelWidth = 377;
constexpr int kPanelHeight = 209;
} // namespace

TForm1::TForm1(QWidget* Owner) : TForm(Owner) {
    // Set first, because the loader and ShowResultsInWindows reach this window through the Form1
    // global.
    Form1 = this;
    SetCaption(u"Orvik Virelo Gui");
    setWindowIcon(ProgramWindowIcon());
    BuildMenus();
    BuildControls();
    SetClientSize(1060, 661);
    OnResize = Handler(this, &TForm1::FormResize);
    // The language setting is saved when the window is destroyed, not only through the popup item.
    OnDestroy = Handler(this, &TForm1::Writeini1Click);
    // Called once by hand so the layout applies before the first resize event; Panel1 must already
    // exist here.
    FormResize(this);

    // Both flags go down before the thread exists, so its first poll finds no picture to measure.
    LOADED = false;
    SIGNAL.store(false, std::memory_order_release);
    // Not suspended: the thread starts polling SIGNAL at once and keeps running until the
    // application stops its threads.
    TThread::Create<AnalyzePicture>(false);
    // Must precede Readini1Click, which derives the settings file's path from CurPath.
    CurPath = ExtractFileDir(ExeName());
    Readini1Click(this);
}

void TForm1::BuildControls() {
    QWidget* client = Client();
    // The series counts here (9, 4, then a line and a point) must match the nine, four and two
    // series the loader clears and ShowResultsInWindows fills.
    Chart1 = new TChart(client, u"Разница с соседними пикселами (минимальная, средняя и максимальная)");
    for (int i = 0; i < 9; ++i)
        Chart1->AddSeries(TSeriesKind::Line);
    Chart2 = new TChart(client, u"Гистограмма изображения");
    for (int i = 0; i < 4; ++i)
        Chart2->AddSeries(TSeriesKind::Line);
    Chart3 = new TChart(client, u"Кривая контраста");
    Chart3->AddSeries(TSeriesKind::Line);
    // Series 1 holds the single contrast point plotted at 80 per cent on the curve.
    Chart3->AddSeries(TSeriesKind::Point);
    Chart1->move(kChartLeft, kChart1Top);
    // Only a starting place: FormResize sets each chart's real top.
    Chart2->move(kChartLeft, 0);
    Chart3->move(kChartLeft, 0);
    Chart1->OnClick = Handler(this, &TForm1::Chart1Click);
    Chart2->OnClick = Handler(this, &TForm1::Chart2Click);
    Chart3->OnClick = Handler(this, &TForm1::Chart3Click);

    Image1 = new TImage(client);
    Image1->Center = true;
    Image1->Proportional = true;
    Image1->Stretch = true;
    Image1->move(0, kImageTop);
    Image1->OnClick = Handler(this, &TForm1::Image1Click);

    Panel1 = new TPanel(client, 0, 0, kPanelWidth, kPanelHeight);
    // Left, top, width, height inside the panel; the tab order follows the order of creation.
    Label5 = new TLabel(Panel1, 24, 16, u"Значения указаны в процентах");
    Label1 = new TLabel(Panel1, 24, 50, u"Яркость");
    Edit1 = new TEdit(Panel1, 104, 48, 73, 21);
    Edit2 = new TEdit(Panel1, 200, 48, 153, 21);
    Label2 = new TLabel(Panel1, 24, 77, u"Контраст");
    Edit3 = new TEdit(Panel1, 104, 75, 73, 21);
    Edit4 = new TEdit(Panel1, 200, 75, 153, 21);
    Label3 = new TLabel(Panel1, 24, 104, u"Шум");
    Edit5 = new TEdit(Panel1, 104, 102, 73, 21);
    Edit6 = new TEdit(Panel1, 200, 102, 153, 21);
    Label4 = new TLabel(Panel1, 24, 132, u"Резкость");
    Edit7 = new TEdit(Panel1, 104, 129, 73, 21);
    Edit8 = new TEdit(Panel1, 200, 129, 153, 21);
    Bevel1 = new TBevel(Panel1, 24, 155, 329, 6);
    BitBtn1 = new TBitBtn(Panel1, 62, 175, 115, 25, u"Назад");
    BitBtn2 = new TBitBtn(Panel1, 200, 175, 113, 25, u"Далее");
    BitBtn1->OnClick = Handler(this, &TForm1::BitBtn1Click);
    BitBtn2->OnClick = Handler(this, &TForm1::BitBtn2Click);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit4);
    QWidget::setTabOrder(Edit4, Edit5);
    QWidget::setTabOrder(Edit5, Edit6);
    QWidget::setTabOrder(Edit6, Edit7);
    QWidget::setTabOrder(Edit7, Edit8);
    QWidget::setTabOrder(Edit8, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);

    // Panel 0 shows the picture size, panel 1 the colour count and panel 2 the file name, all
    // written by the loader.
    StatusBar1 = new TStatusBar(this, 19);
    StatusBar1->AddPanel(200, taCenter);
    StatusBar1->AddPanel(200, taCenter);
    StatusBar1->AddPanel(50, taLeftJustify);

    // Holds the folder's picture paths when stepping; StepInFolder looks up the current file in
    // this list to find its neighbour.
    Memo1 = new TMemo(client);
    OpenPictureDialog1 = std::make_unique<TOpenPictureDialog>(this);
    OpenPictureDialog1->Filter = kPictureFilter;
}

void TForm1::BuildMenus() {
    MainMenu1 = std::make_unique<TMainMenu>();
    TMenu* N1 = MainMenu1->AddMenu(u"Файл");
    // Open runs the dialog, then calls the loader only if a file was chosen.
    N2 = N1->AddItem(u"Открыть", Handler(this, &TForm1::N2Click));
    N1->AddSeparator();
    N4 = N1->AddItem(u"Выход", Handler(this, &TForm1::N4Click));
    TMenu* N8 = MainMenu1->AddMenu(u"Помощь");
    N9 = N8->AddItem(u"Справка", Handler(this, &TForm1::N9Click));
    N8->AddSeparator();
    N11 = N8->AddItem(u"О программе", Handler(this, &TForm1::N11Click));
    SetMainMenu(MainMenu1.get());

    // Attached to no control: its items only carry handlers that code calls.
    PopupMenu1 = new TPopupMenu(u"", this);
    // The loader; N2Click and StepInFolder call N12Click directly instead of going through the
    // menu.
    N12 = PopupMenu1->AddItem(u"Загрузить картинку", Handler(this, &TForm1::N12Click));
    Readini1 = PopupMenu1->AddItem(u"Read ini", Handler(this, &TForm1::Readini1Click));
    Writeini1 = PopupMenu1->AddItem(u"Write ini", Handler(this, &TForm1::Writeini1Click));
}

TEdit* TForm1::ResultBox(int index) const {
    TEdit* const boxes[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    // Callers must pass 0 to 7; the index is not checked. For example, index 3 gives Edit4, the
    // contrast grade box.
    return boxes[index];
}

void TForm1::FormResize(TObject*) {
    // The three charts share one width and height and are stacked top to bottom; the picture and
    // the panel go in the remaining space.
    const MainLayout l = ComputeMainLayout(ClientWidth(), ClientHeight(), Panel1->width(), Panel1->height());
    Chart1->setGeometry(kChartLeft, kChart1Top, l.chartWidth, l.chartHeight);
    Chart2->setGeometry(kChartLeft, l.chart2Top, l.chartWidth, l.chartHeight);
    Chart3->setGeometry(kChartLeft, l.chart3Top, l.chartWidth, l.chartHeight);
    Image1->setGeometry(l.imageLeft, kImageTop, l.imageWidth, l.imageHeight);
    Panel1->move(l.panelLeft, l.panelTop);
}

void TForm1::Image1Click(TObject*) {
    // Before the first load there is nothing to show, so the click does nothing.
    if (LOADED) Form3->Show();
}

void TForm1::Chart1Click(TObject*) {
    if (LOADED) Form4->Show();
}

void TForm1::Chart2Click(TObject*) {
    if (LOADED) Form5->Show();
}

void TForm1::Chart3Click(TObject*) {
    if (LOADED) Form6->Show();
}

void TForm1::N4Click(TObject*) {
    Application->Terminate();
}

void TForm1::N9Click(TObject*) {
    ShellExecuteW(this, u"open", kHelpPageAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::N11Click(TObject*) {
    AboutBox->ShowModal();
}

void TForm1::Readini1Click(TObject*) {
    // LANGUAGE comes from the settings file in CurPath; what happens when that file is missing is
    // decided by ReadLanguageSetting.
    LANGUAGE = ReadLanguageSetting(SettingsFilePath(CurPath));
}

void TForm1::Writeini1Click(TObject*) {
    WriteLanguageSetting(SettingsFilePath(CurPath), LANGUAGE);
}

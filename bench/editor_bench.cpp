// The editor on a 12-megapixel picture (4000 x 3000, photo-like, a JPEG at quality 90):
// - opening it (decode, pixel buffer, colour count, view bitmap) beside the plain JPEG decode
//   of the same file, and beside the whole djpeg process writing it to /dev/null;
// - repainting the picture control of a shown window at "Fit to window" and at "100%", and one
//   scroll step at "100%", beside drawing the visible pixels alone (a copy of a client-sized
//   picture): a paint costs the visible pixels, not the picture's;
// - one pointer move of a rubber band at "Fit to window" (the event through the picture control,
//   the conversion, the table write, the overlay placed and repainted) and of a drag of the
//   overlay, beside the release that draws the view ("Source and rectangles", 20 rectangles);
// - a ZKR file of a 1000 x 60000 picture with a million one-pixel records opened in the window,
//   and F6 and F7 by turns (each a whole redraw: the table read, the view drawn and painted),
//   beside the same picture's file with one of those records.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/best_time_reporter.h"
#include "common/picture_decoding.h"
#include "editor/editor_windows.h"
#include "editor/unit1.h"
#include "editor/unit2.h"
#include "platform/gui/application.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/photo_like.h"
#include "tests/support/temp_folder.h"
#include "zkr/zkr_file.h"

extern char** environ;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const std::string& PhotoFile() {
    static TempFolder folder;
    static const std::string path = [] {
        const std::string p = folder.at("photo.jpg");
        WriteFileBytes(p, EncodeJpeg(MakePhotoLike(kWidth, kHeight)));
        return p;
    }();
    return path;
}

// The application with the editor's windows, made by the first benchmark that needs them and
// ended before main returns (Qt's own globals are gone by the time static objects go).
std::unique_ptr<TApplication> application;

void MakeWindows() {
    if (application) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "editor_bench";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<TApplication>(argc, argv);
    CreateEditorWindows(*application);
}

void SetPixelsProcessed(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void LoadPhoto() {
    MakeWindows();
    Form1->OpenPictureDialog1->FileName = UnicodeString::FromUtf8(PhotoFile());
    Form1->N4Click(Form1);
}

void JpegDecode(benchmark::State& state) {
    const UnicodeString file = UnicodeString::FromUtf8(PhotoFile());
    for (auto _ : state) {
        TBitmap bitmap;
        LoadPictureByExtension(file, bitmap);
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
    SetPixelsProcessed(state);
}

void DjpegProcess(benchmark::State& state) {
    const std::string file = PhotoFile();
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>("djpeg"), const_cast<char*>("-outfile"),
                        const_cast<char*>("/dev/null"), const_cast<char*>(file.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("djpeg is not installed");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    SetPixelsProcessed(state);
}

void EditorOpen(benchmark::State& state) {
    MakeWindows();
    for (auto _ : state)
        LoadPhoto();
    SetPixelsProcessed(state);
}

// The main window shown at its designed size with the photo at the given zoom.
void ShowAt(TMenuItem* TForm1::*zoom) {
    LoadPhoto();
    Form1->show();
    (Form1->*zoom)->SetChecked(true);
    Form1->N5Click(Form1);
    QCoreApplication::processEvents();
}

void RepaintFitToWindow(benchmark::State& state) {
    ShowAt(&TForm1::Fittowindow1);
    for (auto _ : state)
        Form1->Image1->repaint();
}

void RepaintAtHundredPercentScrolled(benchmark::State& state) {
    ShowAt(&TForm1::N1001);
    Form1->ScrollBox1->SetHorzPosition(1500);
    Form1->ScrollBox1->SetVertPosition(1200);
    for (auto _ : state)
        Form1->Image1->repaint();
}

// One arrow key's scroll: the bar moves by 8 pixels and the window brings its view up to date.
void ScrollStepAtHundredPercent(benchmark::State& state) {
    ShowAt(&TForm1::N1001);
    Form1->ScrollBox1->SetVertPosition(1200);
    int step = TScrollBox::Increment;
    for (auto _ : state) {
        Form1->ScrollBox1->SetHorzPosition(Form1->ScrollBox1->HorzPosition() + step);
        Form1->ScrollBox1->viewport()->repaint();
        step = -step;
    }
}

// The main window at "Fit to window" with 20 rectangles in the table, the last one selected.
void ShowWithRectangles() {
    ShowAt(&TForm1::Fittowindow1);
    Form1->Sourcerectangles1->SetChecked(true);
    TStringGridModel& table = Form2->Table();
    table.SetRowCount(21);
    for (int row = 1; row <= 20; ++row) {
        const int values[] = {150 * row, 100 * row, 400, 300, 5 * row};
        for (int col = 0; col < 5; ++col)
            table.SetCell(col, row, UnicodeString::FromInt(values[col]));
    }
    table.SetRow(20);
}

// A mouse event sent to a control as the window system delivers it, with the left button held.
void SendMouse(QWidget* control, QEvent::Type type, QPoint at) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, control->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

// One move of a rubber band: the pointer alternates between two points, so every move changes
// the overlay; the paint it causes is flushed before the next.
void RubberBandMove(benchmark::State& state) {
    ShowWithRectangles();
    SendMouse(Form1->Image1, QEvent::MouseButtonPress, {100, 100});
    QPoint to(300, 250);
    for (auto _ : state) {
        SendMouse(Form1->Image1, QEvent::MouseMove, to);
        QCoreApplication::processEvents();
        to = to == QPoint(300, 250) ? QPoint(310, 240) : QPoint(300, 250);
    }
    SendMouse(Form1->Image1, QEvent::MouseButtonRelease, to);
}

// One move of a drag of the overlay, back and forth by 10 pixels.
void DragMove(benchmark::State& state) {
    ShowWithRectangles();
    TShape* overlay = Form1->Shape1;
    SendMouse(overlay, QEvent::MouseButtonPress, {2, 2});
    int step = 10;
    for (auto _ : state) {
        SendMouse(overlay, QEvent::MouseMove, {2 + step, 2});
        QCoreApplication::processEvents();
        step = -step;
    }
    SendMouse(overlay, QEvent::MouseButtonRelease, {2, 2});
}

// The release of a rubber band: the tiny-selection check and the view drawn from the picture and
// the table.
void ReleaseDraws(benchmark::State& state) {
    ShowWithRectangles();
    for (auto _ : state) {
        SendMouse(Form1->Image1, QEvent::MouseButtonRelease, {300, 250});
        QCoreApplication::processEvents();
    }
    SetPixelsProcessed(state);
}

// The floor: the visible pixels (the scroll box's client area) drawn once from a picture of
// that size.
void DrawVisiblePixelsOnly(benchmark::State& state) {
    MakeWindows();
    const QSize visible(Form1->ScrollBox1->ClientWidth(), Form1->ScrollBox1->ClientHeight());
    QImage source(visible, QImage::Format_BGR888);
    source.fill(Qt::gray);
    QImage target(visible, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, source);
    }
}

constexpr int kTallWidth = 1000;
constexpr int kTallHeight = 60000;

// A ZKR file of a photo-like 1000 x 60000 picture at background 50 with the first `records` of a
// million one-pixel records at random places, at levels 5, 30 and 100 (few enough blocks for
// the mosaic).
std::string TallZkrFile(std::size_t records) {
    static TempFolder folder;
    const std::string path = folder.at("tall" + std::to_string(records) + ".zkr");
    if (access(path.c_str(), F_OK) == 0) return path;
    static const TBitmap picture = MakePhotoLike(kTallWidth, kTallHeight);
    constexpr int kLevels[] = {5, 30, 100};
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(0, kTallWidth - 1), y(0, kTallHeight - 1), level(0, 2);
    std::vector<ZKR_RECT> rects;
    for (std::size_t i = 0; i < records; ++i)
        rects.push_back({x(random), y(random), 1, 1, kLevels[level(random)]});
    WriteZkrFile(UnicodeString::FromUtf8(path), kTallWidth, kTallHeight, 50, rects, picture.ScanLine(0), 90);
    return path;
}

// The file opened in the shown window at "Fit to window"; then F6 and F7 by turns (Click is what
// the shortcut does: the item checked, then the view drawn), each redraw painted before the next.
void TallRedraws(benchmark::State& state, std::size_t records) {
    MakeWindows();
    Form1->OpenPictureDialog1->FileName = UnicodeString::FromUtf8(TallZkrFile(records));
    Form1->N4Click(Form1);
    Form1->show();
    Form1->Fittowindow1->SetChecked(true);
    Form1->N5Click(Form1);
    QCoreApplication::processEvents();
    bool sourceAndRectangles = true;
    for (auto _ : state) {
        (sourceAndRectangles ? Form1->Sourcerectangles1 : Form1->Rectangles1)->Click();
        Form1->Image1->repaint();
        sourceAndRectangles = !sourceAndRectangles;
    }
    state.SetItemsProcessed(state.iterations() * kTallWidth * kTallHeight);
}

void TallRedrawOneRecord(benchmark::State& state) {
    TallRedraws(state, 1);
}
void TallRedrawMillionRecords(benchmark::State& state) {
    TallRedraws(state, 1'000'000);
}

} // namespace

BENCHMARK(JpegDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(EditorOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(DjpegProcess)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(RepaintFitToWindow)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(RepaintAtHundredPercentScrolled)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(ScrollStepAtHundredPercent)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(DrawVisiblePixelsOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(RubberBandMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(DragMove)->Unit(benchmark::kMicrosecond)->Repetitions(5)->UseRealTime();
BENCHMARK(ReleaseDraws)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(TallRedrawOneRecord)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(TallRedrawMillionRecords)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("picture", std::to_string(kWidth) + " x " + std::to_string(kHeight));
    BestTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    application.reset();
    std::printf("best of the repetitions: editor open / JPEG decode: %.2f (target <= 1.6)\n",
                reporter.Ratio("EditorOpen", "JpegDecode"));
    std::printf("best of the repetitions: editor open / djpeg process: %.2f\n",
                reporter.Ratio("EditorOpen", "DjpegProcess"));
    std::printf("best of the repetitions: repaint at Fit to window / visible pixels drawn: %.2f\n",
                reporter.Ratio("RepaintFitToWindow", "DrawVisiblePixelsOnly"));
    std::printf("best of the repetitions: repaint at 100%% scrolled / visible pixels drawn: %.2f\n",
                reporter.Ratio("RepaintAtHundredPercentScrolled", "DrawVisiblePixelsOnly"));
    std::printf("best of the repetitions: scroll step at 100%% / visible pixels drawn: %.2f\n",
                reporter.Ratio("ScrollStepAtHundredPercent", "DrawVisiblePixelsOnly"));
    const auto best = [&](const char* name) {
        const auto found = reporter.seconds.find(name);
        return found == reporter.seconds.end() ? -1.0 : found->second;
    };
    std::printf("best of the repetitions: one rubber-band move %.1f us, one drag move %.1f us (target well "
                "under 1000), the release that draws %.1f ms\n",
                best("RubberBandMove") * 1e6, best("DragMove") * 1e6, best("ReleaseDraws") * 1e3);
    std::printf(
        "best of the repetitions, %i x %i ZKR file: F6/F7 redraw %.1f ms with a million records, %.1f ms "
        "with one: %.2f (target <= 3)\n",
        kTallWidth, kTallHeight, best("TallRedrawMillionRecords") * 1e3, best("TallRedrawOneRecord") * 1e3,
        reporter.Ratio("TallRedrawMillionRecords", "TallRedrawOneRecord"));
    return 0;
}

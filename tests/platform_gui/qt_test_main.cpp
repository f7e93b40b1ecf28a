// The widget tests need one QApplication for the whole run.
#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_THREAD__)
// Qt and GLib are not built with the thread sanitizer: the hand-offs between their own threads
// (Qt scales large images on a pool, the file dialog watches folders on a thread of its own) use
// synchronisation the sanitizer cannot see. Their allocations and copies are left out; every
// access our code makes is still checked.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Core.so.6\n"
           "called_from_lib:libQt6Gui.so.6\n"
           "called_from_lib:libglib-2.0.so.0\n";
}
#endif

int main(int argc, char** argv) {
    // Test discovery runs the program outside ctest's environment: stay headless there too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

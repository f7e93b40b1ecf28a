#include "console_analyser/console_program.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "console_analyser/measurement.h"
#include "console_analyser/settings_file.h"
#include "platform/core/executable_path.h"
#include "platform/core/text_file_reader.h"

PhotoInfo photoInfo;

namespace {

constexpr int kListReadCapacity = 1000;

// The system's reason for the first write to standard output that failed; 0 while none has.
int outputError = 0;

// Whether anything written to standard output was lost (a full disk, /dev/full, a closed
// pipe); the first time, notes why. The stream's error mark stays once a write failed, and
// is looked at right after each print, while errno still holds the reason.
bool outputLost() {
    if (!std::ferror(stdout)) return false;
    if (outputError == 0) outputError = errno;
    return true;
}

// A run whose output did not all arrive is no success: flushes standard output and, when
// something was lost, says so on standard error and fails. What arrived before stays.
int withOutputChecked(int status) {
    if (std::fflush(stdout) != 0 && outputError == 0) outputError = errno;
    if (!outputLost()) return status;
    std::fprintf(stderr, "Orvik_Virelo: cannot write to standard output: %s\n",
                 outputError != 0 ? std::strerror(outputError) : "a write failed");
    return 1;
}

void printResultLine(const PhotoInfo& info) {
    std::printf(
        "filename=%s\twidth=%i\theight=%i\tcolors=%i\tbrightnes=%i\tcontrast=%i\tnoise=%i\tsharpnes=%i\n",
        info.name.ToUtf8().c_str(), info.width, info.height, info.colors, info.brightness, info.contrast,
        info.noise, info.sharpness);
}

// "<file>: <reason>" on standard error, after whatever the results printed so far. The
// decoders' messages already begin with the file's name; any other reason gets it put in front.
void reportFailure(const std::string& reason) {
    const std::string name = photoInfo.name.ToUtf8();
    std::fflush(stdout);
    outputLost();
    if (reason.rfind(name + ": ", 0) == 0)
        std::fprintf(stderr, "%s\n", reason.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
}

// Measures photoInfo's picture and prints its result line. False when the picture could not
// be opened or measured; the reason is already on standard error then.
bool measureAndPrint() {
    try {
        if (analyze(&photoInfo) == 0) printResultLine(photoInfo);
        outputLost(); // a failed print is noted while errno still says why
        return true;
    } catch (const std::bad_alloc&) {
        reportFailure("not enough memory to measure the picture");
    } catch (const std::exception& error) {
        reportFailure(error.what());
    }
    return false;
}

// One read of the list: at most two line-end characters come off its end.
UnicodeString listName(UnicodeString read) {
    std::u16string& units = read.units();
    for (int removed = 0; removed < 2 && !units.empty() && (units.back() == u'\r' || units.back() == u'\n');
         ++removed)
        units.pop_back();
    return read;
}

// The command line: usage, one picture or a list. Returns the status before the output check.
int runCommand(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: Orvik_Virelo.exe -f filename\n       Orvik_Tessim.exe -l list_filename\n", stdout);
        return 0;
    }
    const std::string option = argv[1];
    const UnicodeString fileName = UnicodeString::FromUtf8(argv[2]);
    bool allMeasured = true;
    if (option == "-f") {
        photoInfo.name = fileName;
        allMeasured = measureAndPrint();
    } else if (option == "-l") {
        TextFileReader list(fileName);
        if (!list.IsOpen()) {
            std::printf("Can't open %s\n", argv[2]);
            return 0;
        }
        UnicodeString read;
        while (list.Read(read, kListReadCapacity)) {
            photoInfo.name = listName(read);
            allMeasured = measureAndPrint() && allMeasured;
            if (outputLost()) break; // no further result could be delivered
        }
    }
    return allMeasured ? 0 : 1;
}

} // namespace

int RunConsoleAnalyser(int argc, char** argv) {
    const UnicodeString programFolder = ExtractFileDir(ExeName());
    const UnicodeString language = ReadLanguageSetting(SettingsFilePath(programFolder));
    (void)language; // kept as designed; it selects nothing
    return withOutputChecked(runCommand(argc, argv));
}

// Runs the real Orvik_Virelo and compares what it prints, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "console_analyser/measurement.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/child_process.h"
#include "tests/support/photo_like.h"
#include "tests/support/png_writer.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Result of one run: both output streams as raw bytes, the exit status, which stays -1 until
// filled, and whether the child was killed for taking too long.
struct ProgramRun {
    std::string out, err;
    int status = -1;
    bool hung = false; // killed after a generous wait
};

// Reads in binary mode, so CR and LF bytes reach the comparisons unchanged; a file that cannot be
// opened yields empty text.
std::string slurp(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// The program is taken from ORVIK_BIN_DIR, or from the current directory when that variable is
// unset.
fs::path installedProgram() {
    const char* dir = std::getenv("ORVIK_BIN_DIR");
    return fs::path(dir ? dir : ".") / "Orvik_Virelo";
}

// Where a run's program and standard output are.
struct Launch {
    fs::path program = installedProgram();
    fs::path output;                // the test folder's "stdout" when empty
    std::uintmax_t outputLimit = 0; // the largest file the run may write; 0 for no limit
};

// Fixture giving each test its own temporary folder, in which the program runs and its files are
// written.
class ConsoleProgram : public testing::Test {
protected:
    TempFolder temp;
    const fs::path folder = temp.path();

    // Runs the program in the test's folder with the given arguments.
    ProgramRun run(const std::vector<std::string>& args, const Launch& launch = {}) const {
        // Standard output goes to the given path, such as /dev/full, or else to "stdout" in the
        // test folder; standard error always goes to "stderr" there.
        const fs::path outFile = launch.output.empty() ? folder / "stdout" : launch.output;
        const fs::path errFile = folder / "stderr";
        const std::string exe = launch.program.string();
        // This body runs in the child. It returns 126 after a failed chdir and 127 after a failed
        // execv; a successful execv never reaches either return.
        const ChildEnd end = RunInChild([&] {
            if (chdir(folder.c_str()) != 0) return 126;
            const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Descriptors 1 and 2 are replaced before exec, so the program inherits the files as
            // its standard output and error.
            dup2(out, 1);
            dup2(err, 2);
            if (launch.outputLimit != 0) {
                // Past the limit a write fails with EFBIG, as on a disk that has filled up.
                std::signal(SIGXFSZ, SIG_IGN);
                // Soft and hard limits are both set to outputLimit bytes.
                const rlimit limit{launch.outputLimit, launch.outputLimit};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            // argv[0] is the program path, followed by the arguments and the null pointer that
            // execv requires.
            std::vector<char*> argv{const_cast<char*>(exe.c_str())};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            return 127;
        });
        ProgramRun result;
        result.status = end.status;
        result.hung = end.hung;
        // The output may be a device such as /dev/full, so it is read only when it is a regular
        // file.
        if (fs::is_regular_file(outFile)) result.out = slurp(outFile);
        result.err = slurp(errFile);
        return result;
    }

    // Binary mode keeps the line endings of lists exactly as given.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
};

// The result line the program must print for a picture of these pixels under this name.
std::string expectedLine(const std::string& name, const TBitmap& picture) {
    PhotoInfo info;
    measurePixels(picture.ScanLine(0), picture.Width(), picture.Height(), info);
    char line[512];
    // This must match the program's line byte for byte, including the spellings brightnes and
    // sharpnes and the tab separators.
    std::snprintf(
        line, sizeof line,
        "filename=%s\twidth=%i\theight=%i\tcolors=%i\tbrightnes=%i\tcontrast=%i\tnoise=%i\tsharpnes=%i\n",
        name.c_str(), info.width, info.height, info.colors, info.brightness, info.contrast, info.noise,
        info.sharpness);
    return line;
}

// The usage text expected on standard output, both lines exactly.
const std::string kUsage = "Usage: Orvik_Virelo.exe -f filename\n       Orvik_Tessim.exe -l list_filename\n";

TEST_F(ConsoleProgram, WrongArgumentCountPrintsUsage) {
    // No arguments, a lone option, or three arguments all print usage and exit 0.
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"-f"}, {"-f", "a.png", "b.png"}}) {
        SCOPED_TRACE(args.size());
        const ProgramRun r = run(args);
        EXPECT_EQ(r.out, kUsage);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(ConsoleProgram, UnknownOptionPrintsNothing) {
    // With two arguments, any option other than exactly -f or -l prints nothing at all and still
    // exits 0.
    for (const std::string option : {"-F", "-L", "f", "--f", ""}) {
        SCOPED_TRACE(option);
        const ProgramRun r = run({option, "a.png"});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(ConsoleProgram, SettingsFileThatIsNoRegularFileIsTakenAsMissing) {
    // The settings file lies beside the program, so a copy of the program runs from here.
    Launch launch;
    launch.program = folder / "bin" / "Orvik_Virelo";
    fs::create_directory(launch.program.parent_path());
    fs::copy_file(installedProgram(), launch.program);
    const fs::path settings = launch.program.parent_path() / "Orvik_Virelo.ini";
    write("list.txt", "notes.txt\n");
    struct Kind {
        const char* what;
        std::function<void()> make;
    };
    const Kind kinds[] = {
        {"a fifo", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", settings); }},
        {"a folder", [&] { fs::create_directory(settings); }},
    };
    struct Command {
        std::vector<std::string> args;
        std::string out;
    };
    const Command commands[] = {{{"-f", "notes.txt"}, "wrong extension!\n"},
                                {{"-l", "list.txt"}, "wrong extension!\n"},
                                {{}, kUsage}};
    // Each kind is made, tried with all three commands, then removed, so the next kind starts with
    // no settings file. A fifo or /dev/zero would block or never end if it were read.
    for (const Kind& kind : kinds) {
        kind.make();
        for (const Command& command : commands) {
            SCOPED_TRACE(std::string(kind.what) + ", " +
                         (command.args.empty() ? "no arguments" : command.args[0]));
            const ProgramRun r = run(command.args, launch);
            ASSERT_FALSE(r.hung) << "the program waited on its settings file";
            EXPECT_EQ(r.out, command.out);
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.status, 0);
        }
        fs::remove(settings);
    }
}

TEST_F(ConsoleProgram, UnknownExtensionPrintsWrongExtension) {
    write("notes.txt", "text");
    const ProgramRun r = run({"-f", "notes.txt"});
    EXPECT_EQ(r.out, "wrong extension!\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// Only standard output and the status are checked for this message.
TEST_F(ConsoleProgram, MissingListFileCannotBeOpened) {
    const ProgramRun r = run({"-l", "no such list.txt"});
    EXPECT_EQ(r.out, "Can't open no such list.txt\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(ConsoleProgram, EmptyListPrintsNothing) {
    write("list.txt", "");
    const ProgramRun r = run({"-l", "list.txt"});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(ConsoleProgram, ListLinesWithUnknownExtensionsAndEmptyLines) {
    // CRLF and LF both end a line, and the empty lines and the unterminated last line each count.
    // That gives five lines and five messages.
    write("list.txt", "a.txt\r\n\nb.tif\n\r\nlast.doc");
    const ProgramRun r = run({"-l", "list.txt"});
    EXPECT_EQ(r.out,
              "wrong extension!\nwrong extension!\nwrong extension!\nwrong extension!\nwrong extension!\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(ConsoleProgram, ListLineLongerThan999CharactersIsReadAsSeveralNames) {
    // The first read takes 999 characters without a dot, the second the rest, "y.txt".
    write("list.txt", std::string(999, 'x') + "y.txt\n");
    EXPECT_EQ(run({"-l", "list.txt"}).out, "wrong extension!\nwrong extension!\n");
    // Read whole, this would name a missing picture; cut after the dot, it names none.
    write("list.txt", std::string(998, 'x') + ".png\n");
    const ProgramRun r = run({"-l", "list.txt"});
    EXPECT_EQ(r.out, "wrong extension!\nwrong extension!\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(ConsoleProgram, UndecodablePictureIsReportedOnStandardErrorAndTheListGoesOn) {
    // A failed decode goes to standard error as one line starting with the file name and a colon.
    // The list carries on to notes.txt, and the status becomes 1.
    write("broken.png", "this is no picture");
    write("list.txt", "broken.png\nnotes.txt\n");
    const ProgramRun r = run({"-l", "list.txt"});
    EXPECT_EQ(r.out, "wrong extension!\n");
    EXPECT_EQ(r.err.rfind("broken.png: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.back(), '\n');
    EXPECT_EQ(r.status, 1);

    // A missing file with a known extension is reported the same way and prints nothing on
    // standard output.
    const ProgramRun single = run({"-f", "missing.jpg"});
    EXPECT_EQ(single.out, "");
    EXPECT_EQ(single.err.rfind("missing.jpg: ", 0), 0u) << single.err;
    EXPECT_EQ(single.status, 1);
}

// Adds two PNG pictures to the folder before each test, the second with an upper-case extension.
class ConsoleProgramWithPictures : public ConsoleProgram {
protected:
    // Lossless pictures, so the expected figures come from the very pixels written.
    TBitmap photo = MakePhotoLike(96, 64, 4);
    TBitmap other = MakePhotoLike(40, 30, 9);

    void SetUp() override {
        ConsoleProgram::SetUp();
        WriteFileBytes((folder / "photo.png").string(), EncodePng(PngRecipeFromBitmap(photo)));
        WriteFileBytes((folder / "other.PNG").string(), EncodePng(PngRecipeFromBitmap(other)));
    }
};

TEST_F(ConsoleProgramWithPictures, OnePictureGivesExactlyOneResultLine) {
    const ProgramRun r = run({"-f", "photo.png"});
    EXPECT_EQ(r.out, expectedLine("photo.png", photo));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // The name is printed as typed, folder parts included.
    const ProgramRun dotted = run({"-f", "./photo.png"});
    EXPECT_EQ(dotted.out, expectedLine("./photo.png", photo));
}

TEST_F(ConsoleProgramWithPictures, ListIsMeasuredLineByLineInOrder) {
    write("list.txt", "photo.png\r\nnotes.txt\nother.PNG");
    const ProgramRun r = run({"-l", "list.txt"});
    EXPECT_EQ(r.out,
              expectedLine("photo.png", photo) + "wrong extension!\n" + expectedLine("other.PNG", other));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

TEST_F(ConsoleProgramWithPictures, NamesReachTheFileSystemAndTheOutputUnchanged) {
    // Blanks, non-ASCII letters and bytes that are not UTF-8 alike.
    const std::vector<std::string> names = {"my photo .png", "фото.png", "raw\xff\xfe.png"};
    std::string list, expected;
    for (const std::string& name : names) {
        fs::copy_file(folder / "photo.png", folder / name);
        list += name + "\n";
        expected += expectedLine(name, photo);
    }
    write("list.txt", list);
    EXPECT_EQ(run({"-l", "list.txt"}).out, expected);
    EXPECT_EQ(run({"-f", names[2]}).out, expectedLine(names[2], photo));
}

// Each failure adds one line to standard error, in list order, and the pictures on either side are
// still measured.
TEST_F(ConsoleProgramWithPictures, FailedPictureDoesNotStopTheListAndGivesStatusOne) {
    write("broken.bmp", "BM and nothing more");
    write("list.txt", "photo.png\nbroken.bmp\nmissing.gif\nother.PNG\n");
    const ProgramRun r = run({"-l", "list.txt"});
    EXPECT_EQ(r.out, expectedLine("photo.png", photo) + expectedLine("other.PNG", other));
    const std::string secondLine = r.err.substr(r.err.find('\n') + 1);
    EXPECT_EQ(r.err.rfind("broken.bmp: ", 0), 0u) << r.err;
    EXPECT_EQ(secondLine.rfind("missing.gif: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_EQ(r.status, 1);
}

TEST_F(ConsoleProgramWithPictures, OutputThatCannotBeWrittenFailsTheRun) {
    write("list.txt", "photo.png\nnotes.txt\nother.PNG\n");
    const std::string firstLine = expectedLine("photo.png", photo);
    const std::string listOutput = firstLine + "wrong extension!\n" + expectedLine("other.PNG", other);
    // The limit lets the first result line and ten more bytes through, so the write fails part-way
    // into the second line.
    const std::uintmax_t firstLineAndABit = firstLine.size() + 10;
    struct Case {
        const char* what;
        std::vector<std::string> args;
        fs::path output;
        std::uintmax_t outputLimit;
        std::string out; // what reaches the output all the same
        int error;
    };
    // /dev/full fails every write with ENOSPC, so nothing arrives. In every case the program must
    // print exactly one line naming the system error and exit 1.
    const Case cases[] = {
        {"one picture to /dev/full", {"-f", "photo.png"}, "/dev/full", 0, "", ENOSPC},
        {"a list to /dev/full", {"-l", "list.txt"}, "/dev/full", 0, "", ENOSPC},
        {"a list on a disk that fills up within its second line",
         {"-l", "list.txt"},
         "",
         firstLineAndABit,
         listOutput.substr(0, firstLineAndABit),
         EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch launch;
        launch.output = c.output;
        launch.outputLimit = c.outputLimit;
        const ProgramRun r = run(c.args, launch);
        ASSERT_FALSE(r.hung);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, std::string("Orvik_Virelo: cannot write to standard output: ") +
                             std::strerror(c.error) + "\n");
        EXPECT_EQ(r.status, 1);
    }
}

} // namespace

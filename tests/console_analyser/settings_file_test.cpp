/*
 * Tests the settings file helpers, each test in its own temporary folder. SettingsFilePath joins a
 * folder and the file name. ReadLanguageSetting returns the value of the last line starting
 * exactly with LANGUAGE=, or ru when there is none, reading long lines in 199-byte pieces and the
 * file to its end. WriteLanguageSetting replaces the whole file with one LANGUAGE line. Anything
 * but a regular file, or a link to one, is neither read nor written; a child process keeps a
 * blocking open from hanging the run.
 */
#include "console_analyser/settings_file.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SettingsFile : public testing::Test {
protected:
    TempFolder temp; // each test its own folder: ctest runs them side by side
    std::filesystem::path folder = temp.path();
    std::filesystem::path file = folder / "Orvik_Virelo.ini";

    UnicodeString path() const { return SettingsFilePath(UnicodeString::FromUtf8(folder.string())); }
    // Binary mode and a truncating stream, so CR LF reach the file as given and each call replaces
    // what was there.
    void write(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
    std::string contents() const {
        std::ostringstream out;
        out << std::ifstream(file, std::ios::binary).rdbuf();
        return out.str();
    }
};

TEST_F(SettingsFile, PathIsTheFolderAndTheFileName) {
    EXPECT_EQ(path().ToUtf8(), file.string());
    // A slash is put between folder and name even after a root slash, giving two slashes.
    EXPECT_EQ(SettingsFilePath(u"/"), UnicodeString(u"//Orvik_Virelo.ini"));
}

TEST_F(SettingsFile, MissingFileGivesRu) {
    EXPECT_EQ(ReadLanguageSetting(path()), UnicodeString(u"ru"));
}

TEST_F(SettingsFile, ReadsTheLastLanguageLine) {
    struct Case {
        const char* what;
        std::string bytes;
        const char16_t* expected;
    };
    // Any number of CR and LF at the end are stripped, the key must be upper case at the very
    // start of the line, and everything after the equals sign is kept, blanks included. The UTF-8
    // bytes in the file come back as the UTF-16 units listed.
    const Case cases[] = {
        {"one line, CR LF", "LANGUAGE=en\r\n", u"en"},
        {"the last line wins", "LANGUAGE=en\r\nLANGUAGE=de\r\n", u"de"},
        {"lower-case key is ignored", "language=en\n", u"ru"},
        {"a blank before the key is ignored", " LANGUAGE=en\n", u"ru"},
        {"blanks in the value stay", "LANGUAGE=  fr  \r\n", u"  fr  "},
        {"nothing after the equals sign", "LANGUAGE=\r\n", u""},
        {"last line without a line end", "X=1\nLANGUAGE=it", u"it"},
        {"other keys around it", "A=1\r\nLANGUAGE=es\r\n\r\nB=2\r\n", u"es"},
        {"LF only", "LANGUAGE=pl\n", u"pl"},
        {"several line ends", "LANGUAGE=uk\r\r\n\n", u"uk"},
        {"bytes pass unchanged", "LANGUAGE=\xd1\x80\xd1\x83\n", u"\u0440\u0443"},
        {"empty file", "", u"ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the same file from scratch.
        write(c.bytes);
        EXPECT_EQ(ReadLanguageSetting(path()), UnicodeString(c.expected));
    }
}

TEST_F(SettingsFile, LongLineIsReadInPiecesOfAHundredAndNinetyNine) {
    // The second piece of this line begins with the key, so it sets the value by itself.
    write(std::string(199, 'x') + "LANGUAGE=nl\r\n");
    EXPECT_EQ(ReadLanguageSetting(path()), UnicodeString(u"nl"));
    // LANGUAGE= and 190 a's fill the first 199-byte piece exactly, so the value is the 190 a's,
    // and the piece bc that follows holds no key.
    write("LANGUAGE=" + std::string(190, 'a') + "bc\n");
    EXPECT_EQ(ReadLanguageSetting(path()), UnicodeString(std::u16string(190, u'a')));
}

TEST_F(SettingsFile, LongFileIsReadToItsEnd) {
    std::string bytes = "LANGUAGE=en\r\n";
    // Each filler line is 8 + 120 + 2 = 130 bytes, and they run past 10 MiB, so a reader that
    // stopped early would still see en.
    while (bytes.size() < 10 * 1024 * 1024)
        bytes += "COMMENT=" + std::string(120, 'c') + "\r\n";
    write(bytes + "LANGUAGE=fi\r\nAFTER=1\r\n");
    EXPECT_EQ(ReadLanguageSetting(path()), UnicodeString(u"fi"));
}

TEST_F(SettingsFile, AnythingButARegularFileIsNeitherReadNorWritten) {
    struct Kind {
        const char* what;
        std::function<void()> make;
    };
    // Opening a fifo for reading with no writer would block, and /dev/zero never ends.
    const Kind kinds[] = {
        {"a fifo", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"a folder", [&] { std::filesystem::create_directory(file); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        kind.make();
        // The type of the path itself, links not followed, is kept so that afterwards the file can
        // be shown not to be replaced.
        const auto before = std::filesystem::symlink_status(file).type();
        // In a child process: a reader or writer that waits on the file is killed, and reported.
        const ChildEnd end = RunInChild([&] {
            const bool readAsMissing = ReadLanguageSetting(path()) == UnicodeString(u"ru");
            const bool refusedToWrite = !WriteLanguageSetting(path(), u"de");
            // The child exits 0 only if the read gave the default and the write was refused.
            return readAsMissing && refusedToWrite ? 0 : 1;
        });
        EXPECT_FALSE(end.hung);
        EXPECT_EQ(end.status, 0);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        // Removed so that the next kind can be made at the same path.
        std::filesystem::remove(file);
    }
}

TEST_F(SettingsFile, FifoWithAReaderGetsNothingWritten) {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    // With a reader already open, a writer's open of the fifo can succeed, so the refusal must
    // come from the file's kind.
    const int reader = open(file.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(WriteLanguageSetting(path(), u"de"));
    char byte = 0;
    // read returns 0 or -1 when no byte has arrived.
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
}

TEST_F(SettingsFile, LinkToARegularFileIsReadAndWrittenThrough) {
    const std::filesystem::path target = folder / "kept elsewhere.ini";
    std::ofstream(target, std::ios::binary) << "LANGUAGE=en\r\n";
    std::filesystem::create_symlink(target, file);
    EXPECT_EQ(ReadLanguageSetting(path()), UnicodeString(u"en"));
    ASSERT_TRUE(WriteLanguageSetting(path(), u"de"));
    // The write reaches the target through the link, the link stays a link, and contents() reads
    // through it.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(contents(), "LANGUAGE=de\r\n");
}

TEST_F(SettingsFile, WritingLeavesOnlyTheLanguageLine) {
    write("A=1\r\nLANGUAGE=en\r\nB=2\r\n");
    // Other lines are dropped, and the value is written as given, blanks included, followed by CR
    // LF.
    ASSERT_TRUE(WriteLanguageSetting(path(), u"  de  "));
    EXPECT_EQ(contents(), "LANGUAGE=  de  \r\n");
    ASSERT_TRUE(WriteLanguageSetting(path(), u""));
    EXPECT_EQ(contents(), "LANGUAGE=\r\n");
    // An empty LANGUAGE line reads back as an empty value, not the default, so writing it again
    // changes nothing.
    ASSERT_TRUE(WriteLanguageSetting(path(), ReadLanguageSetting(path())));
    EXPECT_EQ(contents(), "LANGUAGE=\r\n");
}

TEST_F(SettingsFile, WritingWhereNoFileCanBeMadeFailsQuietly) {
    const UnicodeString inMissingFolder =
        SettingsFilePath(UnicodeString::FromUtf8((folder / "missing").string()));
    EXPECT_FALSE(WriteLanguageSetting(inMissingFolder, u"ru"));
    // The failed write must not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

} // namespace

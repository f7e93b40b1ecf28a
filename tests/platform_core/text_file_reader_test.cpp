/*
 * Checks how TextFileReader splits a file into reads. Each case writes bytes to a temporary file,
 * opens a reader on it and collects every Read until Read returns false. The cases pin down line
 * ends, CR LF folding, the capacity limit and passing bytes through unchanged. A second test
 * covers paths that cannot be opened.
 */
#include "platform/core/text_file_reader.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Returns the UTF-8 text of each read in order. An empty vector means the first Read already
// returned false.
std::vector<std::string> readAll(const std::string& bytes, int capacity) {
    const TempFolder folder;
    const std::filesystem::path file = folder.at("text.txt");
    // Binary mode keeps CR LF pairs as written. The temporary stream is destroyed at the end of
    // the statement, so the bytes are flushed before the reader opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
    TextFileReader reader(UnicodeString::FromUtf8(file.string()));
    EXPECT_TRUE(reader.IsOpen());
    std::vector<std::string> reads;
    UnicodeString text;
    while (reader.Read(text, capacity))
        reads.push_back(text.ToUtf8());
    return reads;
}

TEST(TextFileReader, ReadsEndAfterALineEndOrAtCapacity) {
    struct Case {
        const char* what;
        std::string bytes;
        int capacity;
        std::vector<std::string> reads;
    };
    // Capacity leaves room for one more character. With capacity 4, "abcdefg\n" comes back as
    // reads of at most 3 characters. With capacity 5, "abc\r\n" fits in one read because CR LF
    // becomes a single LF.
    const Case cases[] = {
        {"empty file", "", 10, {}},
        {"LF lines", "a\nbc\n", 10, {"a\n", "bc\n"}},
        {"CR LF reads as LF", "a\r\nb\r\n", 10, {"a\n", "b\n"}},
        {"a lone CR stays", "a\rb\n", 10, {"a\rb\n"}},
        {"last line without a line end", "a\nlast", 10, {"a\n", "last"}},
        {"empty lines", "\n\r\n", 10, {"\n", "\n"}},
        {"at most capacity - 1 characters", "abcdefg\n", 4, {"abc", "def", "g\n"}},
        {"CR LF counts once at the limit", "abc\r\nd", 5, {"abc\n", "d"}},
        {"bytes that are not UTF-8 come back unchanged", "\xff\xfe name.png\n", 100, {"\xff\xfe name.png\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readAll(c.bytes, c.capacity), c.reads);
    }
}

TEST(TextFileReader, MissingFileOrFolderDoesNotOpen) {
    EXPECT_FALSE(TextFileReader(u"/no/such/file.txt").IsOpen());
    EXPECT_FALSE(TextFileReader(UnicodeString::FromUtf8(testing::TempDir())).IsOpen());
    UnicodeString text = u"old";
    EXPECT_FALSE(TextFileReader(u"/no/such/file.txt").Read(text, 10));
    // A failed Read empties the target string rather than leaving "old" in it.
    EXPECT_TRUE(text.IsEmpty());
}

} // namespace

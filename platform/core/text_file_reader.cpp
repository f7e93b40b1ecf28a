/*
 * Opens a file by its UTF-8 name and hands it out in reads. Each read ends after an LF or at
 * capacity - 1 bytes. CR LF becomes one LF, and the bytes go through FromUtf8, so invalid
 * sequences survive.
 */
#include "text_file_reader.h"

#include <string>
#include <sys/stat.h>

TextFileReader::TextFileReader(const UnicodeString& fileName) {
    const std::string path = fileName.ToUtf8();
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) return;
    struct stat info {};
    // A folder is closed again, so IsOpen() is false for it.
    if (fstat(fileno(file_.get()), &info) != 0 || S_ISDIR(info.st_mode)) file_.reset();
}

bool TextFileReader::Read(UnicodeString& text, int capacity) {
    text = UnicodeString();
    if (!file_) return false;
    std::string bytes;
    while (static_cast<int>(bytes.size()) < capacity - 1) {
        int c = std::getc(file_.get());
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::getc(file_.get());
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file_.get());
        }
        bytes += static_cast<char>(c);
        if (c == '\n') break;
    }
    if (bytes.empty()) return false;
    text = UnicodeString::FromUtf8(bytes);
    return true;
}

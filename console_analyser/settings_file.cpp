/*
 * Reads and writes the language setting, a LANGUAGE=value line in the settings file. Reading falls
 * back to ru when no line matches. Writing empties the file and leaves that one line, ending in CR
 * LF.
 */
#include "console_analyser/settings_file.h"

#include <cstdio>
#include <string>

#include "platform/core/regular_file.h"
#include "platform/core/text_file_reader.h"

namespace {
constexpr int kReadCapacity = 200;
const UnicodeString kLanguageKey = u"LANGUAGE=";
} // namespace

UnicodeString SettingsFilePath(const UnicodeString& folder) {
    return folder + u"/Orvik_Virelo.ini";
}

UnicodeString ReadLanguageSetting(const UnicodeString& path) {
    UnicodeString language = u"ru";
    TextFileReader file(OpenRegularFile(path, FileAccess::Read).file);
    UnicodeString line;
    while (file.Read(line, kReadCapacity)) {
        // Line ends come off the end, but the first character of a read always stays.
        std::u16string& units = line.units();
        while (units.size() > 1 && (units.back() == u'\r' || units.back() == u'\n'))
            units.pop_back();
        const int keyLength = kLanguageKey.Length();
        // SubString counts from 1, so this tests the first keyLength characters against the key; a
        // later matching line overrides an earlier one.
        if (line.SubString(1, keyLength) == kLanguageKey)
            language = line.SubString(keyLength + 1, line.Length());
    }
    return language;
}

bool WriteLanguageSetting(const UnicodeString& path, const UnicodeString& language) {
    std::FILE* file = OpenRegularFile(path, FileAccess::CreateOrEmpty).file.release();
    if (!file) return false;
    const std::string line = (kLanguageKey + language).ToUtf8() + "\r\n";
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // The file is closed even after a short write, and a failed close also counts as failure.
    return std::fclose(file) == 0 && written;
}

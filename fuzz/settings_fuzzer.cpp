// The settings file: any bytes give a language (or the default), and a language that fits one
// read is written back and read again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console_analyser/settings_file.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = FuzzScratchPath(".ini");
    if (!WriteFuzzScratch(path, data, size)) return 0;
    const UnicodeString file = UnicodeString::FromUtf8(path);
    const UnicodeString language = ReadLanguageSetting(file);
    const std::string bytes = language.ToUtf8();
    if (bytes.find('\n') != std::string::npos) std::abort();
    // "LANGUAGE=" + the language + CR LF must fit one read of 199 bytes.
    if (bytes.size() + 11 <= 199 && (bytes.empty() || bytes.back() != '\r')) {
        if (!WriteLanguageSetting(file, language)) std::abort();
        if (ReadLanguageSetting(file) != language) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}

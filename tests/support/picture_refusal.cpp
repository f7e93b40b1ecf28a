/*
 * Loads picture files with a reader chosen by extension and extracts the reason a reader gives
 * when it refuses one. RefusalOf writes the bytes into a fresh TempFolder and goes through
 * LoadPictureFile, where every branch checks that a throwing load left a zero-width picture. It
 * then strips the leading "<path>: " from the exception message.
 */
#include "picture_refusal.h"

#include <gtest/gtest.h>

#include "platform/core/exception.h"
#include "platform/core/gif_image.h"
#include "platform/core/jpeg_image.h"
#include "platform/core/png_image.h"
#include "temp_folder.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void loadGraphic(TGraphic& graphic, const UnicodeString& name, TBitmap& out) {
    try {
        graphic.LoadFromFile(name);
    } catch (...) {
        // The check is on the graphic, not on out, because AssignTo is not reached after a throw.
        EXPECT_EQ(graphic.Width(), 0) << "a refused load left a picture behind";
        throw;
    }
    graphic.AssignTo(out);
}

} // namespace

void LoadPictureFile(const std::string& path, TBitmap& out) {
    const UnicodeString name = UnicodeString::FromUtf8(path);
    if (endsWith(path, ".bmp")) {
        try {
            out.LoadFromFile(name);
        } catch (...) {
            EXPECT_EQ(out.Width(), 0) << "a refused load left a picture behind";
            throw;
        }
    } else if (endsWith(path, ".png")) {
        TPngImage png;
        loadGraphic(png, name, out);
    } else if (endsWith(path, ".gif")) {
        TGIFImage gif;
        loadGraphic(gif, name, out);
    } else {
        TJPEGImage jpeg;
        loadGraphic(jpeg, name, out);
    }
}

std::string RefusalOf(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
    TempFolder dir;
    const std::string path = dir.at(fileName);
    WriteFileBytes(path, bytes);
    TBitmap picture;
    try {
        LoadPictureFile(path, picture);
    } catch (const Exception& e) {
        const std::string message = e.what();
        const std::string lead = path + ": ";
        // rfind with position 0 matches only at the start, so this is a starts-with test. A
        // message without the prefix is returned whole after the failure is recorded.
        if (message.rfind(lead, 0) != 0) {
            ADD_FAILURE() << "the refusal does not name the file: " << message;
            return message;
        }
        return message.substr(lead.size());
    }
    ADD_FAILURE() << fileName << " was not refused";
    return "";
}

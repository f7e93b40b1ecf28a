/*
 * Fills a 100 x 79 bitmap with a smooth colour ramp. The same picture is then turned into a Qt
 * icon for the windows.
 */
#include "platform/gui/program_picture.h"

#include <QPixmap>
#include <cstdint>

#include "platform/gui/image.h"

TBitmap ProgramPicture() {
    TBitmap bitmap;
    bitmap.SetSize(100, 79);
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::uint8_t* row = bitmap.ScanLine(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Three bytes a pixel. Across the row the first byte falls from 255 at x = 0 to 57 at
            // x = 99 while the third rises from 0 to 198. Down the rows the second byte climbs by
            // 3, reaching 234 at y = 78.
            row[3 * x + 0] = static_cast<std::uint8_t>(255 - 2 * x);
            row[3 * x + 1] = static_cast<std::uint8_t>(3 * y);
            row[3 * x + 2] = static_cast<std::uint8_t>(2 * x);
        }
    }
    return bitmap;
}

QIcon ProgramWindowIcon() {
    return QIcon(QPixmap::fromImage(ToQImage(ProgramPicture())));
}

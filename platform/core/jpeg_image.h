#pragma once
// TJPEGImage: JPEG decoding and encoding through libjpeg (IJG API 62). Decoding uses the
// library's defaults (islow DCT, fancy upsampling) into 24-bit colour; encoding uses
// jpeg_set_defaults and jpeg_set_quality(CompressionQuality, TRUE) and nothing else.

#include <cstdint>
#include <functional>
#include <vector>

#include "graphic.h"

class TStream;

enum TJPEGPixelFormat { jf24Bit, jf8Bit };

class TJPEGImage : public TGraphic {
public:
    // Decoding always yields 24-bit colour; the setting is kept for the designed call.
    TJPEGPixelFormat PixelFormat = jf24Bit;
    // 1..100, used by SaveToStream.
    int CompressionQuality = 90;

    void LoadFromFile(const UnicodeString& fileName) override;
    // Decodes the JPEG held by the stream from its current position to its end. fileName
    // names the source in error messages.
    void LoadFromStream(TStream& stream, const UnicodeString& fileName);
    // Decodes a JPEG held in memory.
    void LoadFromMemory(const std::uint8_t* data, std::size_t size, const UnicodeString& sourceName);

    // Takes a copy of the bitmap as the picture to encode.
    void Assign(const TBitmap& source) { bitmap_.Assign(source); }
    // The picture to encode, for callers that fill it in place (no copy needed).
    TBitmap& Bitmap() { return bitmap_; }

    // Encodes the picture as a colour, sequential JPEG at CompressionQuality and writes it at
    // the stream's position. Throws Exception on a failed write or an empty picture.
    void SaveToStream(TStream& stream);
    std::vector<std::uint8_t> SaveToMemory();
};

using JpegBandStart = std::function<void(int width, int height)>;
using JpegBandTake = std::function<void(int firstRow, int rowCount, const std::uint8_t* rows)>;

// Decodes a JPEG file a band of rows at a time without ever holding the whole picture, for
// callers that read it once from top to bottom. The file is checked and decoded exactly as
// TJPEGImage::LoadFromFile does it. start(width, height) runs once the header is accepted; then
// take(firstRow, rowCount, rows) receives bands of about bandBytes (at least a row; the last
// band may be smaller), in
// blue, green, red order, rows of width x 3 bytes back to back, valid only during the call.
// Throws Exception("<file>: <reason>"); an exception from start or take passes through.
void DecodeJpegFileInBands(const UnicodeString& fileName, std::size_t bandBytes, const JpegBandStart& start,
                           const JpegBandTake& take);

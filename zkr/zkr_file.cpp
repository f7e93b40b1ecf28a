#include "zkr/zkr_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "platform/core/file_replace.h"
#include "platform/core/file_stream.h"
#include "platform/core/jpeg_bands.h"
#include "platform/core/picture_file.h"
#include "zkr/block_mosaic.h"
#include "zkr/level_plan.h"
#include "zkr/scatter_worker.h"

namespace {

std::string Size(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// The plan refuses bad inputs with a message of its own; here it gains the file's name.
zkr::LevelPlan PlanFor(const UnicodeString& fileName, int width, int height, int background,
                       const std::vector<ZKR_RECT>& records) {
    try {
        return zkr::LevelPlan(width, height, background, static_cast<int>(records.size()), records.data());
    } catch (const Exception& e) {
        ThrowFileError(fileName, e.what());
    }
}

// What the picture's levels need, weighed before anything the size of the picture exists.
zkr::LevelPlan::Weight WeighFor(const UnicodeString& fileName, const ZkrPicture& picture, int background) {
    try {
        return zkr::LevelPlan::Weigh(picture.width, picture.height, background,
                                     static_cast<int>(picture.records.size()), picture.records.data());
    } catch (const Exception& e) {
        ThrowFileError(fileName, e.what());
    }
}

} // namespace

int ZkrDecodingBackground(int storedBackground) {
    return std::clamp(storedBackground, 1, 100);
}

void WriteZkrFile(const UnicodeString& fileName, int width, int height, int backgroundQuality,
                  std::vector<ZKR_RECT> records, const std::uint8_t* pixels, int jpegQuality) {
    if (!pixels) ThrowFileError(fileName, "there is no picture to save");
    if (records.empty()) records.push_back({0, 0, 0, 0, 100});
    if (jpegQuality < 1 || jpegQuality > 100)
        ThrowFileError(fileName, "JPEG quality " + std::to_string(jpegQuality) + " lies outside 1..100");
    const zkr::LevelPlan plan = PlanFor(fileName, width, height, backgroundQuality, records);
    // A JPEG has at most 65500 rows, so the mosaic holds at most 65500 / 8 block rows.
    if (zkr::MosaicHeight(plan.Size()) > 65500)
        ThrowFileError(fileName, "the " + std::to_string(plan.Size()) +
                                     " bytes of blocks would need a mosaic " +
                                     std::to_string(zkr::MosaicHeight(plan.Size())) +
                                     " pixels high, beyond the 65500 rows of a JPEG");

    // The mosaic is coded one block row (8 pixel rows) at a time straight into the JPEG encoder:
    // neither the block array nor the whole mosaic is ever held.
    const zkr::LevelPlan::BlockCoder coder(plan);
    const std::int64_t blockCount = plan.Size() / kZkrBlockBytes;
    constexpr int blocksPerRow = kZkrMosaicWidth / 8;
    const std::vector<std::uint8_t> jpeg = EncodeJpegInBands(
        kZkrMosaicWidth, zkr::MosaicHeight(plan.Size()), jpegQuality, 8,
        [&](int firstRow, int rowCount, std::uint8_t* band) {
            std::memset(band, 0,
                        static_cast<std::size_t>(rowCount) * kZkrMosaicWidth * 3); // unwritten bytes are 0
            const std::int64_t first = std::int64_t{firstRow / 8} * blocksPerRow;
            coder.Gather(pixels, first, std::min(first + blocksPerRow, blockCount), band,
                         kZkrMosaicWidth * 3);
        },
        fileName.ToUtf8());

    const ZKR_HEADER header{width, height, backgroundQuality, static_cast<std::int32_t>(records.size())};
    ReplaceFileContent(fileName, {std::as_bytes(std::span(&header, 1)), std::as_bytes(std::span(records)),
                                  std::as_bytes(std::span(jpeg))});
}

namespace {

// The rest of a ZKR file once its header has passed: the records, then the block mosaic decoded
// straight into the picture.
ZkrPicture ReadRecordsAndMosaic(const UnicodeString& fileName, TFileStream& stream, std::int64_t fileSize,
                                const ZKR_HEADER& header) {
    ZkrPicture picture;
    picture.width = header.width;
    picture.height = header.height;
    picture.backgroundQuality = header.backgroundQuality;
    picture.records.resize(static_cast<std::size_t>(header.rectCount));
    stream.ReadBuffer(picture.records.data(), picture.records.size() * sizeof(ZKR_RECT));
    for (std::size_t i = 0; i < picture.records.size(); ++i) {
        const int density = picture.records[i].density;
        if (density < 0 || density > 100)
            ThrowFileError(fileName, "record " + std::to_string(i + 1) + " has density " +
                                         std::to_string(density) + ", outside 0..100");
    }

    std::vector<std::uint8_t> jpeg(static_cast<std::size_t>(fileSize - stream.Position()));
    stream.ReadBuffer(jpeg.data(), jpeg.size());
    stream.Close();
    if (jpeg.empty()) ThrowFileError(fileName, "the file ends before its block mosaic");

    const int background = ZkrDecodingBackground(picture.backgroundQuality);
    std::optional<zkr::LevelPlan> plan;
    std::optional<zkr::LevelPlan::BlockCoder> coder;
    std::int64_t blockCount = 0;
    std::int64_t blocksPerRow = 0;
    std::vector<std::uint8_t> lastBand;
    std::optional<zkr::ScatterWorker> scatter;

    // Everything the header and records claim is weighed against the mosaic's header before the
    // plan's tables or the picture exist; then the mosaic's block rows go straight into the
    // picture as they are decoded, so the mosaic is never held whole, and decoding stops after
    // the last block row that holds a needed block.
    const auto start = [&](const JpegFrame& frame) {
        if (frame.components == 1)
            ThrowFileError(fileName, "the block mosaic is a greyscale JPEG, not a colour one");
        if (frame.components != 3)
            ThrowFileError(fileName, "the block mosaic has " + std::to_string(frame.components) +
                                         " colour components, not the 3 of a colour JPEG");
        if (frame.width % 8 != 0)
            ThrowFileError(fileName, "the block mosaic is " + std::to_string(frame.width) +
                                         " pixels wide, not a multiple of 8");
        const zkr::LevelPlan::Weight weight = WeighFor(fileName, picture, background);
        const std::int64_t needed = weight.Bytes();
        const std::int64_t mosaicBytes = std::int64_t{frame.width} * frame.height * 3;
        if (mosaicBytes < needed)
            ThrowFileError(fileName, "the block mosaic of " + Size(frame.width, frame.height) +
                                         " pixels holds " + std::to_string(mosaicBytes) +
                                         " bytes, fewer than the " + std::to_string(needed) +
                                         " that the header and records call for");
        plan.emplace(weight);
        coder.emplace(*plan);
        blockCount = plan->Size() / kZkrBlockBytes;
        blocksPerRow = frame.width / 8;
        // Blackened by the worker before its first band: pixels that no block covers are black.
        picture.pixels = std::make_unique_for_overwrite<std::uint8_t[]>(picture.PixelBytes());
        scatter.emplace(*coder, picture.pixels.get(), picture.PixelBytes());
        if (blockCount == 0) return 0;
        return static_cast<int>(
            std::min<std::int64_t>((blockCount + blocksPerRow - 1) / blocksPerRow * 8, frame.height));
    };
    const auto take = [&](int firstRow, int rowCount, const std::uint8_t* band) {
        const std::int64_t rowBytes = blocksPerRow * 24;
        const std::int64_t first = std::int64_t{firstRow / 8} * blocksPerRow;
        const std::int64_t end = std::min(first + blocksPerRow, blockCount);
        if (first >= end) return;
        if (rowCount < 8) { // a partial last block row: its missing rows read as 0
            lastBand.assign(static_cast<std::size_t>(rowBytes * 8), 0);
            std::memcpy(lastBand.data(), band, static_cast<std::size_t>(rowBytes * rowCount));
            band = lastBand.data();
        }
        scatter->Push(band, rowBytes, first, end);
    };
    DecodeJpegInBands(jpeg.data(), jpeg.size(), fileName, 8, start, take);
    scatter->Finish();
    return picture;
}

} // namespace

ZkrPicture ReadZkrFile(const UnicodeString& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    const std::int64_t fileSize = stream.Size();
    if (fileSize < std::int64_t{sizeof(ZKR_HEADER)})
        ThrowFileError(fileName, "the file ends inside its 16-byte header (it is " +
                                     std::to_string(fileSize) + " bytes long)");
    ZKR_HEADER header;
    stream.ReadBuffer(&header, sizeof header);
    if (header.width < 1 || header.height < 1)
        ThrowFileError(fileName, "the header gives a picture of " + Size(header.width, header.height) +
                                     " pixels; a picture has at least 1 x 1");
    if (!PictureSizeAllowed(header.width, header.height))
        ThrowFileError(fileName, "the header claims a picture of " + Size(header.width, header.height) +
                                     " pixels, beyond the 2 GiB of a 24-bit picture");
    if (header.rectCount < 1)
        ThrowFileError(fileName, "the header gives " + std::to_string(header.rectCount) +
                                     " records; a ZKR file holds at least 1");
    const std::int64_t recordsRoom =
        (fileSize - std::int64_t{sizeof(ZKR_HEADER)}) / std::int64_t{sizeof(ZKR_RECT)};
    if (header.rectCount > recordsRoom)
        ThrowFileError(fileName, "the file ends inside record " + std::to_string(recordsRoom + 1) + " of " +
                                     std::to_string(header.rectCount) + " (it is " +
                                     std::to_string(fileSize) + " bytes long)");

    // Everything the file claims has been weighed against the file itself; what may still run out
    // is the memory for the picture, reported as a picture file's load reports it.
    try {
        return ReadRecordsAndMosaic(fileName, stream, fileSize, header);
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemory(fileName, "for a picture", header.width, header.height);
    }
}

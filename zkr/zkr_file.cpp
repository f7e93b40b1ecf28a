#include "zkr/zkr_file.h"

#include <algorithm>
#include <string>

#include "platform/core/bitmap.h"
#include "platform/core/exception.h"
#include "platform/core/file_stream.h"
#include "zkr/block_mosaic.h"
#include "zkr/level_plan.h"
#include "zkr/mosaic_jpeg.h"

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

} // namespace

int ZkrDecodingBackground(int storedBackground) { return std::clamp(storedBackground, 1, 100); }

void WriteZkrFile(const UnicodeString& fileName, int width, int height, int backgroundQuality,
                  std::vector<ZKR_RECT> records, const std::uint8_t* pixels, int jpegQuality) {
    if (records.empty()) records.push_back({0, 0, 0, 0, 100});
    if (jpegQuality < 1 || jpegQuality > 100)
        ThrowFileError(fileName, "JPEG quality " + std::to_string(jpegQuality) + " lies outside 1..100");
    const zkr::LevelPlan plan = PlanFor(fileName, width, height, backgroundQuality, records);
    if (!PictureSizeAllowed(kZkrMosaicWidth, zkr::MosaicHeight(plan.Size())))
        ThrowFileError(fileName, "the block mosaic of " + std::to_string(plan.Size()) + " bytes would exceed 2 GiB");

    // The blocks are coded straight into the mosaic's pixels: the mosaic is the block array in
    // another order, so no separate array is needed.
    TBitmap mosaic;
    mosaic.SetSize(kZkrMosaicWidth, zkr::MosaicHeight(plan.Size()));
    plan.Encode(pixels, mosaic.ScanLine(0), zkr::BlockLayout::Mosaic(kZkrMosaicWidth));
    const std::vector<std::uint8_t> jpeg = zkr::EncodeMosaic(mosaic, jpegQuality);

    const ZKR_HEADER header{width, height, backgroundQuality, static_cast<std::int32_t>(records.size())};
    TFileStream stream(fileName, fmCreate);
    stream.WriteBuffer(&header, sizeof header);
    stream.WriteBuffer(records.data(), records.size() * sizeof(ZKR_RECT));
    stream.WriteBuffer(jpeg.data(), jpeg.size());
    stream.Close();
}

ZkrPicture ReadZkrFile(const UnicodeString& fileName) {
    TFileStream stream(fileName, fmOpenRead);
    const std::int64_t fileSize = stream.Size();
    if (fileSize < std::int64_t{sizeof(ZKR_HEADER)})
        ThrowFileError(fileName, "the file ends inside its 16-byte header (it is " + std::to_string(fileSize) +
                                     " bytes long)");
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
    const std::int64_t recordsRoom = (fileSize - std::int64_t{sizeof(ZKR_HEADER)}) / std::int64_t{sizeof(ZKR_RECT)};
    if (header.rectCount > recordsRoom)
        ThrowFileError(fileName, "the file ends inside record " + std::to_string(recordsRoom + 1) + " of " +
                                     std::to_string(header.rectCount) + " (it is " + std::to_string(fileSize) +
                                     " bytes long)");

    ZkrPicture picture;
    picture.width = header.width;
    picture.height = header.height;
    picture.backgroundQuality = header.backgroundQuality;
    picture.records.resize(static_cast<std::size_t>(header.rectCount));
    stream.ReadBuffer(picture.records.data(), picture.records.size() * sizeof(ZKR_RECT));
    for (std::size_t i = 0; i < picture.records.size(); ++i) {
        const int density = picture.records[i].density;
        if (density < 0 || density > 100)
            ThrowFileError(fileName, "record " + std::to_string(i + 1) + " has density " + std::to_string(density) +
                                         ", outside 0..100");
    }

    TBitmap mosaic;
    {
        std::vector<std::uint8_t> jpeg(static_cast<std::size_t>(fileSize - stream.Position()));
        stream.ReadBuffer(jpeg.data(), jpeg.size());
        mosaic = zkr::DecodeMosaic(jpeg.data(), jpeg.size(), fileName);
    }

    const zkr::LevelPlan plan = PlanFor(fileName, picture.width, picture.height,
                                        ZkrDecodingBackground(picture.backgroundQuality), picture.records);
    const std::int64_t mosaicBytes = std::int64_t{mosaic.Width()} * mosaic.Height() * 3;
    if (mosaicBytes < plan.Size())
        ThrowFileError(fileName, "the block mosaic of " + Size(mosaic.Width(), mosaic.Height()) + " pixels holds " +
                                     std::to_string(mosaicBytes) + " bytes, fewer than the " +
                                     std::to_string(plan.Size()) + " that the header and records call for");

    // Not zero-filled here: the decode blackens each band of rows itself, on its own thread.
    picture.pixels = std::make_unique_for_overwrite<std::uint8_t[]>(picture.PixelBytes());
    constexpr auto black = zkr::LevelPlan::Uncovered::Black;
    if (mosaic.Height() % 8 == 0) {
        plan.Decode(mosaic.ScanLine(0), picture.pixels.get(), zkr::BlockLayout::Mosaic(mosaic.Width()), black);
    } else {
        // A partial last block row has no pixels for its lower rows: read it as a block array,
        // where they are 0, as ZKR::Load would give them.
        std::vector<std::uint8_t> blocks;
        zkr::MosaicToBlocks(mosaic, blocks);
        plan.Decode(blocks.data(), picture.pixels.get(), zkr::BlockLayout::Array(), black);
    }
    return picture;
}

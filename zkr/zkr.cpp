/*
 * Entry points of ZKR. Each builds a LevelPlan from the same width, height, background and
 * records. The plan then encodes or decodes the block array. Save and Load convert between the
 * block array and the JPEG mosaic through the stream.
 */
#include "zkr/zkr.h"

#include <climits>
#include <string>

#include "platform/core/exception.h"
#include "zkr/block_mosaic.h"
#include "zkr/level_plan.h"
#include "zkr/mosaic_jpeg.h"

int ZKR::Encode(int width, int height, const unsigned char* src, unsigned char* blocks, int backgroundQuality,
                int rectCount, const ZKR_RECT* rects) {
    const zkr::LevelPlan plan(width, height, backgroundQuality, rectCount, rects);
    // The size is returned as an int, so a plan beyond INT_MAX bytes is refused before any block
    // is written.
    if (plan.Size() > INT_MAX)
        throw Exception("the block array of " + std::to_string(plan.Size()) + " bytes exceeds 2 GiB");
    plan.Encode(src, blocks, zkr::BlockLayout::Array());
    return static_cast<int>(plan.Size());
}

void ZKR::Decode(int width, int height, unsigned char* out, const unsigned char* blocks, unsigned int size,
                 int backgroundQuality, int rectCount, const ZKR_RECT* rects) {
    const zkr::LevelPlan plan(width, height, backgroundQuality, rectCount, rects);
    // Checking size against the plan keeps Decode from reading past the end of blocks.
    if (plan.Size() > size)
        throw Exception("the block array holds " + std::to_string(size) + " bytes but its levels need " +
                        std::to_string(plan.Size()));
    plan.Decode(blocks, out, zkr::BlockLayout::Array());
}

std::int64_t ZKR::BlockArraySize(int width, int height, int backgroundQuality, int rectCount,
                                 const ZKR_RECT* rects) {
    // Takes only the plan's weight, not a whole plan.
    return zkr::LevelPlan::Weigh(width, height, backgroundQuality, rectCount, rects).Bytes();
}

void ZKR::Save(int size, const unsigned char* blocks, TFileStream* stream, int jpegQuality) {
    TBitmap mosaic;
    zkr::BlocksToMosaic(size, blocks, mosaic);
    const std::vector<std::uint8_t> jpeg = zkr::EncodeMosaic(mosaic, jpegQuality);
    stream->WriteBuffer(jpeg.data(), jpeg.size());
}

int ZKR::Load(std::vector<unsigned char>& blocks, TFileStream* stream) {
    const std::int64_t remaining = stream->Size() - stream->Position();
    // A stream positioned at or past its end gives an empty buffer instead of a negative size.
    std::vector<std::uint8_t> jpeg(static_cast<std::size_t>(remaining > 0 ? remaining : 0));
    stream->ReadBuffer(jpeg.data(), jpeg.size());
    const TBitmap mosaic = zkr::DecodeMosaic(jpeg.data(), jpeg.size(), stream->Name());
    zkr::MosaicToBlocks(mosaic, blocks);
    // Mosaic bytes, not the plan's size: a 1000 x 16 mosaic gives 48000.
    return mosaic.Width() * mosaic.Height() * 3;
}

/*
 * Turns a blue, green, red bitmap of 3 bytes per pixel into a JPEG in memory with libjpeg.
 * inputRows first converts every pixel into the codec's grey, RGB or four-component ink layout.
 * encodeGuarded then configures the codec from JpegOptions and feeds it those rows, while
 * libjpeg's fatal errors longjmp back into it instead of ending the process. EncodeJpeg copies the
 * memory destination's buffer into a vector and frees it, or throws when encoding failed.
 */
#include "tests/support/jpeg_writer.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// pub comes first so the err pointer libjpeg holds, which points at pub, can be cast back to the
// whole Errors.
struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which would end the process, with a jump back to
// encodeGuarded's setjmp.
void onError(j_common_ptr codec) {
    std::longjmp(reinterpret_cast<Errors*>(codec->err)->jump, 1);
}

// Rows in the codec's input layout, made before libjpeg is entered.
std::vector<std::uint8_t> inputRows(const TBitmap& picture, const JpegOptions& options, int& components) {
    // Greyscale takes precedence over ink: one component; otherwise three for plain colour, and
    // four for Cmyk and Ycck.
    components = options.greyscale ? 1 : (options.ink == JpegInk::None ? 3 : 4);
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(picture.Width()) * picture.Height() * components);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* p = picture.ScanLine(y);
        for (int x = 0; x < picture.Width(); ++x, p += 3) {
            const unsigned b = p[0], g = p[1], r = p[2];
            if (components == 1) {
                out.push_back(JpegFixtureGrey(p));
            } else if (components == 3) {
                out.insert(out.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                       static_cast<std::uint8_t>(b)});
            } else {
                // Inverted ink: k = max(R, G, B) and R = c * k / 255, so c = R * 255 / k.
                const unsigned k = std::max({r, g, b});
                const auto part = [k](unsigned v) {
                    return static_cast<std::uint8_t>(k ? (v * 255 + k / 2) / k : 0);
                };
                // For R=200, G=100, B=0: k=200, c=(200*255+100)/200=255, m=(100*255+100)/200=128
                // and y=0, so the stored ink is 255, 128, 0, 200.
                std::uint8_t ink[4] = {part(r), part(g), part(b), static_cast<std::uint8_t>(k)};
                // Plain ink without the Adobe marker stores the inverse of each value, so the
                // example above becomes 0, 127, 255, 55.
                if (options.ink == JpegInk::Cmyk && !options.adobeMarker)
                    for (auto& v : ink)
                        v = static_cast<std::uint8_t>(255 - v);
                out.insert(out.end(), ink, ink + 4);
            }
        }
    }
    return out;
}

// Everything encodeGuarded reads or fills in; buffer and size are set by the memory destination
// and read by EncodeJpeg after encodeGuarded returns.
struct Job {
    const TBitmap* picture;
    const JpegOptions* options;
    std::uint8_t* rows;
    int components;
    unsigned char* buffer;
    unsigned long size;
    const jpeg_scan_info* scans;
    int scanCount;
};

// One full-precision DC scan over the first component, or the first three, and then, for each
// component and each AC coefficient k from 1 to 63, a first scan at Al=8 followed by eight
// refinements down to bit 0. That makes 63 x 9 = 567 scans per component plus the shared DC scan.
std::vector<jpeg_scan_info> hundredsOfScans(int components) {
    std::vector<jpeg_scan_info> scans;
    scans.push_back(components == 1 ? jpeg_scan_info{1, {0, 0, 0, 0}, 0, 0, 0, 0}
                                    : jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int c = 0; c < components; ++c) {
        for (int k = 1; k < 64; ++k) {
            scans.push_back({1, {c, 0, 0, 0}, k, k, 0, 8});
            for (int bit = 8; bit > 0; --bit)
                scans.push_back({1, {c, 0, 0, 0}, k, k, bit, bit - 1});
        }
    }
    return scans;
}

// setjmp sits in this separate function so that EncodeJpeg's locals, read after a longjmp, were
// never changed inside the setjmp frame; a jump lands here and returns false.
bool encodeGuarded(jpeg_compress_struct* codec, Errors* errors, Job* job) {
    if (setjmp(errors->jump)) return false;
    const JpegOptions& o = *job->options;
    jpeg_mem_dest(codec, &job->buffer, &job->size);
    codec->image_width = static_cast<JDIMENSION>(job->picture->Width());
    codec->image_height = static_cast<JDIMENSION>(job->picture->Height());
    codec->input_components = job->components;
    codec->in_color_space =
        job->components == 1 ? JCS_GRAYSCALE : (job->components == 3 ? JCS_RGB : JCS_CMYK);
    // in_color_space must be set before jpeg_set_defaults, which picks its defaults from it; the
    // colour-space and quality calls after it override those defaults.
    jpeg_set_defaults(codec);
    if (o.ink == JpegInk::Ycck) jpeg_set_colorspace(codec, JCS_YCCK);
    if (o.ink == JpegInk::Cmyk) {
        jpeg_set_colorspace(codec, JCS_CMYK);
        codec->write_Adobe_marker = o.adobeMarker ? TRUE : FALSE;
    }
    // TRUE keeps the quantisation tables baseline-compatible.
    jpeg_set_quality(codec, o.quality, TRUE);
    // Sampling factors are set only on the first component of multi-component images; greyscale
    // keeps libjpeg's default.
    if (job->components > 1) {
        codec->comp_info[0].h_samp_factor = o.lumaH;
        codec->comp_info[0].v_samp_factor = o.lumaV;
    }
    if (o.progressive) jpeg_simple_progression(codec);
    // A custom script set after jpeg_simple_progression replaces that script.
    if (job->scans) {
        codec->scan_info = job->scans;
        codec->num_scans = job->scanCount;
    }
    codec->arith_code = o.arithmetic ? TRUE : FALSE;
    codec->restart_in_rows = o.restartRows;
    jpeg_start_compress(codec, TRUE);
    const std::size_t stride = static_cast<std::size_t>(job->picture->Width()) * job->components;
    // Feeds one row per call from the converted buffer; next_scanline advances as libjpeg accepts
    // each row.
    while (codec->next_scanline < codec->image_height) {
        JSAMPROW row = job->rows + codec->next_scanline * stride;
        jpeg_write_scanlines(codec, &row, 1);
    }
    jpeg_finish_compress(codec);
    return true;
}

} // namespace

// The weights sum to 256, so the shift by 8 gives a weighted mean in 0..255: pure red (B=0, G=0,
// R=255) gives 255*77 >> 8 = 76, and white gives 255.
std::uint8_t JpegFixtureGrey(const std::uint8_t* bgr) {
    return static_cast<std::uint8_t>((bgr[2] * 77 + bgr[1] * 150 + bgr[0] * 29) >> 8);
}

std::vector<std::uint8_t> EncodeJpeg(const TBitmap& picture, const JpegOptions& options) {
    int components = 3;
    std::vector<std::uint8_t> rows = inputRows(picture, options, components);
    jpeg_compress_struct codec{};
    Errors errors{};
    codec.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    jpeg_create_compress(&codec);
    // scans must outlive encodeGuarded, because libjpeg reads scan_info while it compresses.
    const std::vector<jpeg_scan_info> scans =
        options.hundredsOfScans ? hundredsOfScans(components) : std::vector<jpeg_scan_info>{};
    Job job{&picture,
            &options,
            rows.data(),
            components,
            nullptr,
            0,
            scans.empty() ? nullptr : scans.data(),
            static_cast<int>(scans.size())};
    const bool ok = encodeGuarded(&codec, &errors, &job);
    // The codec is destroyed and the buffer freed on both paths; a failure may leave job.buffer
    // null, which std::free accepts.
    jpeg_destroy_compress(&codec);
    std::vector<std::uint8_t> out;
    if (ok) out.assign(job.buffer, job.buffer + job.size);
    std::free(job.buffer);
    if (!ok) throw std::runtime_error("libjpeg could not write the fixture");
    return out;
}

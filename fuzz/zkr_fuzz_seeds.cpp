// Writes a few small ZKR files as the reader's seed corpus: make_zkr_fuzz_seeds <folder>.

#include <cstdio>
#include <string>
#include <vector>

#include "zkr/zkr_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_zkr_fuzz_seeds <folder>\n");
        return 2;
    }
    struct Seed {
        int width, height, background;
        std::vector<ZKR_RECT> records;
    };
    // The seeds include a rectangle inside the picture, one covering the whole picture, no records
    // at all, a record starting at x -5 that runs past the width, and a zero-sized record with
    // density 0.
    const Seed seeds[] = {
        {20, 10, 50, {{4, 2, 8, 4, 100}}},
        {64, 48, 90, {{0, 0, 64, 48, 100}}},
        {101, 33, 8, {}},
        {40, 40, 0, {{20, 20, 4, 4, 100}, {-5, 30, 90, 3, 30}}},
        {16, 16, 1, {{0, 0, 0, 0, 0}}},
        // Overlapping shapes: nested rectangles, one-pixel strips, runs past the row's end.
        {48, 40, 60, {{0, 0, 48, 40, 20}, {4, 4, 40, 32, 40}, {8, 8, 32, 24, 60}, {12, 12, 24, 16, 100}}},
        {40, 24, 90, {{3, 0, 1, 24, 100}, {9, 0, 1, 24, 50}, {9, 0, 1, 24, 70}, {30, 5, 15, 4, 20}}},
    };
    int n = 0;
    for (const Seed& s : seeds) {
        // There are 3 bytes per pixel. The byte pattern i * 7 + i / 97 wraps at 256, so
        // neighbouring bytes differ.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.width) * s.height * 3);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 97);
        // Files are numbered seed0, seed1 and so on in table order, inside the given folder.
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".zkr";
        WriteZkrFile(UnicodeString::FromUtf8(path), s.width, s.height, s.background, s.records, pixels.data(),
                     75);
    }
    return 0;
}

// Draws every skeleton and sprite of the game into an output folder:
//
//   artgen OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/skeletons/<name>.json, OUTPUT_FOLDER/sprites/<group>.json and OUTPUT_FOLDER/art.json, an
// index of what was made. Every skeleton is read back with the game's own loader before the program succeeds, so a
// broken figure fails the build. The output is a pure function of this program: fixed seeds, no clock, no input.

#include "tools/artgen/ArtBook.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const artgen::ArtBook book = artgen::ArtBook::Draw();
        const auto problems = book.Write(argv[1]);
        for (const auto& problem : problems) {
            std::fprintf(stderr, "artgen: %s\n", problem.c_str());
        }
        if (!problems.empty()) {
            return 1;
        }
        std::printf("artgen: %zu skeletons, %zu sprites in %s\n", book.skeletonCount(), book.spriteCount(), argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}

/*
 * Loads and saves PNG pictures through SDL and compares them channel by channel. Loading brings
 * each file into one layout, rows of red, green, blue and alpha bytes without gaps, and comparing
 * and saving rely on it. A comparison gathers its figures in one pass and decides at the end
 * whether they stay within the tolerance; describe then puts the same figures into words, so it
 * needs the tolerance used for the comparison.
 */
#include "support/compare_pictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace trevlo::test {

namespace {

// Frees the surface on every way out of a function. For a surface made over borrowed pixels SDL
// frees only the surface, and the picture keeps its bytes.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<Picture> load_picture(const std::string& path, std::string& error) {
    const Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Files may hold palettes, grey or no alpha. RGBA32 means this byte order in memory on any
    // machine, so pixels can be compared byte by byte.
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Picture p;
    p.width = rgba->w;
    p.height = rgba->h;
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    const auto row = static_cast<std::size_t>(p.width) * 4;
    // SDL may pad its rows, so the pitch can be larger than width * 4 and one copy of the whole
    // block could shift the rows.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(p.rgba.data() + row * y,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    return p;
}

bool save_picture(const Picture& picture, const std::string& path, std::string& error) {
    // SDL only reads the pixels here; the surface borrows them.
    const Surface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.width,
                                                       picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

PictureDifference compare_pictures(const Picture& a, const Picture& b, const PictureTolerance& tolerance) {
    PictureDifference d;
    // Pictures without any pixels do not count as the same size, so two empty ones never match.
    d.same_size = a.width == b.width && a.height == b.height && a.width > 0 && a.height > 0;
    if (!d.same_size) return d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t* pa = a.at(x, y);
            const std::uint8_t* pb = b.at(x, y);
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(pa[c] - pb[c]));
            // Taken before the tolerance is applied, so small differences are reported too: 5
            // levels against a tolerance of 8 gives largest 5 and differing 0.
            d.largest = std::max(d.largest, most);
            if (most <= tolerance.levels) continue;
            // Rows are the outer loop, so the first hit is the topmost one, and the leftmost in
            // its row.
            if (d.differing++ == 0) {
                d.first_x = x;
                d.first_y = y;
            }
        }
    d.matches = d.differing <= tolerance.pixels;
    return d;
}

std::string describe(const PictureDifference& d, const Picture& a, const Picture& b,
                     const PictureTolerance& tolerance) {
    if (!d.same_size)
        return std::to_string(a.width) + " x " + std::to_string(a.height) + " against " + std::to_string(b.width) +
               " x " + std::to_string(b.height);
    std::string s = std::to_string(d.differing) + " pixels differ by more than " + std::to_string(tolerance.levels) +
                    " levels (at most " + std::to_string(tolerance.pixels) + " may); the largest difference is " +
                    std::to_string(d.largest) + " levels";
    if (d.differing > 0) s += ", the first at (" + std::to_string(d.first_x) + ", " + std::to_string(d.first_y) + ")";
    return s;
}

}  // namespace trevlo::test

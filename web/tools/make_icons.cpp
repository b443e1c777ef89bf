// Writes the web app's icons as PNG files: the app's own icon picture from
// the shared art, on the rooms' background, in the sizes the manifest names.
//   make-icons OUT_DIR
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/art/art.h"

namespace {

using trevlo::art::Rgba;

bool write_png(const std::string& path, int size, const std::vector<std::uint8_t>& rgba) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

// The icon picture filling `share` of a square of `size` pixels, over the background.
std::vector<std::uint8_t> render(int size, double share) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = trevlo::art::background.r;
        px[i + 1] = trevlo::art::background.g;
        px[i + 2] = trevlo::art::background.b;
        px[i + 3] = 255;
    }
    const trevlo::art::Picture* icon = trevlo::art::picture("spr_icon", 0);
    if (icon == nullptr || icon->width <= 0 || icon->height <= 0) return px;
    const double scale = share * size / std::max(icon->width, icon->height);
    const trevlo::art::Raster r = trevlo::art::rasterise(*icon, scale);
    const int left = (size - r.width) / 2;
    const int top = (size - r.height) / 2;
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            const int tx = left + x;
            const int ty = top + y;
            if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
            const std::uint8_t* s = &r.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(r.width) +
                                             static_cast<std::size_t>(x)) * 4];
            std::uint8_t* d = &px[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) +
                                   static_cast<std::size_t>(tx)) * 4];
            const int a = s[3];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
        }
    }
    return px;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Icon {
        const char* name;
        int size;
        double share;
    };
    // Maskable icons keep the picture inside the central safe circle.
    const Icon icons[] = {
        {"icon-180.png", 180, 0.92},
        {"icon-192.png", 192, 0.92},
        {"icon-512.png", 512, 0.92},
        {"icon-maskable-512.png", 512, 0.72},
    };
    for (const Icon& i : icons) {
        const std::string path = dir + "/" + i.name;
        if (!write_png(path, i.size, render(i.size, i.share))) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

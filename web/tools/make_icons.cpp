// Writes the app's icons as PNG files, drawn from the app's own icon picture
// in the shared art:
//   make-icons OUT_DIR
//     the web app's icons, on the rooms' background, in the sizes the manifest names;
//   make-icons --hicolor OUT_DIR NAME SIZE...
//     the desktop's icons OUT_DIR/SIZExSIZE/apps/NAME.png, the picture alone
//     on transparency, as the window's icon shows it at each size.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// The icon picture filling `share` of a square of `size` pixels, over the
// background or, with `background` off, over transparency.
std::vector<std::uint8_t> render(int size, double share, bool background = true) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    for (std::size_t i = 0; background && i < px.size(); i += 4) {
        px[i] = trevlo::art::background.r;
        px[i + 1] = trevlo::art::background.g;
        px[i + 2] = trevlo::art::background.b;
        px[i + 3] = 255;
    }
    // Small sizes get the icon drawn for them.
    const trevlo::art::Picture* icon = &trevlo::art::icon_for(size);
    if (icon->width <= 0 || icon->height <= 0) return px;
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
                                             static_cast<std::size_t>(x)) *
                                            4];
            std::uint8_t* d =
                &px[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(size) + static_cast<std::size_t>(tx)) * 4];
            const int a = s[3];
            // Source over destination; over an opaque background this is the plain blend.
            const int under = d[3] * (255 - a) / 255;
            const int out = a + under;
            if (out == 0) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * a * 255 + d[c] * under * 255 + out * 127) / (out * 255));
            d[3] = static_cast<std::uint8_t>(out);
        }
    }
    return px;
}

// Writes the desktop's icon in each size into the hicolor layout under `dir`.
int hicolor(const std::string& dir, const std::string& name, char** sizes, int count) {
    for (int k = 0; k < count; ++k) {
        const int size = std::atoi(sizes[k]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "make-icons: %s is not an icon size (16 to 1024)\n", sizes[k]);
            return 2;
        }
        const std::string folder = dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string path = folder + "/" + name + ".png";
        if (error || !write_png(path, size, render(size, 1.0, false))) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "--hicolor") return hicolor(argv[2], argv[3], argv + 4, argc - 4);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR\n       make-icons --hicolor OUT_DIR NAME SIZE...\n");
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
        {"icon-32.png", 32, 0.92},             // the page's own, small: it comes before the first frame
        {"icon-180.png", 180, 0.92},           // the home screen's on iOS
        {"icon-192.png", 192, 0.92},           // the manifest's and the notifications'
        {"icon-512.png", 512, 0.92},           // the manifest's, large
        {"icon-maskable-512.png", 512, 0.72},  // the manifest's, for a launcher's own shape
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

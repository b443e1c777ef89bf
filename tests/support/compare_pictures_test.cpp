// The reference shots' comparison: a picture another machine draws with a
// few levels or a few pixels of difference still matches; a moved control,
// a changed colour or a missing glyph does not, and neither does a picture
// of another size.
#include "support/compare_pictures.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "support/fixture.h"

namespace trevlo::test {
namespace {

const std::string settings_shot = std::string(TREVLO_REFERENCE_SHOTS) + "/settings.png";

Picture reference() {
    std::string error;
    const std::optional<Picture> p = load_picture(settings_shot, error);
    if (!p) ADD_FAILURE() << settings_shot << ": " << error;
    return p.value_or(Picture{});
}

struct Box {
    int x0, y0, x1, y1;
};

// Whether the box holds more than one colour, so that a change to it shows.
bool drawn_in(const Picture& p, const Box& b) {
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            if (std::memcmp(p.at(x, y), p.at(b.x0, b.y0), 4) != 0) return true;
    return false;
}

// The settings screen's boxes (tests/e2e/shots/settings.png).
constexpr Box normal_button{232, 396, 404, 466};
constexpr Box level_two_button{126, 568, 188, 630};
constexpr Box easy_tick{74, 414, 104, 444};

struct Change {
    const char* what;
    std::function<void(Picture&)> apply;
    bool still_matches;
};

class ReferenceShots : public ::testing::TestWithParam<Change> {};

TEST_P(ReferenceShots, MatchOnlyWithinTheTolerance) {
    const Picture original = reference();
    ASSERT_EQ(original.width, 640);
    for (const Box& b : {normal_button, level_two_button, easy_tick})
        ASSERT_TRUE(drawn_in(original, b)) << "the shot no longer shows the settings screen's controls there";
    Picture changed = original;
    GetParam().apply(changed);
    const PictureDifference d = compare_pictures(changed, original);
    EXPECT_EQ(d.matches, GetParam().still_matches) << GetParam().what << ": " << describe(d, changed, original);
}

// Each channel moved by `by` levels, up and down by turns, as a renderer
// that smooths its edges another way would.
void shade_all(Picture& p, int by) {
    for (std::size_t i = 0; i < p.rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        const int v = p.rgba[i] + ((i / 4) % 2 == 0 ? by : -by);
        p.rgba[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    }
}

// `count` pixels spread over the picture, each turned to its opposite.
void flip_pixels(Picture& p, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint8_t* px = p.at((i * 97) % p.width, (i * 131 + 7) % p.height);
        for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(255 - px[c]);
    }
}

// What is drawn in the box, moved right by `dx` pixels; the columns it
// leaves take the box's left edge.
void move_right(Picture& p, const Box& b, int dx) {
    const Picture was = p;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) std::memcpy(p.at(x, y), was.at(std::max(b.x0, x - dx), y), 4);
}

// The box's fill (the colour just inside its top edge's middle, give or
// take 40 levels) made `by` levels greener.
void recolour(Picture& p, const Box& b, int by) {
    const std::uint8_t* centre = p.at((b.x0 + b.x1) / 2, b.y0 + 6);
    const std::uint8_t fill[3] = {centre[0], centre[1], centre[2]};
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            std::uint8_t* px = p.at(x, y);
            if (std::abs(px[0] - fill[0]) + std::abs(px[1] - fill[1]) + std::abs(px[2] - fill[2]) > 40) continue;
            px[1] = static_cast<std::uint8_t>(std::clamp(px[1] + by, 0, 255));
        }
}

// The box painted over with the colour of its top left corner.
void wipe(Picture& p, const Box& b) {
    std::uint8_t corner[4];
    std::memcpy(corner, p.at(b.x0, b.y0), 4);
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) std::memcpy(p.at(x, y), corner, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReferenceShots,
    ::testing::Values(
        Change{"nothing", [](Picture&) {}, true},
        Change{"every channel off by the tolerance's levels",
               [](Picture& p) { shade_all(p, reference_tolerance.levels); }, true},
        Change{"every channel off by one level more", [](Picture& p) { shade_all(p, reference_tolerance.levels + 1); },
               false},
        Change{"as many stray pixels as the tolerance allows",
               [](Picture& p) { flip_pixels(p, reference_tolerance.pixels); }, true},
        Change{"one stray pixel more", [](Picture& p) { flip_pixels(p, reference_tolerance.pixels + 1); }, false},
        Change{"the Normal button moved 2 pixels right", [](Picture& p) { move_right(p, normal_button, 2); }, false},
        Change{"the Normal button moved 1 pixel right", [](Picture& p) { move_right(p, normal_button, 1); }, false},
        Change{"the current level's fill 20 levels greener", [](Picture& p) { recolour(p, level_two_button, 20); },
               false},
        Change{"the tick on Easy gone", [](Picture& p) { wipe(p, easy_tick); }, false}),
    [](const ::testing::TestParamInfo<Change>& param) {
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(ComparePictures, APictureOfAnotherSizeNeverMatches) {
    const Picture original = reference();
    Picture cut = original;
    cut.height -= 1;
    cut.rgba.resize(cut.rgba.size() - static_cast<std::size_t>(cut.width) * 4);
    const PictureDifference d = compare_pictures(cut, original);
    EXPECT_FALSE(d.same_size);
    EXPECT_FALSE(d.matches);
    EXPECT_FALSE(compare_pictures(Picture{}, Picture{}).matches) << "two empty pictures are no match";
}

// The tool the shell tests run: written again by another encoder, the same
// pixels match; a moved button does not; a missing file is an error.
TEST(ComparePictures, TheToolSaysByItsStatus) {
    TempDir dir;
    const Picture original = reference();
    std::string error;
    ASSERT_TRUE(save_picture(original, dir.file("again.png"), error)) << error;
    Picture moved = original;
    move_right(moved, normal_button, 2);
    ASSERT_TRUE(save_picture(moved, dir.file("moved.png"), error)) << error;

    const auto status = [&](const std::string& picture) {
        const std::string command = std::string("'") + TREVLO_COMPARE_PICTURES + "' '" + picture + "' '" +
                                    settings_shot + "' > '" + dir.file("said") + "' 2>&1";
        const int s = std::system(command.c_str());
        return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    };
    EXPECT_EQ(status(dir.file("again.png")), 0) << read_file(dir.file("said"));
    EXPECT_EQ(status(dir.file("moved.png")), 1);
    EXPECT_NE(read_file(dir.file("said"))
                  .find("pixels differ by more than " + std::to_string(reference_tolerance.levels) + " levels"),
              std::string::npos)
        << read_file(dir.file("said"));
    EXPECT_EQ(status(dir.file("none.png")), 2);
}

}  // namespace
}  // namespace trevlo::test

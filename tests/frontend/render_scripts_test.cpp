// Every screen in Arabic, Hindi, Japanese and Chinese, drawn by the headless
// driver's `shot` with the desktop's fonts: each shot is drawn, each line of
// each text fits the canvas unshrunk and keeps clear of every other text
// (in Arabic, a text that starts at the left starting at the right), the
// lines of a text do not run into each other, and the dialogs' and
// messages' lines fit their boxes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/art/art.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "frontend/headless/headless_driver.h"
#include "frontend/shared/scripts.h"
#include "platform/words.h"
#include "support/fixture.h"
#include "support/screen_listing.h"
#include "support/screen_walk.h"

namespace trevlo {
namespace {

using Text = test::ListedText;

// Every screen of a first level and its settings, with the words each shows.
std::string walk(const test::TempDir& dir, const std::string& language, std::vector<std::string>& names) {
    // The walk calls this for a screen's name and puts the returned commands in its script. The
    // name is noted in the same order as the `screen` listings come out, which is what lets the
    // test pair names[i] with screens[i] later.
    return test::first_level_walk([&](const std::string& name) {
        names.push_back(name);
        return "shot " + dir.file(language + "_" + name + ".png") + "\nscreen\n";
    });
}

// The box of one drawn line in canvas units, y growing downwards; name carries the screen and the
// words for the failure message.
struct Drawn {
    std::string name;
    double x0, y0, x1, y1;
};

// Runs the test once per language code. The choice of language belongs to the process, not to the
// fixture, so it is made before the test and undone after it.
class RenderScripts : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The catalogues lie in a folder beside the binary and must be bound before a language is
        // chosen. The next line stops the test if another language comes back, as it would
        // otherwise measure the wrong words.
        bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
        ASSERT_EQ(choose_languages({GetParam()}), GetParam());
        ASSERT_EQ(TTF_Init(), 0);
    }
    void TearDown() override {
        choose_languages({});
        TTF_Quit();
    }
};

TEST_P(RenderScripts, EveryTextOfEveryScreenFitsItsPlace) {
    const std::string language = GetParam();
    test::TempDir dir;
    std::vector<std::string> names;
    const std::string script = walk(dir, language, names);
    HeadlessOptions o;
    o.data_dir = dir.file("data");
    // A fixed time keeps dates on the screens, and so their widths, the same on every run.
    o.now = "2026-03-05 10:00:00";
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run_headless(o, in, out, err, png_shot_writer()), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<test::ListedScreen> screens = test::parse_screen_listing(out.str());
    // Fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(screens.size(), names.size());

    std::string tried;
    const auto fonts = find_fonts(tried);
    ASSERT_TRUE(fonts) << tried;
    Renderer r(*fonts);
    ASSERT_TRUE(r.script_faces()) << "no face for " << language;
    const bool rtl = right_to_left();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const std::string& name = names[i];
        // Zeroed at the start, so a shot that was not written has size 0 and fails the size check
        // too, instead of reading a stray value.
        struct stat st {};
        EXPECT_EQ(stat(dir.file(language + "_" + name + ".png").c_str(), &st), 0) << name;
        EXPECT_GT(st.st_size, 12000) << name << " looks blank";
        std::vector<Drawn> drawn;
        for (const Text& t : screens[i].texts) {
            const art::FontRole role = art::font_role(t.role);
            const std::vector<std::string> lines = text_lines(t.text);
            for (std::size_t k = 0; k < lines.size(); ++k) {
                // An empty line has nothing to measure, but it still uses up its k, so the lines
                // after it keep their distance from the top.
                if (lines[k].empty()) continue;
                const auto m = r.measure(lines[k], role.size, role.bold);
                ASSERT_TRUE(m) << name << ": " << lines[k];
                const double w = m->width;
                const double x0 = !t.left ? t.x - w / 2 : rtl ? canvas_width - t.x - w : t.x;
                // The role's advance is multiplied by the spacing of the language in use, so the
                // lines are placed with the same step the height check below allows them.
                const double advance = role.line_advance * text_line_spacing();
                const double top = t.y + static_cast<double>(k) * advance;
                const std::string what = name + ": \"" + lines[k] + "\"";
                EXPECT_GE(x0, 4) << what;
                EXPECT_LE(x0 + w, canvas_width - 4) << what;
                EXPECT_LE(top + m->ascent + m->descent, canvas_height) << what;
                // The lines of one text stand one advance apart: each fits in it.
                if (lines.size() > 1) {
                    // One unit of slack for rounding in the measured heights.
                    EXPECT_LE(m->ascent + m->descent, advance + 1) << what;
                }
                drawn.push_back({what, x0, top, x0 + w, top + m->ascent + m->descent});
            }
        }
        for (std::size_t a = 0; a < drawn.size(); ++a)
            for (std::size_t b = a + 1; b < drawn.size(); ++b) {
                // Each pair is taken once, and lines of the same text are compared with one
                // another as well.
                const Drawn& p = drawn[a];
                const Drawn& q = drawn[b];
                // Two boxes meet when they overlap both sideways and downwards. Up to 2 units of
                // overlap in height is let through: a line ending at 130 is clear of one starting
                // at 128, but not of one starting at 127.
                const bool meet = p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 - 2 && q.y0 < p.y1 - 2;
                EXPECT_FALSE(meet) << p.name << " runs into " << q.name;
            }
        for (const std::string& prompt : screens[i].dialogs) {
            // Broken with the renderer's own measuring at the prompt's width. Lines are then
            // counted at 1.3 times the text size, so a prompt of two lines takes 2.6 sizes below
            // prompt_top and must end no lower than the field's top.
            const auto lines = break_text(prompt, dialog_layout::prompt_width, dialog_layout::prompt_size, false, r);
            // Above the field.
            EXPECT_LE(dialog_layout::prompt_top + static_cast<double>(lines.size()) * dialog_layout::prompt_size * 1.3,
                      dialog_layout::field.y0)
                << name << ": " << prompt;
            for (const std::string& l : lines)
                EXPECT_LE(r.measure(l, dialog_layout::prompt_size, false)->width, dialog_layout::prompt_width)
                    << name << ": " << l;
        }
        for (const std::string& message : screens[i].messages) {
            const auto lines = r.message_lines(message);
            // The box is worked out from the number of lines, so a long translation makes the
            // panel itself outgrow the canvas; both edges are checked for that.
            const message_layout::MessageBox box = message_layout::message_box(lines.size());
            EXPECT_GE(box.panel.y0, 0) << name;
            EXPECT_LE(box.panel.y1, canvas_height) << name;
            for (const std::string& l : lines)
                EXPECT_LE(r.measure(l, message_layout::text_size, false)->width, message_layout::text_width)
                    << name << ": " << l;
        }
    }
}

// The code also serves as the test's name, where only letters, digits and underscores are allowed:
// zh_CN is valid, zh-CN would not be.
INSTANTIATE_TEST_SUITE_P(Scripts, RenderScripts, testing::Values("ar", "hi", "ja", "zh_CN"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace trevlo

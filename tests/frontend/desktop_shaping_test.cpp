// The desktop's lines in the scripts of their own: the runs a line is cut
// into, in visual order, drawn by SDL_ttf as HarfBuzz's own tools shape and
// draw them (hb-shape's advance, hb-view's ink in the same order), and the
// places where a text may break.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/desktop/fonts.h"
#include "frontend/desktop/renderer.h"
#include "platform/words.h"
#include "support/fixture.h"
#include "support/renderer_fixture.h"

namespace trevlo {
namespace {

// A shell word holding `s`.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string output_of(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!p) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p.get())) > 0;) out.append(buf, n);
    return out;
}

struct Shaped {
    std::vector<int> glyphs;
    // The advance of the whole, in pixels.
    long advance = 0;
};

// hb-shape's glyphs of `text` in the face at `pixels`, left to right as they are drawn.
Shaped hb_shape(const std::string& file, int index, const std::string& script, bool rtl, const std::string& text,
                int pixels = 48) {
    const std::string out = output_of(
        "hb-shape --no-clusters --no-glyph-names --output-format=text --font-size=" + std::to_string(pixels) +
        " --face-index=" + std::to_string(index) + " --script=" + script + " --direction=" + (rtl ? "rtl" : "ltr") +
        " --font-file=" + quoted(file) + " --text=" + quoted(text));
    Shaped s;
    std::string inside = out.substr(0, out.find(']'));
    if (!inside.empty() && inside[0] == '[') inside.erase(0, 1);
    std::istringstream in(inside);
    for (std::string glyph; std::getline(in, glyph, '|');) {
        s.glyphs.push_back(std::stoi(glyph));
        s.advance += std::stol(glyph.substr(glyph.find('+') + 1));
    }
    return s;
}

// How much ink each column of a picture holds, from its first inked column
// to its last: the alpha of a surface of SDL_ttf's, the darkness of a
// grey picture on white.
std::vector<double> ink_columns(SDL_Surface* surface, bool dark_on_white) {
    SurfacePtr s(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    std::vector<double> columns(s ? static_cast<std::size_t>(s->w) : 0);
    if (!s) return columns;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                            x * 4;
            columns[static_cast<std::size_t>(x)] += dark_on_white ? 255 - p[0] : p[3];
        }
    const auto first = std::find_if(columns.begin(), columns.end(), [](double v) { return v > 0; });
    const auto last = std::find_if(columns.rbegin(), columns.rend(), [](double v) { return v > 0; }).base();
    if (first >= last) return {};
    // Each column with its neighbours: the two rasterisers hint a stem a pixel apart.
    const std::vector<double> inked(first, last);
    std::vector<double> smooth(inked.size());
    for (std::size_t i = 0; i < inked.size(); ++i)
        for (std::size_t k = i >= 3 ? i - 3 : 0; k < std::min(inked.size(), i + 4); ++k) smooth[i] += inked[k];
    return smooth;
}

// How alike two ink profiles are (Pearson's correlation), the second
// stretched to the first's width.
double alike(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() < 2 || b.size() < 2) return 0;
    std::vector<double> c(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) c[i] = b[std::min(b.size() - 1, i * (b.size() - 1) / (a.size() - 1))];
    double ma = 0;
    double mc = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mc += c[i];
    }
    ma /= static_cast<double>(a.size());
    mc /= static_cast<double>(a.size());
    double ab = 0;
    double aa = 0;
    double cc = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (c[i] - mc);
        aa += (a[i] - ma) * (a[i] - ma);
        cc += (c[i] - mc) * (c[i] - mc);
    }
    return aa > 0 && cc > 0 ? ab / std::sqrt(aa * cc) : 0;
}

class DesktopShaping : public test::WithRenderer {
protected:
    void speak(const std::string& language) {
        bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
        ASSERT_EQ(choose_languages({language}), language);
        ASSERT_TRUE(renderer_->script_faces()) << "no face for " << language;
    }
    void TearDown() override {
        choose_languages({});
        WithRenderer::TearDown();
    }
    // The file and index of a run's face.
    std::pair<std::string, int> face_of(const Renderer::Run& run, bool bold) {
        if (!run.script_face) return {bold ? fonts_.bold : fonts_.regular, 0};
        const ScriptFaces& f = *renderer_->script_faces();
        return bold ? std::make_pair(f.bold, f.bold_index) : std::make_pair(f.regular, f.regular_index);
    }
};

using Line = std::vector<Renderer::Run>;

}  // namespace

void PrintTo(const Renderer::Run& r, std::ostream* os) {
    *os << '"' << r.text << "\" " << (r.script_face ? "script face " : "own face ") << script_tag(r.script)
        << (r.right_to_left ? " rtl" : " ltr");
}

namespace {

// Runs in visual order, from the left: fribidi's order of an Arabic line
// with a number or a Latin name, each run of one script in one face.
TEST_F(DesktopShaping, ALineIsCutIntoRunsInVisualOrder) {
    speak("ar");
    struct Case {
        std::string line;
        Line runs;
    };
    const Case cases[] = {
        {"استرح الآن", {{"استرح الآن", true, Script::arabic, true}}},
        // A number reads from the left inside the line read from the right.
        {"آخر 35 يومًا",
         {{" يومًا", true, Script::arabic, true},
          {"35", true, Script::arabic, false},
          {"آخر ", true, Script::arabic, true}}},
        // A Latin name in the app's own face, left to right.
        {"نشرنا على Facebook الآن",
         {{" الآن", true, Script::arabic, true},
          {"Facebook", false, Script::latin, false},
          {"نشرنا على ", true, Script::arabic, true}}},
        {"19", {{"19", true, Script::common, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(renderer_->visual_runs(c.line, false, 30), c.runs) << c.line;
}

TEST_F(DesktopShaping, EnglishAndTheOtherLanguagesAreDrawnWhole) {
    EXPECT_TRUE(renderer_->visual_runs("Rest now for", false, 30).empty());
    EXPECT_FALSE(renderer_->script_faces());
    bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    ASSERT_EQ(choose_languages({"de"}), "de");
    EXPECT_TRUE(renderer_->visual_runs("Jetzt Pause für", false, 30).empty());
}

// Each run as SDL_ttf draws it is HarfBuzz's shaping of it in the run's
// face, script and direction: SDL_ttf's width is the advance of the glyphs
// hb-shape gives for the run (SDL_ttf tells no glyph ids; unjoined or in
// another face, the width differs).
TEST_F(DesktopShaping, RunsAreShapedAsHarfBuzzShapesThem) {
    struct Case {
        std::string language;
        std::string line;
        bool bold;
    };
    const Case cases[] = {
        {"ar", "استرح الآن لمدة", false},     {"ar", "التدريب التالي", true},
        {"ar", "آخر 35 يومًا تدريبيًا", false}, {"hi", "अब आराम करें", false},
        {"hi", "प्रशिक्षण के कुल दिन", true},     {"ja", "記録をFacebookに投稿しました！", false},
    };
    const int pixels = 48;
    for (const Case& c : cases) {
        speak(c.language);
        const Line runs = renderer_->visual_runs(c.line, c.bold, pixels);
        ASSERT_FALSE(runs.empty()) << c.line;
        for (const Renderer::Run& r : runs) {
            const auto [file, index] = face_of(r, c.bold);
            const std::string script(script_tag(r.script == Script::common ? text_script()->script : r.script));
            const Shaped s = hb_shape(file, index, script, r.right_to_left, r.text);
            ASSERT_FALSE(s.glyphs.empty()) << r.text;
            TTF_Font* f = renderer_->run_font(r, c.bold, pixels);
            ASSERT_NE(f, nullptr);
            int w = 0;
            int h = 0;
            ASSERT_EQ(TTF_SizeUTF8(f, r.text.c_str(), &w, &h), 0);
            // Each glyph's advance rounded to a whole pixel.
            EXPECT_NEAR(w, static_cast<double>(s.advance), static_cast<double>(s.glyphs.size())) << r.text;
        }
    }
}

// What SDL_ttf draws of a run is what HarfBuzz's own hb-view draws of it:
// the same glyphs in the same order give the same ink along the line, and
// the line drawn the other way round (its glyphs in the opposite order)
// does not.
TEST_F(DesktopShaping, RunsAreDrawnAsHarfBuzzsOwnToolDrawsThem) {
    struct Case {
        std::string language;
        std::string line;
    };
    const Case cases[] = {
        {"ar", "استرح الآن لمدة"},
        {"ar", "التدريب التالي"},
        {"hi", "प्रशिक्षण के कुल दिन"},
        {"hi", "अब आराम करें"},
    };
    const int pixels = 48;
    test::TempDir dir;
    for (const Case& c : cases) {
        speak(c.language);
        const Line runs = renderer_->visual_runs(c.line, false, pixels);
        ASSERT_EQ(runs.size(), 1u) << c.line;
        const Renderer::Run& r = runs[0];
        const auto [file, index] = face_of(r, false);
        TTF_Font* f = renderer_->run_font(r, false, pixels);
        ASSERT_NE(f, nullptr);
        SurfacePtr drawn(TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{0, 0, 0, 255}));
        ASSERT_TRUE(drawn);
        const std::string png = dir.file("hb-view.png");
        output_of("hb-view --margin=0 --output-format=png --font-size=" + std::to_string(pixels) +
                  " --face-index=" + std::to_string(index) + " --script=" + std::string(script_tag(r.script)) +
                  " --direction=" + (r.right_to_left ? "rtl" : "ltr") + " --font-file=" + quoted(file) +
                  " --text=" + quoted(r.text) + " --output-file=" + quoted(png));
        SurfacePtr reference(IMG_Load(png.c_str()));
        ASSERT_TRUE(reference) << IMG_GetError();
        const std::vector<double> ours = ink_columns(drawn.get(), false);
        const std::vector<double> theirs = ink_columns(reference.get(), true);
        ASSERT_FALSE(ours.empty()) << c.line;
        EXPECT_NEAR(static_cast<double>(ours.size()), static_cast<double>(theirs.size()), 3) << c.line;
        const std::vector<double> turned(theirs.rbegin(), theirs.rend());
        const double same = alike(ours, theirs);
        EXPECT_GT(same, 0.9) << c.line;
        EXPECT_GT(same - alike(ours, turned), 0.2) << c.line << ": " << same << " against " << alike(ours, turned);
    }
}

// Joined, an Arabic word is not its letters side by side.
TEST_F(DesktopShaping, ArabicLettersAreJoined) {
    speak("ar");
    const std::string word = "تدريب";
    const Renderer::Run run{word, true, Script::arabic, true};
    const auto [file, index] = face_of(run, false);
    const Shaped joined = hb_shape(file, index, "Arab", true, word);
    Shaped apart;
    for (const std::string letter : {"ت", "د", "ر", "ي", "ب"}) {
        const Shaped one = hb_shape(file, index, "Arab", true, letter);
        apart.glyphs.insert(apart.glyphs.begin(), one.glyphs.begin(), one.glyphs.end());
    }
    EXPECT_NE(joined.glyphs, apart.glyphs);
    ASSERT_EQ(renderer_->visual_runs(word, false, 48), Line{run});
}

// libunibreak's rules: a Chinese or Japanese sentence breaks between its
// characters, never inside a Latin word or before closing punctuation; the
// other languages between words.
TEST_F(DesktopShaping, TextsBreakByTheUnicodeRules) {
    struct Case {
        std::string language;
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", "How many squats", {"How ", "many ", "squats"}},
        {"ja", "記録をFacebookに。", {"記", "録", "を", "Facebook", "に。"}},
        {"zh_CN", "下一个训练日", {"下", "一", "个", "训", "练", "日"}},
        {"ar", "استرح الآن", {"استرح ", "الآن"}},
        {"hi", "अब आराम करें", {"अब ", "आराम ", "करें"}},
    };
    for (const Case& c : cases) {
        if (c.language.empty()) {
            choose_languages({});
        } else {
            speak(c.language);
        }
        std::vector<std::string> pieces;
        std::size_t from = 0;
        for (const std::size_t at : renderer_->break_points(c.text)) {
            pieces.push_back(c.text.substr(from, at - from));
            from = at;
        }
        pieces.push_back(c.text.substr(from));
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

// A Japanese message too wide for its box is broken between characters, each line within the width.
TEST_F(DesktopShaping, AJapaneseMessageFillsItsLines) {
    speak("ja");
    const std::string text = "記録をFacebookに投稿しました！次のトレーニング日まで休みましょう。";
    const std::vector<std::string> lines = renderer_->message_lines(text);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& l : lines) {
        joined += l;
        const auto m = renderer_->measure(l, message_layout::text_size, false);
        ASSERT_TRUE(m);
        EXPECT_LE(m->width, message_layout::text_width) << l;
        EXPECT_EQ(l.find("Faceb"), l.find("Facebook")) << "a word broken: " << l;
    }
    EXPECT_EQ(joined, text);
}

}  // namespace
}  // namespace trevlo

// What both front ends share for the scripts of their own: each language's
// script and direction, a line's runs of one script, UTF-8 read safely,
// texts broken at the front end's break points, and a text that starts at
// the left starting at the right where the language is written so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/shared/frame_view.h"
#include "frontend/shared/scripts.h"
#include "platform/words.h"

namespace trevlo {
namespace {

TEST(TextScripts, EachLanguageHasItsScriptDirectionAndFace) {
    struct Case {
        std::string language;
        const char* tag;
        bool rtl;
        const char* package;
    };
    const Case cases[] = {
        {"ar", "Arab", true, "fonts-noto-core"},
        {"ar_EG.UTF-8", "Arab", true, "fonts-noto-core"},
        {"hi", "Deva", false, "fonts-noto-core"},
        {"ja", "Hani", false, "fonts-noto-cjk"},
        {"zh_CN", "Hani", false, "fonts-noto-cjk"},
        {"zh", "Hani", false, "fonts-noto-cjk"},
        {"de", nullptr, false, nullptr},
        {"en", nullptr, false, nullptr},
        {"", nullptr, false, nullptr},
        {"arz", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        const LanguageScript* s = language_script(c.language);
        if (c.tag == nullptr) {
            EXPECT_EQ(s, nullptr) << c.language;
            continue;
        }
        ASSERT_NE(s, nullptr) << c.language;
        EXPECT_EQ(s->script_tag, c.tag) << c.language;
        EXPECT_EQ(s->right_to_left, c.rtl) << c.language;
        EXPECT_EQ(s->package, c.package) << c.language;
    }
    // Japanese and Chinese take the CJK faces of their own forms.
    EXPECT_EQ(language_script("ja")->family, "Noto Sans CJK JP");
    EXPECT_EQ(language_script("zh_CN")->family, "Noto Sans CJK SC");
}

TEST(TextScripts, ALineIsCutIntoRunsOfOneScript) {
    struct Case {
        std::u32string text;
        std::vector<ScriptRun> runs;
    };
    const Case cases[] = {
        {U"", {}},
        {U"12 %", {{0, 4, Script::common}}},
        // Digits and spaces join the run before them, or the first run after them at the start.
        {U"35 \u064A\u0648\u0645", {{0, 6, Script::arabic}}},
        {U"\u0622\u062E\u0631 35 day", {{0, 7, Script::arabic}, {7, 10, Script::latin}}},
        {U"\u8A18\u9332\u3092Facebook\u306B\u3002",
         {{0, 3, Script::han}, {3, 11, Script::latin}, {11, 13, Script::han}}},
        {U"\u0905\u092C \u0906\u0930\u093E\u092E\u0964", {{0, 8, Script::devanagari}}},
    };
    for (const Case& c : cases) EXPECT_EQ(script_runs(c.text), c.runs) << utf8(c.text);
}

TEST(TextScripts, BrokenUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string bytes;
        std::u32string text;
    };
    const Case cases[] = {
        {"a\xD8\xA7", U"a\u0627"},
        {"\xE8\xA8\x98", U"\u8A18"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        // Cut short, overlong, a surrogate, past U+10FFFF, a lone continuation byte.
        {"\xE8\xA8", U"\uFFFD\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x80z", U"\uFFFDz"},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> starts;
        EXPECT_EQ(utf32(c.bytes, &starts), c.text) << c.bytes;
        EXPECT_EQ(starts.size(), c.text.size());
    }
    EXPECT_EQ(utf8(U"a\u0627\u8A18\U0001F600"), "a\xD8\xA7\xE8\xA8\x98\xF0\x9F\x98\x80");
}

// Ten pixels a byte; breaks wherever the text says ('|'), or after spaces.
struct BreakMeasure final : TextMeasure {
    std::optional<TextMetrics> measure(const std::string& line, double, bool) override {
        return TextMetrics{static_cast<double>(line.size()) * 10, 8, 2};
    }
    std::vector<std::size_t> break_points(const std::string& text) override {
        if (text.find('|') == std::string::npos) return TextMeasure::break_points(text);
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '|') out.push_back(i + 1);
        return out;
    }
};

TEST(TextScripts, TextsBreakGreedilyAtTheMeasuresBreakPoints) {
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one two three", 80, {"one two", "three"}},
        {"one two three", 200, {"one two three"}},
        // A piece wider than the width stands alone on its line.
        {"a averyverylongword b", 50, {"a", "averyverylongword", "b"}},
        // CR LF breaks a line of its own; the spaces at a break are dropped.
        {"one\r\ntwo  three", 50, {"one", "two", "three"}},
        {"", 50, {""}},
        // Break points with no spaces, as between the characters of a Japanese sentence.
        {"ab|cd|ef|gh", 60, {"ab|cd|", "ef|gh"}},
    };
    BreakMeasure m;
    for (const Case& c : cases) EXPECT_EQ(break_text(c.text, c.width, 20, false, m), c.lines) << c.text;
}

class RightToLeft : public testing::Test {
protected:
    void TearDown() override { choose_languages({}); }
    static DrawList texts() {
        DrawList l;
        DrawCommand left;
        left.text = "Adjust Level";
        left.x = 230;
        left.y = 500;
        left.align = Align::left;
        DrawCommand centred;
        centred.text = "Record";
        centred.x = 230;
        centred.y = 230;
        l.commands = {left, centred};
        return l;
    }
};

// Written from right to left, a text that starts at the left starts at the
// same distance from the right, its right edge there; a centred one stays.
TEST_F(RightToLeft, ATextThatStartsAtTheLeftStartsAtTheRight) {
    struct Fixed final : TextMeasure {
        std::optional<TextMetrics> measure(const std::string&, double, bool) override {
            return TextMetrics{100, 24, 6};
        }
    } fonts;
    const Viewport v = fit_canvas(640, 960);
    const auto left_of = [&] {
        const ResolvedFrame r = resolve_frame(v, shown_frame(texts()), fonts);
        return std::make_pair(r.items[0].text.line.x, r.items[1].text.line.x);
    };
    EXPECT_EQ(left_of(), std::make_pair(230, 180));
    bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    ASSERT_EQ(choose_languages({"ar"}), "ar");
    EXPECT_TRUE(right_to_left());
    const ShownFrame frame = shown_frame(texts());
    EXPECT_TRUE(frame.items[0].right_to_left);
    EXPECT_EQ(frame.items[0].x, 640 - 230);
    EXPECT_FALSE(frame.items[1].right_to_left);
    EXPECT_EQ(left_of(), std::make_pair(640 - 230 - 100, 180));
    const ResolvedFrame r = resolve_frame(v, frame, fonts);
    EXPECT_TRUE(r.items[0].text.right_to_left);
    EXPECT_EQ(r.items[0].text.covers.x + r.items[0].text.covers.w, 640 - 230 + repaint_margin);
    // The other languages, as before.
    ASSERT_EQ(choose_languages({"ja"}), "ja");
    EXPECT_FALSE(right_to_left());
    EXPECT_EQ(left_of(), std::make_pair(230, 180));
}

}  // namespace
}  // namespace trevlo

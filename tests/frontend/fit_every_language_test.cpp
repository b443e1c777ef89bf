// Every text fits its place in every language of the catalogues, with the
// window's fonts: each screen of a walk through the app (its lines, its
// buttons' words), the dialogs and messages over them, every quote as the
// reminder's message shows it, the F1 sheet and the progress picture. A line
// stays inside the canvas and a button's word inside its button, and no text
// overlaps another.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/art/progress_art.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/fonts.h"
#include "frontend/desktop/language_sheet.h"
#include "frontend/desktop/renderer.h"
#include "frontend/headless/headless_driver.h"
#include "platform/words.h"
#include "programme/programme_rules.h"
#include "records/progress.h"
#include "support/fixture.h"
#include "support/screen_walk.h"

namespace trevlo {
namespace {

// A screen as the driver's `shot` saw it.
struct Seen {
    // The last part of the path that the walk gave to `shot`. It tells in a failure which screen
    // was meant.
    std::string name;
    // Copies of what the driver showed, so they can be measured after the run has ended.
    DrawList frame;
    Overlays overlays;
};

// Every screen once, the first run's question and the posted message among
// them, then the last day of the programme.
std::vector<std::pair<std::string, std::string>> walks() {
    // Turns a screen's name into the script line that records it; the walks put it in wherever a
    // screen is worth keeping.
    const auto shot = [](const std::string& name) { return "shot " + name + "\n"; };
    // Each pair is the save file to start from and the script to run on it. An empty save means
    // that no file is written, which makes the first walk a first run.
    return {{"", test::first_level_walk(shot)}, {test::last_day_savedata, test::last_day_walk(shot)}};
}

std::vector<Seen> walk_every_screen(test::TempDir& dir) {
    std::vector<Seen> seen;
    // Takes the place of writing an image: the driver hands over the frame and its overlays, and
    // they are kept as data. Returning true tells the driver that the shot succeeded.
    const ShotWriter keep = [&seen](const DrawList& frame, const Overlays& overlays, const std::string& path,
                                    std::string&) {
        seen.push_back({std::filesystem::path(path).filename().string(), frame, overlays});
        return true;
    };
    int n = 0;
    for (const auto& [savedata, script] : walks()) {
        // A folder for each walk, data0 and data1, so the second doesn't start from what the first
        // one saved.
        const std::string data = dir.file("data" + std::to_string(n++));
        std::filesystem::create_directories(data);
        if (!savedata.empty()) test::write_file(data + "/savedata.ini", savedata);
        HeadlessOptions o;
        o.data_dir = data;
        // A fixed day, so the dates on the screens, and with them the widths, don't change from
        // run to run.
        o.now = "2026-03-05 10:00:00";
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        // Only an EXPECT: the screens reached before a failure are still returned and measured,
        // and the caller's count shows that some are missing.
        EXPECT_EQ(run_headless(o, in, out, err, keep), 0) << err.str();
    }
    return seen;
}

// Reduces the overlays to one of each: the newest dialog, with its number as the text of the
// field, and the oldest message.
OverlayView view_of(const Overlays& o) {
    OverlayView v;
    if (!o.dialogs.empty())
        v.dialog = DialogView{o.dialogs.back().first, std::to_string(o.dialogs.back().second), true};
    if (!o.messages.empty()) v.message = o.messages.front();
    return v;
}

bool overlap(const PixelBox& a, const PixelBox& b) {
    // The comparisons are strict, so boxes that only share an edge don't overlap: one from 0 with
    // width 10 and one from 10 give 10 < 10, which is false. A box without width or height
    // overlaps nothing.
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// What does not fit, one line each, for one language.
class Fit {
public:
    // The language only labels the failures, and the caller must have chosen it already. The
    // renderer is kept by reference and has to outlive this object.
    Fit(Renderer& r, std::string language) : r_(r), language_(std::move(language)) {}

    void screen(const Seen& s) {
        // The window has the canvas's own size, so leaving the window below means leaving the
        // canvas.
        const Viewport v = fit_canvas(static_cast<int>(canvas_width), static_cast<int>(canvas_height));
        const ShownFrame frame = shown_frame(s.frame, view_of(s.overlays));
        // Placed by the window's own code with its real fonts, so what is measured here is what
        // gets drawn. The items keep their order: index i below means the same item in `frame` and
        // `resolved`.
        const ResolvedFrame resolved = resolve_frame(v, frame, r_);
        // The boxes of the texts, each with the item it belongs to.
        std::vector<std::pair<std::size_t, PlacedText>> texts;
        for (std::size_t i = 0; i < resolved.items.size(); ++i) {
            const PaintItem& item = resolved.items[i];
            if (!item.image) {
                if (item.text.text.empty()) continue;
                const PixelBox& b = item.text.line;
                if (b.x < 0 || b.y < 0 || b.x + b.w > v.window_width || b.y + b.h > v.window_height)
                    fail(s.name, item.text.text, "leaves the canvas");
                // A text may be made smaller to fit, but not below the limit that the labels and
                // buttons here share.
                if (item.text.shrunk && item.text.shrink < least_shrink)
                    fail(s.name, item.text.text, "is shrunk too far to read");
                // The item's index goes along so that the pairs below can leave out texts of the
                // same item.
                texts.emplace_back(i, item.text);
                continue;
            }
            const art::Picture& picture = *art::picture(frame.items[i].image, frame.items[i].subimage);
            for (std::size_t k = 0; k < item.labels.size(); ++k) {
                const PlacedText& label = item.labels[k];
                // Compared with the size the picture asks for: at scale 1 a label of 30 may go
                // down to 21.
                if (label.size < picture.labels.at(k).size * v.scale * least_shrink)
                    fail(s.name, label.text, "is shrunk too far to read");
                // Inside the button's plate, a little in from its edges.
                const PixelBox& b = label.line;
                // With the margin of 4, a plate from 100 with width 200 leaves 104 to 296 for the
                // word.
                if (b.x < item.box.x + plate_margin || b.x + b.w > item.box.x + item.box.w - plate_margin)
                    fail(s.name, label.text, "leaves its button (" + frame.items[i].image + ")");
                texts.emplace_back(i, label);
            }
        }
        // Each pair is looked at once. Labels of one picture aren't compared with each other, as
        // they share an index.
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b)
                if (texts[a].first != texts[b].first && overlap(inner(texts[a].second), inner(texts[b].second)))
                    fail(s.name, texts[a].second.text, "overlaps \"" + texts[b].second.text + "\"");
        // The frame shows one dialog and one message at most. The messages are all measured here,
        // also those still behind the first.
        if (s.overlays.dialogs.size() > 0) dialog(s.name, s.overlays.dialogs.back().first);
        for (const std::string& m : s.overlays.messages) message(s.name, m);
    }

    void dialog(const std::string& where, const std::string& prompt) {
        namespace L = dialog_layout;
        const std::vector<std::string> lines = r_.prompt_lines(prompt);
        // Lines are taken to be 1.3 times the text size apart: at a size of 20, three of them
        // would need 78 units between the top of the prompt and the field.
        if (L::prompt_top + static_cast<double>(lines.size()) * L::prompt_size * 1.3 > L::field.y0)
            fail(where, prompt, "has more lines than fit above the field");
        for (const std::string& line : lines) within(where, line, L::prompt_size, false, L::panel.x1 - L::panel.x0);
        button(where, tr("Cancel"), 30, L::cancel);
        button(where, tr("OK"), 30, L::ok);
    }

    void message(const std::string& where, const std::string& text) {
        namespace L = message_layout;
        const std::vector<std::string> lines = r_.message_lines(text);
        // The panel is laid out for the number of lines, so the wrapping has to come first. The
        // check below catches a text too long for the panel to make room.
        const L::MessageBox box = L::message_box(lines.size());
        if (box.text_top + static_cast<double>(lines.size()) * L::line_advance > box.ok.y0)
            fail(where, text, "runs into its OK");
        for (const std::string& line : lines) within(where, line, L::text_size, false, box.panel.x1 - box.panel.x0);
        button(where, tr("OK"), 30, box.ok);
    }

    void sheet(const std::string& text) {
        namespace L = sheet_layout;
        const std::vector<std::string> lines = r_.sheet_lines(text);
        // The sheet has a fixed height, unlike a message's panel, so here the number of lines is
        // what can go wrong.
        if (lines.size() > L::fitting_lines) fail("F1 sheet", text, "has more lines than fit above the languages");
        const double room = L::panel.x1 - L::panel.x0;
        for (const std::string& line : lines) within("F1 sheet", line, L::text_size, false, room);
        const SheetView view = sheet_view(LanguageSheet{}, text);
        within("F1 sheet", view.heading, L::heading_size, true, room);
        // The languages' names stand on buttons of their own, one box for each index.
        for (std::size_t i = 0; i < view.choices.size(); ++i)
            button("F1 sheet", view.choices[i], L::choice_size, L::choice_box(static_cast<int>(i)));
        button("F1 sheet", tr("OK"), 30, L::ok);
    }

    // The progress picture's words: inside the picture, none over another.
    void progress(const art::Picture& p) {
        std::vector<PlacedText> placed;
        for (const art::Label& label : p.labels) {
            // Scale 1 keeps the sizes and places in the picture's own units, so they compare
            // directly with its width.
            const art::Label l = fitted_label(label, p.width, 1, r_);
            if (l.size < label.size * least_shrink) fail("progress picture", l.text, "is shrunk too far to read");
            const auto m = r_.measure(l.text, l.size, l.bold);
            // A label that gives no measurement has no box, so it can neither leave the picture
            // nor overlap another.
            if (!m) continue;
            placed.push_back(place_label(l, 1, *m));
            const PixelBox& b = placed.back().line;
            if (b.x < 0 || b.x + b.w > p.width) fail("progress picture", l.text, "leaves the picture");
        }
        // Here every pair counts, since the labels all belong to one picture and none may cover
        // another.
        for (std::size_t a = 0; a < placed.size(); ++a)
            for (std::size_t b = a + 1; b < placed.size(); ++b)
                if (overlap(inner(placed[a]), inner(placed[b])))
                    fail("progress picture", placed[a].text, "overlaps \"" + placed[b].text + "\"");
    }

    // A line drawn centred under the progress picture, or anywhere across the canvas.
    void line(const std::string& where, const std::string& text, double size) {
        within(where, text, size, false, canvas_width);
    }

    // Failures are collected, not raised at once, so one run lists everything that doesn't fit and
    // the tests report it language by language.
    const std::vector<std::string>& failures() const { return failures_; }

private:
    static constexpr int plate_margin = 4;
    // The smallest part of its intended size that a text may be shrunk to.
    static constexpr double least_shrink = 0.7;

    // A line box less a pixel each side: two lines one above the other may touch.
    static PixelBox inner(const PlacedText& t) { return {t.line.x + 1, t.line.y + 1, t.line.w - 2, t.line.h - 2}; }

    void within(const std::string& where, const std::string& line, double size, bool bold, double room) {
        const auto m = r_.measure(line, size, bold);
        // The margin is kept free on both sides: with a margin of 10, a room of 400 holds a line
        // of 380. This text isn't shrunk, so too wide is a failure at once.
        if (m && m->width > room - 2 * sheet_layout::label_margin) fail(where, line, "is wider than its place");
    }

    // A word on a button, made smaller (no smaller than is read at a glance) where it must.
    void button(const std::string& where, const std::string& word, double size, const Box& box) {
        const double room = box.x1 - box.x0 - 2 * sheet_layout::label_margin;
        // The size at which the word fits the room. Unlike a line, a button's word may shrink, so
        // only the result is judged: from 30, anything below 21 fails.
        const double fitted = r_.fitted_label_size(word, size, room);
        if (fitted < size * least_shrink) fail(where, word, "fits its button only too small to read");
    }

    void fail(const std::string& where, const std::string& text, const std::string& why) {
        // The empty language is the untranslated text and is reported as "en".
        failures_.push_back((language_.empty() ? std::string("en") : language_) + ", " + where + ": \"" + text + "\" " +
                            why);
    }

    Renderer& r_;
    std::string language_;
    std::vector<std::string> failures_;
};

class FitEveryLanguage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once for the whole suite. SDL_ttf has to be up before a font is opened.
        ASSERT_EQ(TTF_Init(), 0);
        std::string tried;
        const auto fonts = find_fonts(tried);
        ASSERT_TRUE(fonts) << tried;
        renderer = new Renderer(*fonts);
        // The catalogues are looked for in the `locale` folder beside the built binary.
        bind_catalogues(std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale");
    }
    static void TearDownTestSuite() {
        // The chosen language holds for the whole process, so it is put back for whatever test
        // runs next.
        choose_languages({});
        // Deleted before TTF_Quit, because a font has to be closed while SDL_ttf is still running.
        // After a failed set-up the pointer is null, and deleting that does nothing.
        delete renderer;
        renderer = nullptr;
        TTF_Quit();
    }

    static std::vector<std::string> languages() {
        // The empty name comes first and stands for the app's own English text, which has no
        // catalogue in this list.
        std::vector<std::string> out{""};
        for (const std::string_view l : catalogue_languages()) out.emplace_back(l);
        return out;
    }

    // Must come before any text is made: a string already translated keeps its language. The
    // ASSERT matters because a catalogue that didn't load would leave the English text, and that
    // would be measured under the wrong name. It leaves only this function, not the test.
    static void speak(const std::string& language) {
        if (language.empty())
            choose_languages({});
        else
            ASSERT_EQ(choose_languages({language}), language);
    }

    static inline Renderer* renderer = nullptr;
};

TEST_F(FitEveryLanguage, EveryScreenWithItsDialogsAndMessages) {
    for (const std::string& language : languages()) {
        speak(language);
        // A new folder for each language, so the first walk is a first run every time.
        test::TempDir dir;
        const std::vector<Seen> seen = walk_every_screen(dir);
        // The shots of both walks together. A walk that stops early would otherwise pass with
        // fewer screens measured.
        EXPECT_EQ(seen.size(), 14u) << language << ": a screen of the walk was not reached";
        Fit fit(*renderer, language);
        bool dialog = false;
        bool message = false;
        for (const Seen& s : seen) {
            fit.screen(s);
            dialog = dialog || !s.overlays.dialogs.empty();
            message = message || !s.overlays.messages.empty();
        }
        // Makes sure that the checks of overlays had something to check, since a screen without
        // any passes them unseen.
        EXPECT_TRUE(dialog && message) << language << ": the walk shows a dialog and a message";
        for (const std::string& f : fit.failures()) ADD_FAILURE() << f;
    }
}

TEST_F(FitEveryLanguage, EveryQuoteAsTheRemindersMessage) {
    for (const std::string& language : languages()) {
        speak(language);
        Fit fit(*renderer, language);
        // Heading and quote are translated separately and joined as one message, because the
        // number of lines, and so the panel's height, depends on both.
        for (const std::string_view quote : reminder_quotes)
            fit.message("reminder", std::string(tr("Time to Workout!")) + "\r\n" + tr(quote));
        for (const std::string& f : fit.failures()) ADD_FAILURE() << f;
    }
}

TEST_F(FitEveryLanguage, TheF1SheetAndTheProgressPicture) {
    // A long record: every tile and the calendar's months have words.
    std::string savedata = "[save1]\nTotal=123456\nDay=1\n[Date]\n";
    std::string totals = "[Dailytotal]\n";
    // Sixty days, with the day kept to 28 so that each date exists in its month: k = 0 gives 1/1,
    // 27 gives 28/1, 28 gives 1/2 and 59 gives 4/3.
    for (int k = 0; k < 60; ++k) {
        const int day = 1 + k % 28;
        const int month = 1 + (k / 28) % 12;
        savedata += std::to_string(k) + "=" + std::to_string(day) + "/" + std::to_string(month) + "/2026\n";
        // The same k links a total to its date: 0 has 100 squats and 59 has 159. The totals are
        // gathered apart because `savedata` ends inside its [Date] section, and theirs has to
        // follow it.
        totals += std::to_string(k) + "=" + std::to_string(100 + k) + "\n";
    }
    // The last day of the year, so every date in the record lies in the past.
    const Progress record = progress_of(savedata + totals, CivilDate{2026, 12, 31});
    // The other extreme: a picture with nothing recorded may carry other words, and they have to
    // fit as well.
    const Progress empty = progress_of("", CivilDate{2026, 12, 31});
    for (const std::string& language : languages()) {
        speak(language);
        Fit fit(*renderer, language);
        // The sheet and the pictures are made anew inside the loop, since their words follow the
        // language just chosen.
        fit.sheet(keys_sheet("0.1.0"));
        fit.progress(art::progress_picture(record));
        fit.progress(art::progress_picture(empty));
        fit.line("progress overlay", tr("Esc or a click: close"), 22);
        for (const std::string& f : fit.failures()) ADD_FAILURE() << f;
    }
}

}  // namespace
}  // namespace trevlo

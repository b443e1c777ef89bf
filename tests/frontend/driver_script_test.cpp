// The headless driver run in-process on short scripts: its commands, its
// timing and the exact form of what it prints.
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <stdexcept>

#include "frontend/headless/headless_driver.h"
#include "platform/headless/recording.h"
#include "support/fixture.h"
#include "support/names.h"

namespace trevlo::test {
namespace {

// The status starts at -1, a value no test here expects, so an Outcome that was never filled in
// cannot pass for a clean run (0) or a stopped one (2).
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// What a test keeps of one call to its ShotWriter: the path, the length of the draw list and the
// banner flag, taken during the call so that no reference to the frame outlives it.
struct Shot {
    std::string path;
    std::size_t commands = 0;
    bool banner = false;
};

// Runs a whole script in one call and gathers the status and both output streams. Options are
// taken by value, so the defaults filled in here do not reach the caller's copy. A test that needs
// its stored file before or after the run must pass its own data_dir; otherwise each run gets a
// fresh folder that lasts only until run returns.
Outcome run(const std::string& script, HeadlessOptions options = {}, const ShotWriter& shot = {}) {
    TempDir dir;
    if (options.data_dir.empty()) options.data_dir = dir.path();
    // A fixed start time keeps printed dates the same on every day the tests are run.
    if (options.now.empty()) options.now = "2026-03-01 10:00:00";
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    Outcome r;
    r.status = run_headless(options, in, out, err, shot);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The full answer to an events command given first in a script, closing "end" line included. A
// test that expects further events in the same answer cuts the last four characters, "end\n", and
// appends its own.
const std::string launch_events =
    "ad-init \"ca-app-pub-3940256099942544/6300978111\" \"ca-app-pub-3940256099942544/1033173712\"\n"
    "ad-banner\n"
    "ad-load\n"
    "room rm_start\n"
    "keep-awake\n"
    "end\n";

// The full answer to screen on the main menu: eight draw commands, one overlay and the closing
// line. The icon is listed with subimage -1 whatever frame its animation is in, so this text holds
// for any frame of the unchanged menu.
const std::string menu_screen =
    "text 320 230 0 center black \"Trevlo Squats\"\n"
    "image spr_icon 320 450 -1\n"
    "image spr_training 320 640 0\n"
    "image spr_record 320 710 0\n"
    "image spr_upsell 320 780 0\n"
    "image spr_moreapps 140 850 0\n"
    "image spr_setting 320 850 0\n"
    "image spr_fb_icon 500 850 0\n"
    "overlay banner\n"
    "end\n";

// Counts newline characters, so a last line without one is not counted and an empty string gives
// 0.
long lines_in(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

TEST(DriverScript, AtLaunchTheAdvertisingControllerAndTheMainMenuStartBeforeAnyFrame) {
    const Outcome r = run("events\nscreen\n");
    EXPECT_EQ(r.status, 0);
    // No frame has run yet, so screen has no draw commands to print, while the banner requested at
    // launch is already an overlay.
    EXPECT_EQ(r.out, launch_events + "overlay banner\nend\n");
    EXPECT_EQ(r.err, "");
}

TEST(DriverScript, ScreenPrintsTheLastFramesDrawListThenOverlaysThenEnd) {
    const Outcome r = run("frames 1\nscreen\nframes 3\nscreen\n");
    EXPECT_EQ(r.status, 0);
    // The second screen comes three frames later and must match the first to the letter: the list
    // is that of the latest frame alone, not a sum of the frames run.
    EXPECT_EQ(r.out, menu_screen + menu_screen);
}

TEST(DriverScript, EventsPrintsOnlyWhatHappenedSinceThePreviousEvents) {
    const Outcome r = run("events\nevents\ntap 320 640\nevents\nevents\n");
    // Each events command empties the log. The four answers are the launch events, nothing, the
    // click, and nothing again; an empty answer is still closed by "end". The tap runs in frame 1,
    // before the menu is armed, so it gives a click and no change of room.
    EXPECT_EQ(r.out, launch_events + "end\nclick\nend\nend\n");
}

TEST(DriverScript, ATapInTheFifteenthFrameReachesTheArmedMenu) {
    // Launch is frame 0; the menu's 15-frame timer fires in frame 15 before its touch.
    const Outcome early = run("events\nframes 13\ntap 320 640\nevents\n");
    EXPECT_EQ(early.out, launch_events + "click\nend\n");
    // One frame more puts the tap in frame 15, where the timer has just armed the menu, so the
    // same position now opens the training room and its question.
    const Outcome armed = run("events\nframes 14\ntap 320 640\nevents\n");
    EXPECT_EQ(armed.out,
              launch_events +
                  "click\nroom rm_training\n"
                  "dialog \"Please tell us how many Squats you can do nonstop to determine how fit you are :\" 10\n"
                  "end\n");
}

TEST(DriverScript, TapPositionsMayBeNegativeOrFractional) {
    // The first x lies left of the canvas, yet the tap still opens training, because 600.25 falls
    // in that button's band. The second tap checks exponent notation and a negative y; it hits
    // nothing and leaves only a click.
    const Outcome r = run("frames 14\ntap -3.5 600.25\nevents\ntap 1e2 -0.5\nevents\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              launch_events.substr(0, launch_events.size() - 4) +
                  "click\nroom rm_training\n"
                  "dialog \"Please tell us how many Squats you can do nonstop to determine how fit you are :\" 10\n"
                  "end\nclick\nend\n");
}

TEST(DriverScript, TheDialogIsShownAsAnOverlayAndAnsweredInTheFrameThatAnswerRuns) {
    // No frames command stands between answer and the second screen, so the dialog can be gone
    // there only if answer runs a frame itself.
    const Outcome r = run("frames 14\ntap 320 640\nscreen\nanswer 12\nscreen\nfile\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string prompt = "\"Please tell us how many Squats you can do nonstop to determine how fit you are :\"";
    // First screen: the question is up; after the answer it is gone and the code is stored.
    const auto first_end = r.out.find("end\n");
    ASSERT_NE(first_end, std::string::npos);
    const std::string first = r.out.substr(0, first_end);
    EXPECT_NE(first.find("overlay dialog " + prompt + " 10\n"), std::string::npos) << first;
    const std::string rest = r.out.substr(first_end + 4);
    EXPECT_EQ(rest.find("overlay dialog"), std::string::npos) << rest;
    EXPECT_NE(rest.find("[save1]\n"), std::string::npos) << rest;
    EXPECT_NE(rest.find("Firsttime=0\n"), std::string::npos) << rest;
    EXPECT_EQ(rest.substr(rest.size() - 4), "end\n");
}

TEST(DriverScript, AnOpenDialogCatchesNoTouches) {
    // The training overview's back band (800 < y < 900) acts at once, question or not.
    const Outcome r = run("frames 14\ntap 320 640\ntap 320 850\nevents\nscreen\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("click\nroom rm_start\nkeep-awake\nend\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("overlay dialog"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("text 320 230 0 center black \"Trevlo Squats\"\nimage spr_icon"), std::string::npos);
}

// Uses the recording dialogs directly, without a script. Inputs are answered like a stack and
// messages dismissed like a queue, while take_answer hands answers out in the order they were
// given.
TEST(DriverDialogs, AnswersGoToTheNewestOpenInputAndOkToTheOldestMessage) {
    EventLog log;
    RecordingDialogs d(log);
    const int first = d.open_integer_input("first", 1);
    const int second = d.open_integer_input("second", 2);
    d.show_message("one");
    d.show_message("two");
    // The first answer closes "second" and the next one closes "first", so the third finds no open
    // input and is refused.
    ASSERT_TRUE(d.answer(true, 7));
    ASSERT_TRUE(d.answer(false, 9));
    EXPECT_FALSE(d.answer(true, 1));
    const auto a = d.take_answer();
    const auto b = d.take_answer();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->id, second);
    EXPECT_TRUE(a->confirmed);
    EXPECT_EQ(a->number, 7);
    EXPECT_EQ(b->id, first);
    // For a cancelled input only the id and the flag are checked; the 9 passed along with the
    // cancel is not.
    EXPECT_FALSE(b->confirmed);
    EXPECT_FALSE(d.take_answer());
    ASSERT_TRUE(d.dismiss_message());
    ASSERT_EQ(d.open_messages().size(), 1u);
    EXPECT_EQ(d.open_messages().front(), "two");
    ASSERT_TRUE(d.dismiss_message());
    EXPECT_FALSE(d.dismiss_message());
    // The log holds the four openings in order. Answers and dismissals add no entry to it.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"dialog \"first\" 1", "dialog \"second\" 2", "message \"one\"",
                                                    "message \"two\""}));
}

TEST(DriverScript, CancelClosesTheDialog) {
    const Outcome r = run("frames 14\ntap 320 640\ncancel\nscreen\ncancel\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.find("overlay dialog"), std::string::npos);
    EXPECT_NE(r.err.find("line 5"), std::string::npos) << r.err;
}

TEST(DriverScript, FilePrintsTheStoredTextOrNoFile) {
    TempDir dir;
    HeadlessOptions o;
    // The same folder serves all three runs, so each run sees the file written just before it.
    o.data_dir = dir.path();
    EXPECT_EQ(run("file\n", o).out, "(no file)\nend\n");
    write_file(dir.file("savedata.ini"), "[save1]\nTotal=40");
    // The stored text lacks a final newline, and the driver adds one so that "end" stands on a
    // line of its own. The next case already ends in a newline: none is added, and its CR
    // characters come out unchanged.
    EXPECT_EQ(run("file\n", o).out, "[save1]\nTotal=40\nend\n");
    write_file(dir.file("savedata.ini"), "[save1]\r\nTotal=40\r\n");
    EXPECT_EQ(run("file\n", o).out, "[save1]\r\nTotal=40\r\nend\n");
}

TEST(DriverScript, TheDataFolderIsCreatedWhenMissing) {
    TempDir dir;
    HeadlessOptions o;
    // None of the three nested folders exists yet. Answering the question stores a file, so the
    // run can succeed only if the whole path is created.
    o.data_dir = dir.path() + "/a/b/trevlo-squats";
    const Outcome r = run("frames 14\ntap 320 640\nanswer 10\nfile\n", o);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(file_exists(o.data_dir + "/savedata.ini"));
}

TEST(DriverScript, AdvanceMovesTheClockWithoutAFrameAndFramesMoveItByAThirtiethOfASecond) {
    // The menu reloads the next training day (now, without a file) each time it is entered.
    const std::string to_settings_and_back = "frames 14\ntap 320 850\n";
    // Goes to the settings, runs the middle part, returns to the menu and opens the record page,
    // then gives the date shown there with its quotes. The middle part decides what the clock says
    // at the moment the menu is entered again.
    const auto next_training_day = [&](const std::string& now, const std::string& middle) {
        HeadlessOptions o;
        o.now = now;
        const Outcome r = run(to_settings_and_back + middle + "tap 320 850\nframes 14\ntap 320 700\nscreen\n", o);
        EXPECT_EQ(r.status, 0) << r.err;
        // The script prints nothing but its one screen, so finding the title at position 0 proves
        // that the taps led to the record page.
        EXPECT_EQ(r.out.find("text 320 230 0 center black \"Record\"\n"), 0u) << r.out;
        const std::string label = "\"Next Training Day\"\ntext 510 390 3 center black ";
        const auto at = r.out.find(label);
        // A missing label gives "?", which equals no quoted date, so the comparison fails with a
        // readable value.
        if (at == std::string::npos) return std::string("?");
        const auto from = at + label.size();
        return r.out.substr(from, r.out.find('\n', from) - from);
    };
    // A full day forward changes the date, an hour from 10:00 does not, and a day back crosses
    // into February. Day and month are printed without leading zeros.
    EXPECT_EQ(next_training_day("2026-03-01 10:00:00", "advance 86400\n"), "\"2/3/2026\"");
    EXPECT_EQ(next_training_day("2026-03-01 10:00:00", "advance 3600\n"), "\"1/3/2026\"");
    EXPECT_EQ(next_training_day("2026-03-01 10:00:00", "advance -86400\n"), "\"28/2/2026\"");
    // The settings screen opens in frame 15; after 255 more frames the tap
    // back runs in frame 271, at 23:59:59, after 285 more in frame 301, at midnight.
    EXPECT_EQ(next_training_day("2026-03-01 23:59:50", "frames 255\n"), "\"1/3/2026\"");
    // Frame 301 lies 301/30, or about 10.03, seconds after 23:59:50, just past midnight; frame 271
    // lies at about 9.03 seconds, still on the old day.
    EXPECT_EQ(next_training_day("2026-03-01 23:59:50", "frames 285\n"), "\"2/3/2026\"");
}

TEST(DriverScript, BlankLinesCommentsAndCrLfLineEndsAreAccepted) {
    // The "#events" line shows that the mark needs no space after it: had it run as a command, the
    // output would hold a second answer. The CR before a line end is not taken as part of the
    // command.
    const Outcome r = run("\n# a comment\n   \n\t\n#events\nevents\r\n  # indented comment\nframes 1\r\nscreen\r\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, launch_events + menu_screen);
}

TEST(DriverScript, OnIosTheAdvertisingSdkGetsTheIosUnits) {
    HeadlessOptions o;
    o.os = "ios";
    const Outcome r = run("events\n", o);
    // Only the first line is compared, since the units appear nowhere else in the launch events.
    // Naming android must give the same output as leaving the system at its default.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "ad-init \"ca-app-pub-3940256099942544/2934735716\" \"ca-app-pub-3940256099942544/4411468910\"");
    o.os = "android";
    EXPECT_EQ(run("events\n", o).out, launch_events);
}

TEST(DriverScript, TheIosTestDecidesWhichMoreAppsPageOpens) {
    HeadlessOptions o;
    o.os = "ios";
    const Outcome ios = run("frames 14\ntap 100 850\nevents\n", o);
    // The address comes from a default AppSettings, so the test follows a change of the setting.
    // The page is opened before the click is logged, and the expected text fixes that order.
    EXPECT_NE(ios.out.find("open-url \"" + AppSettings{}.ios_more_apps_url + "\"\nclick\nend\n"), std::string::npos)
        << ios.out;
    const Outcome other = run("frames 14\ntap 100 850\nevents\n");
    EXPECT_NE(other.out.find("open-url \"" + AppSettings{}.android_more_apps_url + "\"\nclick\nend\n"),
              std::string::npos)
        << other.out;
}

TEST(DriverScript, AdReadyShowsTheInterstitialOnTheNextFrameAndAsAnOverlay) {
    // "ad ready" runs no frame: the events right after it are empty, and the ad is shown in the
    // frame that follows. The last five frames add nothing, so one ready ad is shown once.
    const Outcome r = run("events\nad ready\nevents\nframes 1\nevents\nscreen\nframes 5\nevents\n");
    EXPECT_EQ(r.status, 0);
    // The menu text without its "end" still ends with the banner, so the interstitial is listed
    // after the banner and does not replace it.
    EXPECT_EQ(r.out, launch_events + "end\nad-show\nend\n" + menu_screen.substr(0, menu_screen.size() - 4) +
                         "overlay interstitial\nend\nend\n");
}

TEST(DriverScript, TheSocialClientFollowsTheScriptsStatusLoginAndPostResults) {
    // Record page 1: its share band (700 < y < 800) creates a poster.
    const std::string to_records = "frames 14\ntap 320 700\nframes 15\nevents\n";
    // With the status already authorised no login is needed, and two frames after the tap are
    // enough for the post and its message. The ok between the two screens closes that message.
    const Outcome ok = run(to_records + "fb authorised\ntap 320 750\nframes 2\nevents\nscreen\nok\nscreen\n");
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.out.find("debug \"facebook status: authorised\"\nfb-graph \"me/feed\" \"POST\" message=\""),
              std::string::npos)
        << ok.out;
    EXPECT_NE(ok.out.find("overlay message \"Your Record Have Been Posted To Facebook!\"\noverlay banner\nend\n"),
              std::string::npos);
    // After ok the last screen has no message overlay.
    const std::string last = ok.out.substr(ok.out.rfind("text 320 230 0 center black \"Record\""));
    EXPECT_EQ(last.find("overlay message"), std::string::npos) << last;

    // A refused post leaves out the success message, but it is an outcome the script asked for, so
    // the run still ends with status 0.
    const Outcome failed = run(to_records + "fb authorised\nfb-post-result fail\ntap 320 750\nframes 2\nevents\n");
    EXPECT_EQ(failed.status, 0) << failed.err;
    EXPECT_EQ(failed.out.find("Your Record Have Been Posted"), std::string::npos) << failed.out;

    // Here the status is not set beforehand, so sharing first asks for a login. The script only
    // prepares that login's result, and 40 frames leave time for the login, the new status and the
    // post.
    const Outcome login = run(to_records + "fb-login-result authorised\ntap 320 750\nframes 40\nevents\n");
    EXPECT_EQ(login.status, 0) << login.err;
    EXPECT_NE(login.out.find("fb-login \"publish_stream\"\n"), std::string::npos) << login.out;
    EXPECT_NE(login.out.find("debug \"facebook status: authorised\"\n"), std::string::npos) << login.out;
    EXPECT_NE(login.out.find("fb-graph \"me/feed\""), std::string::npos) << login.out;

    // The status is passed on as the script wrote it; any single word is accepted, not just those
    // the application knows.
    const Outcome odd = run(to_records + "fb some-other-word\ntap 320 750\nframes 2\nevents\n");
    EXPECT_NE(odd.out.find("debug \"facebook status: some-other-word\"\n"), std::string::npos) << odd.out;
}

TEST(DriverScript, ShotHandsTheLastFrameAndItsOverlaysToTheWriter) {
    std::vector<Shot> shots;
    // The last parameter, where a writer puts its reason for failing, stays unnamed because this
    // one always succeeds.
    const ShotWriter writer = [&shots](const DrawList& frame, const Overlays& o, const std::string& path,
                                       std::string&) {
        shots.push_back(Shot{path, frame.commands.size(), o.banner});
        return true;
    };
    // The path is the rest of the line: the space inside it is kept, the ones after it are
    // dropped, and a tab may separate it from the command.
    const Outcome r = run("frames 1\nshot /tmp/a picture.png  \nshot\tsecond.png\n", {}, writer);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].path, "/tmp/a picture.png");
    // The eight draw commands of the menu. The banner is not among them; it reaches the writer
    // through the overlays.
    EXPECT_EQ(shots[0].commands, 8u);
    EXPECT_TRUE(shots[0].banner);
    EXPECT_EQ(shots[1].path, "second.png");
}

TEST(DriverScript, AShotThatCannotBeWrittenIsReportedAndTheScriptGoesOn) {
    const ShotWriter failing = [](const DrawList&, const Overlays&, const std::string&, std::string& why) {
        why = "disk full";
        return false;
    };
    const Outcome r = run("frames 1\nshot x.png\nevents\n", {}, failing);
    // The status must differ from both 0 and 2, because 2 stands for a script that was stopped,
    // and this one ran on. The final "end" comes from the events command after the failed shot.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.status, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("disk full"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.substr(r.out.size() - 4), "end\n");
}

// ------------------------------------------------------------- bad lines

struct BadLine {
    // The driver's message must repeat this text exactly, inner and trailing spaces included.
    const char* line;
    // Lines run before it, so that a dialog or a message box is open or not.
    const char* before;
};

// GoogleTest finds this function through the namespace of BadLine and prints the line when a case
// fails; otherwise it would show the raw bytes of the struct.
void PrintTo(const BadLine& b, std::ostream* os) { *os << '"' << b.line << '"'; }

class DriverBadLine : public testing::TestWithParam<BadLine> {};

TEST_P(DriverBadLine, StopsWithStatusTwoNamingTheLineAndRunsNothingAfterIt) {
    const BadLine b = GetParam();
    const std::string before = b.before;
    // The commands after the bad line would all print something, so an unchanged output proves
    // that none of them ran. The lines in before must print nothing themselves and each end in a
    // newline, which separates them from the bad line and makes the count below right.
    const std::string script = "events\n" + before + b.line + "\nevents\nframes 1\nscreen\n";
    const Outcome r = run(script);
    EXPECT_EQ(r.status, 2);
    const long line_number = 2 + lines_in(before);
    EXPECT_EQ(lines_in(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("line " + std::to_string(line_number) + ":"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(b.line), std::string::npos) << r.err;
    // The first events ran; nothing after the bad line did.
    EXPECT_EQ(r.out, launch_events);
}

// The rows cover unknown or wrongly capitalised commands, missing or surplus words, and numbers
// out of range or form. Doubled signs such as "+-1" matter because a parser that skips a plus
// could go on to accept the minus. A comment needs a line of its own, so one after a command
// counts as surplus words. "answer", "cancel" and "ok" are also refused when nothing is open.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverBadLine,
    testing::Values(
        BadLine{"jump", ""}, BadLine{"Frames 1", ""}, BadLine{"frames", ""}, BadLine{"frames 0", ""},
        BadLine{"frames -1", ""}, BadLine{"frames 1.5", ""}, BadLine{"frames x", ""}, BadLine{"frames 1 2", ""},
        BadLine{"tap", ""}, BadLine{"tap 1", ""}, BadLine{"tap a b", ""}, BadLine{"tap 1 2 3", ""},
        BadLine{"tap nan 1", ""}, BadLine{"tap 1 inf", ""}, BadLine{"tap 1,5 2", ""}, BadLine{"answer 10", ""},
        BadLine{"cancel", ""}, BadLine{"ok", ""}, BadLine{"answer", "frames 14\ntap 320 640\n"},
        BadLine{"answer ten", "frames 14\ntap 320 640\n"}, BadLine{"answer 1.5", "frames 14\ntap 320 640\n"},
        BadLine{"cancel now", "frames 14\ntap 320 640\n"}, BadLine{"answer 10", "frames 14\ntap 320 640\nanswer 10\n"},
        BadLine{"ok please", ""}, BadLine{"fb", ""}, BadLine{"fb a b", ""}, BadLine{"fb-login-result", ""},
        BadLine{"fb-post-result", ""}, BadLine{"fb-post-result maybe", ""}, BadLine{"ad", ""}, BadLine{"ad loaded", ""},
        BadLine{"ad ready now", ""}, BadLine{"advance", ""}, BadLine{"advance soon", ""}, BadLine{"advance 1 2", ""},
        BadLine{"screen now", ""}, BadLine{"file x", ""}, BadLine{"events all", ""}, BadLine{"controls all", ""},
        BadLine{"shot", ""}, BadLine{"shot   ", ""}, BadLine{"tap 1 2 # comment", ""}, BadLine{"frames 1000001", ""},
        BadLine{"frames 99999999999999999999", ""}, BadLine{"frames +-1", ""}, BadLine{"tap +-1 2", ""},
        BadLine{"tap 1 +-2", ""}, BadLine{"tap -+1 2", ""}, BadLine{"tap 1e 2", ""}, BadLine{"advance +-1", ""},
        BadLine{"advance 1e400", ""}, BadLine{"answer +-1", "frames 14\ntap 320 640\n"}),
    [](const testing::TestParamInfo<BadLine>& row) {
        // GoogleTest needs a different name for each row, and "answer 10" stands in the list
        // twice. The second has three lines before it and gets "_after_3_lines" added to its name.
        const std::string_view run_first = row.param.before;
        const auto before = std::count(run_first.begin(), run_first.end(), '\n');
        return test::name_from(row.param.line) + (before == 0 ? "" : "_after_" + std::to_string(before) + "_lines");
    });

// A script source that fails after its first line, as a disk read error would.
class BrokenScript : public std::streambuf {
public:
    // The readable area is the nine characters of "frames 1\n", without the terminating null. The
    // text is already in place here, as member initialisers run before the constructor's body.
    BrokenScript() { setg(text_, text_, text_ + 9); }

private:
    // Called when the nine characters are used up. The input functions of std::istream catch the
    // exception and set badbit, which tells a failed read from an ordinary end of file.
    int_type underflow() override { throw std::runtime_error("read error"); }
    char text_[10] = "frames 1\n";
};

TEST(DriverBadLineText, AScriptThatCannotBeReadToItsEndIsAnError) {
    TempDir dir;
    HeadlessOptions options;
    options.data_dir = dir.path();
    options.now = "2026-03-01 10:00:00";
    // The script does not come from a string here, so run cannot be used, and the folder and the
    // time it would fill in are set by hand.
    BrokenScript source;
    std::istream in(&source);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run_headless(options, in, out, err, {}), 2);
    EXPECT_EQ(err.str(), "trevlo-squats: the script could not be read to its end\n");
}

TEST(DriverBadLineText, TheMessageCarriesTheLineAsWritten) {
    // Blank and comment lines count towards the line number, which makes the bad line the fourth.
    // The three spaces inside it must survive in the message.
    const Outcome r = run("frames 1\n\n# note\nwhat   is this\nframes 1\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("script line 4: what   is this"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST(DriverOptions, ABadNowOrOsIsAUsageError) {
    HeadlessOptions bad_now;
    // The text has the right form but names a day that does not exist, so checking the digits
    // alone would let it through. The empty output shows that the script was not started.
    bad_now.now = "2026-02-30 10:00:00";
    const Outcome r1 = run("events\n", bad_now);
    EXPECT_EQ(r1.status, 2);
    EXPECT_EQ(r1.out, "");
    EXPECT_NE(r1.err.find("2026-02-30 10:00:00"), std::string::npos);

    HeadlessOptions bad_os;
    bad_os.os = "windows";
    const Outcome r2 = run("events\n", bad_os);
    EXPECT_EQ(r2.status, 2);
    EXPECT_EQ(r2.out, "");
    EXPECT_NE(r2.err.find("windows"), std::string::npos);
}

// Because line breaks are escaped, a quoted text cannot spread over several output lines, and a
// printed event stays one line. Backslashes are doubled so that a backslash in the text cannot be
// read as the start of an escape.
TEST(DriverQuoting, TextsEscapeBackslashQuoteCrAndLfAndKeepOtherCharacters) {
    EXPECT_EQ(quote("plain"), "\"plain\"");
    EXPECT_EQ(quote("a\\b"), "\"a\\\\b\"");
    EXPECT_EQ(quote("say \"hi\""), "\"say \\\"hi\\\"\"");
    EXPECT_EQ(quote("one\r\ntwo\n"), "\"one\\r\\ntwo\\n\"");
    // The tab and the two UTF-8 bytes of an accented letter pass through unchanged, as does the
    // percent sign.
    EXPECT_EQ(quote("66 % \xC3\xA9\t"), "\"66 % \xC3\xA9\t\"");
    EXPECT_EQ(quote(""), "\"\"");
}

}  // namespace
}  // namespace trevlo::test

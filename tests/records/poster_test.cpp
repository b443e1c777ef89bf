/*
 * Runs posters frame by frame against a scripted social service and compares the events they leave
 * in the app's log. A poster polls the login status one frame after it is made and then every 30
 * frames; depending on the answer it asks for a login, sends its post or ends, and the outcome of
 * a post reaches it a frame later. Reading the log empties it, so earlier events are read away
 * before the frames that a test judges. Two tables cover the statuses and the message texts; the
 * single tests cover posters that are ended early or share their login flag.
 */
#include <gtest/gtest.h>

#include "platform/share_client.h"
#include "records/poster.h"
#include "records/record_room.h"

namespace trevlo::test {
namespace {

const std::string posted = "message \"Your Record Have Been Posted To Facebook!\"";
const std::string not_posted = "message \"Your Record Could Not Be Posted To Facebook.\"";
const std::string login = "fb-login \"publish_stream\"";

std::string status_line(const std::string& status) { return "debug " + quote("facebook status: " + status); }

// The poster's events of each frame, as "frame: event", the Graph request
// shortened to its first word; and the frame at which the poster had ended.
struct PosterRun {
    std::vector<std::string> events;
    // Stays -1 when the poster is still alive after the last frame run.
    int ended_at = -1;
};

PosterRun run_poster(TestApp& app, PosterKind kind, int frames) {
    const std::string name = kind == PosterKind::level ? "Facebook_Init" : "Facebook_Init_record";
    app.events();
    app.runtime.create<Poster>(kind);
    PosterRun run;
    for (const auto& e : app.events()) run.events.push_back("0: " + e);
    for (int f = 1; f <= frames; ++f) {
        app.frames(1);
        for (const auto& e : app.events()) {
            const bool graph = e.rfind("fb-graph", 0) == 0;
            run.events.push_back(std::to_string(f) + ": " + (graph ? std::string("fb-graph") : e));
        }
        // Only the first frame without the poster is kept, and the loop runs on to the end, so an
        // event logged after the poster had gone would still show up in the list.
        if (run.ended_at < 0 && app.runtime.count(name) == 0) run.ended_at = f;
    }
    return run;
}

struct StatusCase {
    std::string name;
    std::string status;
    // What the status becomes once a login is asked for. Without a value it stays as set, which is
    // why the idle row sees idle at all four polls.
    std::optional<std::string> login_result;
    bool post_ok;
    std::vector<std::string> events;
    int ended_at;
};

class PosterStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(PosterStatus, PollsAndActsOnTheLoginStatus) {
    const StatusCase c = GetParam();
    TestApp app;
    app.launch();
    app.social.set_status(c.status);
    if (c.login_result) app.social.set_login_result(*c.login_result);
    app.social.set_post_result(c.post_ok);
    const PosterRun run = run_poster(app, PosterKind::record, 100);
    EXPECT_EQ(run.events, c.events);
    EXPECT_EQ(run.ended_at, c.ended_at);
}

std::vector<std::string> polls(const std::string& status, bool with_login) {
    std::vector<std::string> out{"0: fb-init"};
    // Frames 1, 31, 61 and 91: four polls within the 100 frames that the test runs.
    for (int f = 1; f <= 100; f += 30) {
        out.push_back(std::to_string(f) + ": " + status_line(status));
        if (with_login) out.push_back(std::to_string(f) + ": " + login);
    }
    return out;
}

// A denied status ends the poster only once a login has been asked for: a refusal found at frame 1
// still gets one request, and the same answer at frame 31 ends it without a message. Idle and
// failed ask again at each poll and do not end within the run. Status names are compared with
// their case, so Authorised is just another status that keeps it polling.
INSTANTIATE_TEST_SUITE_P(
    Posters, PosterStatus,
    testing::Values(
        StatusCase{"AlreadyAuthorisedPostsAtTheFirstPoll",
                   "authorised",
                   std::nullopt,
                   true,
                   {"0: fb-init", "1: " + status_line("authorised"), "1: fb-graph", "2: " + posted},
                   2},
        StatusCase{"AFailedPostIsReported",
                   "authorised",
                   std::nullopt,
                   false,
                   {"0: fb-init", "1: " + status_line("authorised"), "1: fb-graph", "2: " + not_posted},
                   2},
        StatusCase{"RefusalAfterItsOwnLoginEndsSilently",
                   "idle",
                   "denied",
                   true,
                   {"0: fb-init", "1: " + status_line("idle"), "1: " + login, "31: " + status_line("denied")},
                   31},
        StatusCase{"EarlierRefusalGetsOneLogin",
                   "denied",
                   std::nullopt,
                   true,
                   {"0: fb-init", "1: " + status_line("denied"), "1: " + login, "31: " + status_line("denied")},
                   31},
        StatusCase{"LoginGrantedPostsAtTheNextPoll",
                   "idle",
                   "authorised",
                   true,
                   {"0: fb-init", "1: " + status_line("idle"), "1: " + login, "31: " + status_line("authorised"),
                    "31: fb-graph", "32: " + posted},
                   32},
        StatusCase{"IdleAsksForALoginEveryThirtyFrames", "idle", std::nullopt, true, polls("idle", true), -1},
        StatusCase{"FailedAsksForALoginEveryThirtyFrames", "failed", std::nullopt, true, polls("failed", true), -1},
        StatusCase{"AnyOtherStatusKeepsPolling", "opening", std::nullopt, true, polls("opening", false), -1},
        StatusCase{"StatusNamesAreExact", "Authorised", std::nullopt, true, polls("Authorised", false), -1}),
    [](const auto& p) { return p.param.name; });

// A sharer that hands the share to a page which never tells how it went.
struct UnknowingSharer final : Sharer {
    std::optional<PostOutcome> share(int /*id*/, const ShareRequest& /*request*/) override {
        return PostOutcome::unknown;
    }
};

TEST(PosterShare, AShareWhoseOutcomeIsNotKnownEndsThePosterWithoutAWord) {
    // The sharer, the client and the directory are declared before the app because locals are
    // destroyed in reverse order and the app is handed a pointer to the client.
    UnknowingSharer sharer;
    ShareSocialClient social(sharer);
    TempDir dir;
    HeadlessApp app(dir.path(), march_first_2026(), false, {}, ServiceOverrides{.social = &social});
    app.runtime.launch();
    app.log.take();
    app.runtime.create<Poster>(PosterKind::record);
    for (int i = 0; i < 5; ++i) app.frame();
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    std::vector<std::string> messages;
    for (const std::string& e : app.log.take())
        if (e.rfind("message", 0) == 0) messages.push_back(e);
    EXPECT_EQ(messages, std::vector<std::string>{}) << "neither posted nor failed";
}

// The whole request as the log writes it. Picture and link are taken from the app's settings, so
// they follow a changed host or listing, while name, caption and description are fixed text here.
std::string graph_line(const TestApp& app, const std::string& message) {
    const AppSettings& s = app.runtime.settings;
    return "fb-graph \"me/feed\" \"POST\" message=" + quote(message) +
           " picture=" + quote(s.picture_host + "/icon/squats.png") + " link=" + quote(s.store_listing_url) +
           " name=\"Trevlo Squats\" caption=\"Morvane\" description=" +
           quote("Spend Only Trevlo On Squats and Get INSTANT Result!");
}

struct MessageCase {
    std::string name;
    PosterKind kind;
    std::string file;  // none when empty
    std::int64_t level;
    std::string message;
};

class PostMessage : public testing::TestWithParam<MessageCase> {};

// The figures come from the file when the post is built, not from the globals.
TEST_P(PostMessage, NamesTheLevelAndTheStoredFigures) {
    const MessageCase c = GetParam();
    TestApp app;
    if (!c.file.empty()) write_file(app.save_path(), c.file);
    app.launch();
    app.runtime.state.level = c.level;
    // Decoys: a post that took its figures from the globals would say 1 squat in 1 day, where the
    // rows expect 600 in 6 from the file, or 0 in 0 without one. The level does come from the
    // globals, as no row's file stores it.
    app.runtime.state.total = 1;
    app.runtime.state.daysfollowed = 1;
    app.social.set_status("authorised");
    app.runtime.create<Poster>(c.kind);
    app.events();
    app.frames(1);
    EXPECT_EQ(app.events_like("fb-graph"), std::vector<std::string>{graph_line(app, c.message)});
}

INSTANTIATE_TEST_SUITE_P(
    Posters, PostMessage,
    testing::Values(MessageCase{"LevelPostWithStoredFigures", PosterKind::level, "[save1]\nTotal=600\nDay=6\n", 2,
                                "I have finished level 2. I have done a total of 600 squats in 6 training days."},
                    MessageCase{"LevelPostWithoutAFile", PosterKind::level, "", 3,
                                "I have finished level 3. I have done a total of 0 squats in 0 training days."},
                    MessageCase{"RecordPostWithoutAFile", PosterKind::record, "", 3,
                                "I have done a total of 0 squats in 0 training days."}),
    [](const auto& p) { return p.param.name; });

TEST(Posters, TheRecordPostFromTheSharedBand) {
    TestApp app;
    enter_record_room(app, save_text(600, "6", full_log(6)));
    app.social.set_status("authorised");
    // The tap is itself one frame and creates the poster; the next frame polls and posts, and the
    // one after that opens the message.
    app.tap(320, 750).events();
    app.frames(1);
    EXPECT_EQ(app.events_like("fb-graph"),
              std::vector<std::string>{graph_line(app, "I have done a total of 600 squats in 6 training days.")});
    app.frames(1);
    EXPECT_EQ(app.dialogs.open_messages(), std::deque<std::string>{"Your Record Have Been Posted To Facebook!"});
}

TEST(Posters, OneLeftBehindByLeavingTheRoomBeforeTheOutcomeShowsNothing) {
    TestApp app;
    enter_record_room(app, "");
    app.social.set_status("authorised");
    app.tap(320, 750).events();
    // The poll sends the post in the same frame as the touch that leaves the room.
    app.tap(320, 850);
    // The request is out, so an outcome is still due after the room is gone; with the poster
    // ended, nothing may be left to report it.
    EXPECT_EQ(app.events_like("fb-graph").size(), 1u);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    app.frames(60);
    EXPECT_TRUE(app.events_like("message").empty());
    EXPECT_TRUE(app.dialogs.open_messages().empty());
}

TEST(Posters, OneEndedByItsScreenBeforeTheOutcomeShowsNothing) {
    for (const bool ok : {true, false}) {
        TestApp app;
        app.launch();
        app.social.set_status("authorised");
        app.social.set_post_result(ok);
        app.runtime.create<Poster>(PosterKind::level);
        app.frames(1);
        ASSERT_EQ(app.events_like("fb-graph").size(), 1u);
        // Falls between the request in frame 1 and the outcome due in frame 2.
        app.runtime.end_all("Facebook_Init");
        app.frames(60);
        EXPECT_TRUE(app.events_like("message").empty());
    }
}

TEST(Posters, OneEndedWhileWaitingForALoginPostsNothing) {
    TestApp app;
    app.launch();
    app.social.set_status("idle");
    app.social.set_login_result("authorised");
    app.runtime.create<Poster>(PosterKind::level);
    // This poll finds idle and asks for a login, which turns the status to authorised. A living
    // poster would post at frame 31, inside the 90 frames run below, and even its status lines
    // must be missing.
    app.frames(1);
    app.runtime.end_all("Facebook_Init");
    app.events();
    app.frames(90);
    EXPECT_TRUE(app.events().empty());
}

TEST(Posters, CreatingASecondClearsTheLoginFlagSharedWithTheFirst) {
    TestApp app;
    app.launch();
    app.social.set_status("denied");
    app.runtime.create<Poster>(PosterKind::record);
    app.frames(1);
    EXPECT_EQ(app.runtime.state.AskedForLogin, 1);
    app.frames(9);
    app.runtime.create<Poster>(PosterKind::record);
    // Both posters read the same flag. Cleared here at frame 10, it makes the second treat denied
    // as an earlier refusal at its first poll in frame 11, ask for a login and set the flag again.
    EXPECT_EQ(app.runtime.state.AskedForLogin, 0);
    app.events();
    // The second asks for its own login although the first already had.
    app.frames(1);
    EXPECT_EQ(app.events_like("fb-login").size(), 1u);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 2u);
    // Both then end at their next polls.
    app.frames(20);
    // Frame 31 is the first poster's second poll: denied with the flag set ends it. The second,
    // made ten frames later, follows at frame 41.
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
    app.frames(10);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    EXPECT_TRUE(app.events_like("message").empty());
}

TEST(Posters, TwoAuthorisedPostersPostOnceEach) {
    TestApp app;
    enter_record_room(app, save_text(600, "6", {}));
    app.social.set_status("authorised");
    app.tap(320, 750).tap(320, 750).frames(5);
    const auto events = app.events();
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("fb-graph", 0) == 0; }),
        2);
    EXPECT_EQ(std::count(events.begin(), events.end(), posted), 2);
    EXPECT_EQ(app.runtime.count("Facebook_Init_record"), 0u);
    EXPECT_EQ(app.screen_kind(), "record_control");
}

TEST(Posters, DrawNothingAndTakeNoTouches) {
    TestApp app;
    enter_record_room(app, "");
    const auto before = app.screen();
    app.tap(320, 750).frames(1);
    // The default status leaves the poster alive here; without it the unchanged screen would prove
    // nothing and find would have no object to ask.
    ASSERT_EQ(app.runtime.count("Facebook_Init_record"), 1u);
    EXPECT_EQ(app.screen(), before);
    EXPECT_FALSE(app.runtime.find("Facebook_Init_record")->takes_touches());
}

}  // namespace
}  // namespace trevlo::test

/*
 * Drives the app by taps on a simulated ad SDK and checks that the SDK is set up once, that the
 * interstitial is shown at most once however often rooms change or the app restarts, and that
 * nothing appears while no ad is ready. The evidence is the event log, the SDK's own counters and
 * the runtime's inter value. Reading events returns only what was logged since the last read, so a
 * read between two steps separates their effects, while log.all() still holds the whole run. The
 * main menu and the confirmation ignore taps until armed, hence the waits in the tap paths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

// Banner first, then interstitial, both quoted: a swapped pair would not match this line.
std::string init_event(const AdUnits& units) {
    return "ad-init " + quote(units.banner) + " " + quote(units.interstitial);
}

// Main menu -> settings -> reset confirmation -> confirmed, with the waits for arming.
void reset_everything(TestApp& app) { app.arm().tap(320, 850).tap(320, 750).arm().tap(320, 750); }

// Main menu -> training, record and settings rooms and back each time.
void visit_every_room(TestApp& app) {
    app.arm().tap(320, 640).frames(1).tap(320, 850);
    app.arm().tap(320, 710).arm().tap(320, 850);
    // No wait between these two taps: the settings screen takes touches at once, and y = 850 lies
    // in its Main Menu band of 800 to 900.
    app.arm().tap(320, 850).tap(320, 850);
}

// One system with the pair it has to use and the pair that must not turn up anywhere in its log.
struct PairCase {
    bool ios;
    AdUnits used;
    AdUnits unused;
};

class AdUnitPair : public testing::TestWithParam<PairCase> {};

TEST_P(AdUnitPair, InitialisesWithThisSystemsPairThenAddsTheBannerAndLoads) {
    const PairCase c = GetParam();
    TestApp app(AppOptions{.ios = c.ios});
    // Starts at 1 so that the later check for 0 proves that launching resets it.
    app.runtime.state.inter = 1;
    app.launch();
    EXPECT_EQ(app.events_like("ad-"), (std::vector<std::string>{init_event(c.used), "ad-banner", "ad-load"}));
    EXPECT_EQ(app.runtime.state.inter, 0);
    visit_every_room(app);
    reset_everything(app);
    // Readiness is held back until rooms and a restart have passed, so the single ad-show below
    // also shows that neither repeated the setup.
    app.ads.set_ready();
    app.frames(30);
    EXPECT_EQ(app.events_like("ad-"), std::vector<std::string>{"ad-show"});
    // Goes through the whole log, including lines already read above.
    for (const auto& e : app.log.all()) {
        EXPECT_EQ(e.find(c.unused.banner), std::string::npos) << e;
        EXPECT_EQ(e.find(c.unused.interstitial), std::string::npos) << e;
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, AdUnitPair,
                         testing::Values(PairCase{true, AppSettings{}.ios_ads, AppSettings{}.other_ads},
                                         PairCase{false, AppSettings{}.other_ads, AppSettings{}.ios_ads}),
                         [](const testing::TestParamInfo<PairCase>& tp) { return tp.param.ios ? "ios" : "other"; });

// True for an empty string too, so callers check the length first. The unsigned char matters
// because isdigit is undefined for negative char values.
bool all_digits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

TEST(AdUnits, AreFourUnitsOfOnePublisherInTheNetworksForm) {
    const AppSettings s;
    const std::vector<std::string> units{s.ios_ads.banner, s.ios_ads.interstitial, s.other_ads.banner,
                                         s.other_ads.interstitial};
    const std::string prefix = "ca-app-pub-";
    std::set<std::string> publishers;
    for (const auto& u : units) {
        // 11 + 16 + 1 + 10 = 38 characters. This has to stop the test on failure, since the fixed
        // offsets below rely on it: the slash at 27, the last ten digits from 28.
        ASSERT_EQ(u.size(), prefix.size() + 16 + 1 + 10) << u;
        ASSERT_EQ(u.substr(0, prefix.size()), prefix) << u;
        const std::string publisher = u.substr(prefix.size(), 16);
        EXPECT_TRUE(all_digits(publisher)) << u;
        EXPECT_EQ(u[prefix.size() + 16], '/') << u;
        EXPECT_TRUE(all_digits(u.substr(prefix.size() + 17))) << u;
        publishers.insert(publisher);
    }
    EXPECT_EQ(publishers.size(), 1u);
    // A set drops duplicates, so a size of four means that no unit is used for two purposes.
    EXPECT_EQ(std::set<std::string>(units.begin(), units.end()).size(), 4u);
}

TEST(Interstitial, ShownOnTheFirstReadyFrameAndNeverAgain) {
    TestApp app;
    // Forty frames without an ad ready, then the read discards the setup events so that ad-show
    // can be expected alone.
    app.launch().frames(40).events();
    EXPECT_FALSE(app.ads.interstitial_up());
    app.ads.set_ready();
    app.frames(1);
    EXPECT_EQ(app.events_like("ad-"), std::vector<std::string>{"ad-show"});
    EXPECT_EQ(app.runtime.state.inter, 1);
    EXPECT_TRUE(app.ads.interstitial_up());

    // The SDK goes on reporting Ready through room switches and a restart.
    app.frames(300);
    visit_every_room(app);
    reset_everything(app);
    app.frames(60);
    EXPECT_EQ(app.ads.interstitials_shown(), 1);
    EXPECT_EQ(app.ads.banners(), 1);
    EXPECT_TRUE(app.events_like("ad-").empty());
}

// The request made at launch must survive a restart that happens before the ad is ready, and the
// second restart must not show it again.
TEST(Interstitial, ReadyOnlyAfterARestartIsStillShownOnce) {
    TestApp app;
    app.launch();
    reset_everything(app);
    app.ads.set_ready();
    app.frames(1);
    EXPECT_EQ(app.ads.interstitials_shown(), 1);
    reset_everything(app);
    app.frames(30);
    EXPECT_EQ(app.ads.interstitials_shown(), 1);
}

TEST(Banner, OneBannerAndOneControllerAcrossRoomSwitchesAndRestarts) {
    TestApp app;
    app.launch();
    // Keeps the pointer, not just the count: a controller destroyed and made anew would also count
    // as one.
    Controller* const ads = app.runtime.find("oControl");
    ASSERT_NE(ads, nullptr);
    visit_every_room(app);
    EXPECT_EQ(app.runtime.find("oControl"), ads);
    // A declined reset restarts too.
    app.arm().tap(320, 850).tap(320, 750).arm().tap(320, 850);
    reset_everything(app);
    app.frames(30);
    EXPECT_EQ(app.events_like("restart").size(), 2u);
    EXPECT_EQ(app.runtime.find("oControl"), ads);
    EXPECT_EQ(app.runtime.count("oControl"), 1u);
    EXPECT_EQ(app.ads.banners(), 1);
    // Counted over the full log, because the read of restart events above has already moved past
    // the launch.
    std::size_t inits = 0;
    for (const auto& e : app.log.all()) inits += e.rfind("ad-init", 0) == 0 ? 1 : 0;
    EXPECT_EQ(inits, 1u);
}

TEST(NoNetwork, NothingIsShownAndNothingReported) {
    TestApp app;
    // Launching logs ad lines of its own; reading them off here lets the loop below reject every
    // further one.
    app.launch().events();
    app.frames(600);
    visit_every_room(app);
    reset_everything(app);
    app.frames(600);
    EXPECT_EQ(app.runtime.state.inter, 0);
    EXPECT_EQ(app.ads.interstitials_shown(), 0);
    for (const auto& e : app.events()) {
        EXPECT_NE(e.rfind("ad-", 0), 0u) << e;
        EXPECT_NE(e.rfind("debug", 0), 0u) << e;
        EXPECT_NE(e.rfind("message", 0), 0u) << e;
    }
    EXPECT_TRUE(app.runtime.draw_list().commands.size() > 0);
}

// The simulated SDK, counting the status queries made of it.
class CountingAds final : public AdSdk {
public:
    // Holds a reference only, so the wrapped SDK must outlive this object.
    explicit CountingAds(SimulatedAdSdk& inner) : inner_(inner) {}
    void init(const std::string& banner, const std::string& interstitial) override {
        inner_.init(banner, interstitial);
    }
    void add_banner() override { inner_.add_banner(); }
    void load_interstitial() override { inner_.load_interstitial(); }
    std::string interstitial_status() override {
        ++polls;
        return inner_.interstitial_status();
    }
    void show_interstitial() override { inner_.show_interstitial(); }
    int polls = 0;

private:
    SimulatedAdSdk& inner_;
};

TEST(Interstitial, StatusIsAskedEveryFrameUntilShownThenNoMore) {
    TestApp app;
    CountingAds ads(app.ads);
    // A second runtime is built because the counting wrapper has to take the place of app.ads; the
    // other services are borrowed from app, whose own runtime is not launched here.
    const Platform p{.store = app.store,
                     .clock = app.clock,
                     .dialogs = app.dialogs,
                     .notifications = app.notifications,
                     .random = app.random,
                     .awake = app.system,
                     .os = app.system,
                     .links = app.system,
                     .log = app.system,
                     .rooms = app.system,
                     .rest = app.system,
                     .audio = app.audio,
                     .social = app.social,
                     .ads = ads};
    Runtime rt(p);
    rt.launch();
    int frames = 0;
    // The only way this test runs a frame, which keeps the count exact for comparison with the
    // polls.
    auto frame = [&](std::optional<Touch> t = std::nullopt) {
        rt.run_frame(t);
        ++frames;
    };
    auto wait = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
    };
    // Main menu -> settings -> reset -> confirmed restart -> record room.
    wait(15);
    frame(Touch{320, 850});
    frame(Touch{320, 750});
    wait(15);
    frame(Touch{320, 750});
    wait(15);
    frame(Touch{320, 710});
    wait(100);
    ASSERT_EQ(rt.room(), Room::rm_record);
    // 15 + 2 + 15 + 1 + 15 + 1 + 100 = 149 frames, and as many queries, across two room changes
    // and a restart.
    EXPECT_EQ(ads.polls, frames);
    EXPECT_EQ(app.ads.interstitials_shown(), 0);

    app.ads.set_ready();
    frame();
    // The frame that shows the ad still asks once: 150 of each.
    EXPECT_EQ(ads.polls, frames);
    EXPECT_EQ(app.ads.interstitials_shown(), 1);
    wait(100);
    // Frames reach 250 while polls stay at 150.
    EXPECT_EQ(ads.polls, frames - 100);
    EXPECT_EQ(app.ads.interstitials_shown(), 1);
}

}  // namespace
}  // namespace trevlo::test

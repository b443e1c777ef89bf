/*
 * Checks how the runtime runs its controllers: the order of work within a frame, how timers and
 * arming count, who receives a touch, and when endings, room switches and restarts take effect.
 * Most tests launch the app, add Probe controllers beside the live main menu, hang behaviour on
 * their handlers and compare the shared Journal with an exact list. launch() comes first and is
 * frame 0; tap() runs one frame of its own, so expected frame numbers are the sum of the frames()
 * and tap() calls. The menu hears the taps too and adds its own click to the event log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/probe.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

using Lines = std::vector<std::string>;

long clicks(const Lines& events) { return std::count(events.begin(), events.end(), "click"); }

// Gives an empty string for a frame without lines. Timers run before all else in a frame, so
// finding a timer here shows both that it fired and that it came before the steps.
std::string first_in(const Journal& j, std::uint64_t frame) {
    const auto lines = j.in_frame(frame);
    return lines.empty() ? std::string() : lines.front();
}

TEST(Launch, StartsOnTheMainMenuWithTheAdvertisingController) {
    TestApp app;
    app.launch();
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_NE(app.runtime.find("oControl"), nullptr);
    EXPECT_NE(app.runtime.find("start_control"), nullptr);
}

TEST(Launch, IsFrameZeroAndDrawsNothingUntilTheFirstFrame) {
    TestApp app;
    app.launch();
    // Launching enters the room and logs it, but runs no frame; the first draw list appears with
    // frame 1.
    EXPECT_EQ(app.runtime.frame(), 0u);
    EXPECT_TRUE(app.screen().empty());
    EXPECT_EQ(app.events_like("room"), Lines{"room rm_start"});
    app.frames(1);
    EXPECT_EQ(app.runtime.frame(), 1u);
    EXPECT_FALSE(app.screen().empty());
}

// ------------------------------------------------------------ frame order

TEST(FrameLoop, RunsTimersThenTheTouchThenDialogAnswersThenStepsThenDraws) {
    TestApp app;
    app.launch();
    Journal j;
    // Due in frame 1, which is also the frame of the tap, so all five phases meet in one frame.
    const Hooks hooks{.created = [](Probe& p) { p.set_timer(0, 1); }};
    app.runtime.create<Probe>(j, "A", hooks);
    app.runtime.create<Probe>(j, "B", hooks);
    app.dialogs.open_integer_input("How many?", 10);
    // Answered before the frame runs, so the answer is already waiting when the frame reaches its
    // dialog phase.
    app.dialogs.answer(true, 12);
    app.tap(10, 10);
    // Each phase passes over all controllers before the next one begins, and within a phase they
    // run in the order of their creation.
    EXPECT_EQ(j.in_frame(1), (Lines{"A:timer0", "B:timer0", "A:touch", "B:touch", "A:dialog12", "B:dialog12", "A:step",
                                    "B:step", "A:draw", "B:draw"}));
}

TEST(FrameLoop, EachFrameDrawsAFreshListInBlackUnlessAColourIsSet) {
    TestApp app;
    app.launch();
    Journal j;
    int frame = 0;
    app.runtime.create<Probe>(j, "A", Hooks{.drawn = [&frame](Probe& p) {
                                  ++frame;
                                  // White is set in the first frame only and nobody sets it back,
                                  // so black in the second frame shows that the runtime resets the
                                  // colour itself.
                                  if (frame == 1) p.rt().set_colour(Colour::white);
                                  p.text(1, 2, 3, Align::left, "frame " + std::to_string(frame));
                              }});
    // The prefix leaves out what the menu draws in the same frame.
    const auto texts = [&app] { return app.drawn({.text_starting = "frame "}); };
    app.frames(1);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].colour, Colour::white);
    app.frames(1);
    // Still one text and not two: the first frame's text is gone from the list.
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].text, "frame 2");
    EXPECT_EQ(texts()[0].colour, Colour::black);
    EXPECT_EQ(texts()[0].role, 3);
    EXPECT_EQ(texts()[0].align, Align::left);
}

// --------------------------------------------------------------- timers

// A timer set to n frames fires in the n-th frame after the one in which it
// was set, launch being frame 0.
TEST(Timers, FireInTheNthFrameAfterTheFrameTheyWereSetIn) {
    for (const int n : {1, 2, 3, 15, 30, 90}) {
        TestApp app;
        Journal j;
        app.launch();
        // Set during frame 0, so it is due in frame n.
        app.runtime.create<Probe>(j, "launch", Hooks{.created = [n](Probe& p) { p.set_timer(0, n); }});
        app.frames(4);
        // Created between frames, while the counter stands at 4: with n = 15 it is due in frame
        // 19. It uses the other timer, so the two probes' lines cannot be confused.
        app.runtime.create<Probe>(j, "frame4", Hooks{.created = [n](Probe& p) { p.set_timer(1, n); }});
        // Runs ten frames beyond the later due frame, so that a timer which repeated by itself
        // would raise the counts below above 1.
        app.frames(n + 10);
        EXPECT_EQ(j.count("launch:timer0"), 1u);
        EXPECT_EQ(first_in(j, static_cast<std::uint64_t>(n)), "launch:timer0") << n;
        EXPECT_EQ(j.count("frame4:timer1"), 1u);
        EXPECT_EQ(first_in(j, static_cast<std::uint64_t>(4 + n)), "frame4:timer1") << n;
    }
}

TEST(Timers, ATimerSetByAHandlerCountsFromThatHandlersFrame) {
    TestApp app;
    Journal j;
    app.launch();
    // The timer handler sets its own timer again, which is how a controller gets a repeating timer
    // out of ones that fire once.
    app.runtime.create<Probe>(j, "A",
                              Hooks{.timer = [](Probe& p, int) { p.set_timer(0, 2); },
                                    .touched = [](Probe& p, double, double) { p.set_timer(0, 3); }});
    app.frames(2).tap(0, 0);  // touched in frame 3: fires in 6, then 8, 10 ...
    // Runs frames 4 to 10, ending with the third firing.
    app.frames(7);
    EXPECT_EQ(j.count("A:timer0"), 3u);
    EXPECT_EQ(first_in(j, 6), "A:timer0");
    EXPECT_EQ(first_in(j, 8), "A:timer0");
    EXPECT_EQ(first_in(j, 10), "A:timer0");
}

TEST(Timers, SettingATimerAgainRestartsItsCountAndTheTwoTimersAreApart) {
    TestApp app;
    Journal j;
    app.launch();
    app.runtime.create<Probe>(j, "A",
                              Hooks{.created =
                                        [](Probe& p) {
                                            p.set_timer(0, 10);
                                            p.set_timer(1, 12);
                                        },
                                    .touched = [](Probe& p, double, double) { p.set_timer(0, 10); }});
    app.frames(4).tap(0, 0);  // frame 5: timer 0 now fires in 15
    app.frames(20);
    // One firing by frame 25 means that the first count, due in frame 10, was replaced and not
    // kept beside the new one.
    EXPECT_EQ(j.count("A:timer0"), 1u);
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "A:timer0@15"), j.lines.end());
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "A:timer1@12"), j.lines.end());
    EXPECT_EQ(j.count("A:timer1"), 1u);
}

// What a front end sleeps until: the first timer to run out among the live controllers.
TEST(Timers, TheNextToRunOutIsCountedInFramesFromNow) {
    TestApp app;
    Journal j;
    // Twenty frames take the menu past its own arming timer, which would otherwise be counted as
    // the next to run out.
    app.launch().frames(20);
    EXPECT_FALSE(app.runtime.frames_to_next_timer()) << "the menu armed, no timer runs";
    // The reference is kept so that the timer can be taken back from outside a handler at the end.
    Probe& a = app.runtime.create<Probe>(j, "A", Hooks{.created = [](Probe& p) { p.set_timer(0, 30); }});
    app.runtime.create<Probe>(j, "B", Hooks{.created = [](Probe& p) { p.set_timer(1, 12); }});
    // The smaller of 30 and 12. Five frames later it is 7; after seven more B's timer has fired
    // and A's has 30 - 12 = 18 left.
    EXPECT_EQ(app.runtime.frames_to_next_timer(), 12u);
    app.frames(5);
    EXPECT_EQ(app.runtime.frames_to_next_timer(), 7u);
    app.frames(7);
    EXPECT_EQ(j.count("B:timer1"), 1u);
    EXPECT_EQ(app.runtime.frames_to_next_timer(), 18u) << "B's ran out: A's is next";
    // Zero frames cancels the timer without firing it. No other is running, so the result is empty
    // and not 0.
    a.set_timer(0, 0);
    EXPECT_FALSE(app.runtime.frames_to_next_timer()) << "a timer taken back runs no more";
}

TEST(Timers, FireBeforeTheTouchOfTheSameFrameSoATapInTheFifteenthFrameActs) {
    TestApp app;
    Journal j;
    app.launch();
    // Shared because two hooks use it: a bool captured by value would give each lambda its own
    // copy, and the touch would never see the timer's change.
    auto armed = std::make_shared<bool>(false);
    app.runtime.create<Probe>(
        j, "A",
        Hooks{.created = [](Probe& p) { p.set_timer(0, 15); },
              .timer = [armed](Probe&, int) { *armed = true; },
              .touched = [armed](Probe& p, double, double) { p.note(*armed ? "acted" : "ignored"); }});
    app.frames(13).tap(0, 0);  // frame 14
    app.tap(0, 0);             // frame 15
    // The probe journals a handler before calling its hook, hence "A:touch" ahead of "A:ignored".
    EXPECT_EQ(j.in_frame(14), (Lines{"A:touch", "A:ignored", "A:step", "A:draw"}));
    EXPECT_EQ(j.in_frame(15), (Lines{"A:timer0", "A:touch", "A:acted", "A:step", "A:draw"}));
}

// --------------------------------------------------------------- arming

// Armed from the frame in which the arming timer runs out, before that frame's
// touch; that timer's run-out reaches no timer handler, the other timer stays
// the screen's own.
TEST(Arming, ArmsInTheFifteenthFrameBeforeItsTouchOnEitherTimer) {
    // Arming can use either timer, so both are tried, with the other one left to the probe.
    for (const int which : {0, 1}) {
        SCOPED_TRACE(which);
        TestApp app;
        Journal j;
        app.launch();
        app.runtime.create<Probe>(
            j, "A",
            Hooks{.created =
                      [which](Probe& p) {
                          // Due in the same frame as the arming, so frame 15 shows one run-out
                          // reaching the handler and the other being kept from it.
                          p.set_timer(1 - which, 15);
                          p.arm_after(15, which);
                      },
                  .touched = [](Probe& p, double, double) { p.note(p.armed() ? "acted" : "ignored"); }});
        app.frames(13).tap(0, 0);  // frame 14
        app.tap(0, 0);             // frame 15
        const std::string own = "A:timer" + std::to_string(1 - which);
        EXPECT_EQ(j.in_frame(14), (Lines{"A:touch", "A:ignored", "A:step", "A:draw"}));
        EXPECT_EQ(j.in_frame(15), (Lines{own, "A:touch", "A:acted", "A:step", "A:draw"}));
        // Goes on well past frame 15 to catch a run-out that is reported late or a second time.
        app.frames(30);
        EXPECT_EQ(j.count("A:timer" + std::to_string(which)), 0u);
        EXPECT_EQ(j.count(own), 1u);
    }
}

TEST(Arming, ArmingAgainUnarmsAndCountsAfreshSettingTheTimerTakesItBackAndZeroArmsAtOnce) {
    TestApp app;
    Journal j;
    app.launch();
    // Named without a timer, arming takes timer 0, which is why set_timer(0, 3) further down can
    // take it back.
    Probe& a = app.runtime.create<Probe>(j, "A", Hooks{.created = [](Probe& p) { p.arm_after(5); }});
    app.frames(5);
    EXPECT_TRUE(a.armed());
    // Called in frame 5 while armed: it unarms at once and arms again in frame 8, two frames and
    // then one frame later.
    a.arm_after(3);
    EXPECT_FALSE(a.armed());
    app.frames(2);
    EXPECT_FALSE(a.armed());
    app.frames(1);
    EXPECT_TRUE(a.armed());
    a.arm_after(3);
    // Turns the pending arming into a plain timer. It runs out in the handler and arms nothing.
    a.set_timer(0, 3);
    app.frames(10);
    EXPECT_FALSE(a.armed());
    // That one line is from the plain timer; the two completed armings before it have left none.
    EXPECT_EQ(j.count("A:timer0"), 1u);
    // Needs no frame to pass: the probe is armed when the call returns.
    a.arm_after(0);
    EXPECT_TRUE(a.armed());
}

TEST(Timers, OfAnEndedControllerNeverFire) {
    TestApp app;
    Journal j;
    app.launch();
    // Ended in frame 1, two frames before the timer is due.
    app.runtime.create<Probe>(j, "A",
                              Hooks{.created = [](Probe& p) { p.set_timer(0, 3); },
                                    .touched = [](Probe& p, double, double) { p.end_self(); }});
    app.tap(0, 0).frames(10);
    EXPECT_EQ(j.count("A:timer0"), 0u);
}

// ------------------------------------------------------------- touches

TEST(Touches, ReachEveryLiveControllerThatTakesThemOnce) {
    TestApp app;
    Journal j;
    app.launch();
    app.runtime.create<Probe>(j, "A");
    // Refusing touches takes a controller out of the touch phase alone; it still steps, as checked
    // below.
    app.runtime.create<Probe>(j, "helper", Hooks{.kind = "helper", .touches = false});
    app.runtime.create<Probe>(j, "B");
    app.tap(320, 500);
    EXPECT_EQ(j.count("A:touch"), 1u);
    EXPECT_EQ(j.count("B:touch"), 1u);
    EXPECT_EQ(j.count("helper:touch"), 0u);
    EXPECT_EQ(j.count("helper:step"), 1u);
    // Frames without a tap must not deliver the last touch again.
    app.frames(3);
    EXPECT_EQ(j.count("A:touch"), 1u);
}

TEST(Touches, AControllerCreatedWhileATouchIsDeliveredDoesNotGetThatTouch) {
    TestApp app;
    Journal j;
    app.launch();
    // The successor is created before A ends and while the touch is still going round, when a loop
    // over a growing list could reach it.
    app.runtime.create<Probe>(j, "A", Hooks{.touched = [](Probe& p, double, double) {
                                  p.rt().create<Probe>(p.journal(), "successor");
                                  p.end_self();
                                  p.click();
                              }});
    app.events();
    app.tap(320, 500);
    // Creating and ending run their handlers on the spot, in the middle of A's touch. The
    // successor misses this touch but joins the later phases of the same frame.
    EXPECT_EQ(j.in_frame(1), (Lines{"A:touch", "successor:create", "A:end", "successor:step", "successor:draw"}));
    // A click from the probe and one from the main menu: nothing else heard.
    EXPECT_EQ(app.events(), (Lines{"click", "click"}));
    // From the next touch on the successor is served like any other controller.
    app.tap(320, 500);
    EXPECT_EQ(j.count("successor:touch"), 1u);
}

TEST(Touches, EachTapClicksOnceWhenTheArmedMenuHandsOverToAScreenThatActsAtOnce) {
    TestApp app;
    app.launch().arm();
    app.events();
    app.tap(320, 850);  // settings, whose screen acts on the first touch it receives
    const auto events = app.events();
    // If the same touch also reached the new settings screen, that screen would click a second
    // time and lead back to the menu.
    EXPECT_EQ(clicks(events), 1);
    EXPECT_EQ(app.runtime.room(), Room::rm_setting);
    EXPECT_NE(app.runtime.find("setting_control"), nullptr);
}

// ------------------------------------------------------ ending controllers

TEST(Ending, AControllerThatEndsItselfFinishesItsHandlerAndHearsNothingMore) {
    TestApp app;
    Journal j;
    app.launch();
    // Ending only marks the controller as far as its running handler is concerned: the note and
    // the click after it still work, and the second end_self() has no effect.
    app.runtime.create<Probe>(j, "A", Hooks{.touched = [](Probe& p, double, double) {
                                  p.end_self();
                                  p.note("rest of handler");
                                  p.end_self();
                                  p.click();
                              }});
    app.events();
    app.tap(0, 0).frames(3);
    // The end is journaled once, inside the touch handler, and there is no step or draw for A even
    // in that same frame.
    EXPECT_EQ(j.lines, (Lines{"A:create@0", "A:touch@1", "A:end@1", "A:rest of handler@1"}));
    // One click is the probe's, made after it had ended, and one is the menu's.
    EXPECT_EQ(clicks(app.events()), 2);
    EXPECT_EQ(app.runtime.count("probe"), 0u);
}

TEST(Ending, EndAllEndsEveryLiveControllerOfOneKindAndNoOther) {
    TestApp app;
    Journal j;
    app.launch();
    // The two of kind "x" stand on either side of "y", so ending them has to pass over a
    // controller that stays.
    app.runtime.create<Probe>(j, "x1", Hooks{.kind = "x"});
    app.runtime.create<Probe>(j, "y", Hooks{.kind = "y"});
    app.runtime.create<Probe>(j, "x2", Hooks{.kind = "x"});
    // Repeats the call and names an unknown kind: with no live match, end_all does nothing, and x1
    // and x2 must not hear their end twice.
    app.runtime.create<Probe>(j, "ender", Hooks{.touched = [](Probe& p, double, double) {
                                  p.rt().end_all("x");
                                  p.rt().end_all("x");
                                  p.rt().end_all("nothing of this kind");
                              }});
    app.tap(0, 0);
    EXPECT_EQ(app.runtime.count("x"), 0u);
    EXPECT_EQ(app.runtime.count("y"), 1u);
    EXPECT_EQ(j.count("x1:end"), 1u);
    EXPECT_EQ(j.count("x2:end"), 1u);
    EXPECT_EQ(j.count("y:end"), 0u);
    // The touch phase comes before the steps, so those ended there miss this frame's step.
    EXPECT_EQ(j.count("x1:step"), 0u);
    EXPECT_EQ(j.count("y:step"), 1u);
    EXPECT_EQ(j.count("ender:step"), 1u);
}

TEST(Ending, ASuccessorCreatedInAStepSteps) {
    TestApp app;
    Journal j;
    app.launch();
    app.runtime.create<Probe>(j, "A", Hooks{.stepped = [](Probe& p) {
                                  p.rt().create<Probe>(p.journal(), "B");
                                  p.end_self();
                              }});
    app.frames(1);
    // A step reaches controllers created during the step phase, unlike a touch, which goes to
    // those that were there when it began. B is created before A ends because create() runs its
    // handler before returning.
    EXPECT_EQ(j.in_frame(1), (Lines{"A:step", "B:create", "A:end", "B:step", "B:draw"}));
}

// ----------------------------------------------------------------- rooms

TEST(Rooms, ASwitchTakesEffectWhenTheRunningHandlerReturns) {
    TestApp app;
    Journal j;
    app.launch();
    app.runtime.create<Probe>(
        j, "A", Hooks{.touched = [](Probe& p, double, double) {
            // The call only leaves a request. Until the handler returns, room() and find() still
            // answer for the old room, so code after the call must not count on the new one.
            p.rt().switch_room(Room::rm_setting);
            p.note(std::string("still in ") + std::string(room_name(p.rt().room())));
            p.note(p.rt().find("setting_control") == nullptr ? "no settings yet" : "settings early");
        }});
    app.runtime.create<Probe>(j, "B");
    app.events();
    app.tap(0, 0);
    // B, created after A, no longer gets the touch, and nothing of the old room steps or draws.
    // There is no "end" line either: a room switch drops controllers without running on_end.
    EXPECT_EQ(j.in_frame(1), (Lines{"A:touch", "A:still in rm_start", "A:no settings yet"}));
    EXPECT_EQ(app.runtime.room(), Room::rm_setting);
    EXPECT_EQ(app.events_like("room"), Lines{"room rm_setting"});
}

TEST(Rooms, ASwitchDiscardsEveryControllerOfTheOldRoomAndTheNewRoomDrawsThatFrame) {
    TestApp app;
    Journal j;
    app.launch();
    app.runtime.create<Probe>(j, "old", Hooks{.drawn = [](Probe& p) { p.text(0, 0, 0, Align::left, "old screen"); }});
    // Requested in the step phase, after "old" has stepped but before anything is drawn, so the
    // frame's draw phase already belongs to the record room.
    app.runtime.create<Probe>(j, "switcher", Hooks{.stepped = [](Probe& p) { p.rt().switch_room(Room::rm_record); }});
    app.frames(1);
    EXPECT_EQ(app.runtime.room(), Room::rm_record);
    EXPECT_EQ(app.runtime.count("probe"), 0u);
    EXPECT_EQ(app.runtime.count("start_control"), 0u);
    EXPECT_EQ(app.runtime.count("record_control"), 1u);
    EXPECT_FALSE(app.shows_text("old screen"));
    EXPECT_FALSE(app.shows_text("Trevlo Squats"));
    EXPECT_TRUE(app.shows_text("Record"));
    EXPECT_EQ(j.count("old:draw"), 0u);
    // More frames show that the dropped probes are gone for good: each keeps the single step from
    // frame 1.
    app.frames(5);
    EXPECT_EQ(j.count("old:step"), 1u);
    EXPECT_EQ(j.count("switcher:step"), 1u);
}

TEST(Rooms, EveryRoomEntersWithItsOwnScreenAndLeavesNoneBehind) {
    struct Case {
        Room room;
        const char* entry;
    };
    const Case cases[] = {{Room::rm_start, "start_control"},
                          {Room::rm_training, "training_control"},
                          {Room::rm_record, "record_control"},
                          {Room::rm_setting, "setting_control"}};
    // Sixteen pairs, including a room switched to itself, which must also end with a single fresh
    // screen.
    for (const Case& from : cases)
        for (const Case& to : cases) {
            TestApp app;
            Journal j;
            app.launch();
            const Room target = from.room;
            // Brings the app from the menu into the first room. This probe is dropped by its own
            // switch, so a second one is created there for the way onward.
            app.runtime.create<Probe>(
                j, "go", Hooks{.touched = [target](Probe& p, double, double) { p.rt().switch_room(target); }});
            app.tap(0, 0);
            const Room next = to.room;
            app.runtime.create<Probe>(j, "go",
                                      Hooks{.touched = [next](Probe& p, double, double) { p.rt().switch_room(next); }});
            app.tap(0, 0);
            EXPECT_EQ(app.runtime.room(), to.room);
            // Taking touches is what marks a screen here, so helpers that refuse them are left
            // out. More than one would mean that something from the room before has survived.
            std::size_t screens = 0;
            for (Controller* c : app.runtime.live())
                if (c->takes_touches()) ++screens;
            EXPECT_EQ(screens, 1u) << from.entry << " -> " << to.entry;
            EXPECT_EQ(app.runtime.count(to.entry), 1u) << from.entry << " -> " << to.entry;
            EXPECT_EQ(app.runtime.count("probe"), 0u);
        }
}

TEST(Restart, DiscardsEveryScreenAndEntersTheMainMenuAnew) {
    TestApp app;
    Journal j;
    app.launch();
    // Like a room switch, a restart waits for the handler to return, so the menu can still be
    // found right after the call.
    app.runtime.create<Probe>(j, "A", Hooks{.touched = [](Probe& p, double, double) {
                                  p.rt().restart();
                                  p.note(p.rt().find("start_control") != nullptr ? "menu still up" : "menu gone early");
                              }});
    app.runtime.create<Probe>(j, "B");
    app.events();
    app.tap(0, 0);
    // B misses the touch and neither probe hears an end, just as with a switch.
    EXPECT_EQ(j.in_frame(1), (Lines{"A:touch", "A:menu still up"}));
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.runtime.count("probe"), 0u);
    EXPECT_EQ(app.runtime.count("start_control"), 1u);
    // Kept in a variable because reading the log clears it, and several checks need the same
    // lines.
    const auto events = app.events();
    const auto restart = std::find(events.begin(), events.end(), "restart");
    ASSERT_NE(restart, events.end());
    EXPECT_EQ(*(restart + 1), "room rm_start");
    // The search starts at the restart, so the line found belongs to the new menu.
    EXPECT_NE(std::find(restart, events.end(), "keep-awake"), events.end());
    // No further frame has run: the new menu is drawn in the very frame of the tap that restarted.
    EXPECT_TRUE(app.shows_text("Trevlo Squats"));
}

TEST(Restart, FromAnotherRoomComesBackToTheMainMenu) {
    TestApp app;
    Journal j;
    // y = 700 lies in the record band, which acts only because the menu was armed first.
    app.launch().arm().tap(320, 700);  // record room
    ASSERT_EQ(app.runtime.room(), Room::rm_record);
    app.runtime.create<Probe>(j, "A", Hooks{.touched = [](Probe& p, double, double) { p.rt().restart(); }});
    app.tap(0, 0);
    EXPECT_EQ(app.runtime.room(), Room::rm_start);
    EXPECT_EQ(app.runtime.count("record_control"), 0u);
    EXPECT_EQ(app.runtime.count("start_control"), 1u);
}

// --------------------------------------------------------- the saved file

// Every handler opens and closes the file within itself, so between frames
// it is never left open.
TEST(AccessDiscipline, NoHandlerLeavesTheFileOpenOnAWalkThroughTheRooms) {
    TestApp app;
    // The label goes into the failure message, as one check serves the whole walk.
    const auto check = [&app](const char* where) { EXPECT_FALSE(app.store.is_open()) << where; };
    app.launch();
    check("launch");
    struct Step {
        const char* where;
        double x, y;
    };
    // Each name belongs to the tap that ends a round. The frames before that tap still run in the
    // room reached by the previous one, so a failure named "training" may come from the menu.
    const Step walk[] = {{"training", 320, 640}, {"back to the menu", 320, 850}, {"records", 320, 700},
                         {"back", 320, 850},     {"settings", 320, 850},         {"back", 320, 850}};
    for (const Step& s : walk) {
        // One frame more than the menu needs to arm, so the tap after the loop acts there too. The
        // file is checked after each frame, not just at the end.
        for (int i = 0; i < 16; ++i) {
            app.frames(1);
            check(s.where);
        }
        // A room may have opened a number input by now; it is answered before the walk goes on,
        // which also puts the answer handler under the check.
        if (app.dialogs.has_open_input()) {
            app.answer(10);
            check("answer");
        }
        app.tap(s.x, s.y);
        check(s.where);
    }
    // The last tap leads back to the menu, whose arming is covered by these frames.
    app.frames(20);
    check("end");
}

}  // namespace
}  // namespace trevlo::test

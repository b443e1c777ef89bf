// The window's look: what --theme names, what the settings portal tells of
// the desktop's appearance (from a fake portal on a private session bus,
// ReadOne and the older Read, and its SettingChanged), GNOME's colour
// scheme where no portal tells one, and light where nothing tells.
#include "frontend/desktop/desktop_theme.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/appearance.h"

namespace trevlo {
namespace {

// Checks how a look is settled from three sources: a named choice, the portal's numbers and
// GNOME's number. The first tests feed fixed tables to the functions that parse names, kept text
// and settings and pick a theme. The later ones run a real exchange over D-Bus: PrivateBus starts
// a daemon, FakePortal takes the portal's name on it and serves from its own thread, and a
// PortalAppearance connects, reads the starting values and learns of later ones through poll().
// That order matters, since the starting values are expected as soon as the client is built.
TEST(DesktopTheme, TheSystemsLookFromThePortalThenGnome) {
    struct Case {
        Appearance portal;
        std::optional<std::uint32_t> gnome;
        art::Theme want;
    };
    // In both columns 1 asks for dark and 2 for light, while a contrast of 1 wins over either
    // scheme. GNOME's number counts only where the portal gives no scheme: {2, 0} with GNOME's 1
    // stays light, but {} with 1 turns dark. An unknown number such as 7 or 9 is no error and ends
    // as light.
    const Case cases[] = {
        {{}, std::nullopt, art::Theme::light},
        {{1, 0}, std::nullopt, art::Theme::dark},
        {{2, 0}, 1, art::Theme::light},  // the portal's word stands over GNOME's
        {{0, 0}, std::nullopt, art::Theme::light},
        {{1, 1}, std::nullopt, art::Theme::high_contrast},
        {{2, 1}, std::nullopt, art::Theme::high_contrast},
        {{std::nullopt, 1}, 1, art::Theme::high_contrast},
        {{}, 1, art::Theme::dark},
        {{}, 2, art::Theme::light},
        {{7, 9}, 5, art::Theme::light},  // numbers no portal gives
    };
    for (const Case& c : cases) {
        // The 99 in the message stands for a value that was not told, so a failed row can be found
        // by its three numbers.
        EXPECT_EQ(system_theme(c.portal, c.gnome), c.want)
            << c.portal.color_scheme.value_or(99) << "/" << c.portal.contrast.value_or(99) << "/"
            << c.gnome.value_or(99);
        // A look named stands over the system's.
        EXPECT_EQ(chosen_theme(ThemeChoice{false, art::Theme::dark}, c.portal, c.gnome), art::Theme::dark);
        EXPECT_EQ(chosen_theme(ThemeChoice{}, c.portal, c.gnome), c.want);
    }
}

TEST(DesktopTheme, ReadsGnomesColourSchemeAndTheNamesOfTheLooks) {
    // The text must carry its single quotes, while the newline at its end may be missing. A bare
    // prefer-dark is therefore refused, and 'default' gives 0, a value told, which is not the same
    // as none.
    const std::pair<const char*, std::optional<std::uint32_t>> gnome[] = {
        {"'prefer-dark'\n", 1},        {"'prefer-light'\n", 2}, {"'default'", 0},
        {"prefer-dark", std::nullopt}, {"", std::nullopt},      {"'dark'\n", std::nullopt},
    };
    for (const auto& [out, want] : gnome) EXPECT_EQ(gnome_color_scheme(out), want) << out;

    const std::pair<const char*, std::optional<ThemeChoice>> names[] = {
        {"system", ThemeChoice{}},
        {"light", ThemeChoice{false, art::Theme::light}},
        {"dark", ThemeChoice{false, art::Theme::dark}},
        {"high-contrast", ThemeChoice{false, art::Theme::high_contrast}},
        {"Dark", std::nullopt},
        {"high_contrast", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, want] : names) {
        // Starts as a fixed dark look, which differs from the default choice, so "system" passes
        // only if the call really writes its result. For a refused name only the return value is
        // checked, not what is left in got.
        ThemeChoice got{false, art::Theme::dark};
        EXPECT_EQ(theme_choice_from_name(name, got), want.has_value()) << name;
        if (want) {
            EXPECT_EQ(got, *want) << name;
        }
    }
}

TEST(DesktopTheme, TheChoiceKeptInWindowIniReadsBackAndAnOddOneIsNone) {
    ThemeChoice choice;
    for (int i = 0; i < 4; ++i) {
        // The choice is put after a [window] section because both are kept in one file, so reading
        // it back must skip keys that belong to the window's place.
        const std::string text = "[window]\nx=1\ny=2\nwidth=3\nheight=4\n" + theme_choice_text(choice);
        EXPECT_EQ(read_theme_choice(text), choice) << text;
        const ThemeChoice next = next_theme_choice(choice);
        EXPECT_NE(next, choice);
        choice = next;
    }
    EXPECT_EQ(choice, ThemeChoice{}) << "round the four and back to the system's";
    // The theme counts only under a properly closed [look] header and only with a known name. The
    // same theme=dark under [window], or after "[look" without its bracket, gives no choice.
    const char* odd[] = {"",
                         "[window]\nx=1\n",
                         "[look]\ntheme=sepia\n",
                         "[look]\ntheme=\n",
                         "[window]\ntheme=dark\n",
                         "[look\ntheme=dark\n"};
    for (const char* text : odd) EXPECT_FALSE(read_theme_choice(text)) << text;
}

// A session bus of the test's own, ended with it.
class PrivateBus {
public:
    PrivateBus() {
        // With --fork the daemon leaves the pipe's process behind, so pclose() returns while the
        // bus runs on. The reads below rely on the address coming on the first line and the pid on
        // the second. If the daemon cannot start, the address stays empty, which the tests assert
        // against.
        FILE* out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (out == nullptr) return;
        char line[512];
        if (std::fgets(line, sizeof line, out) != nullptr) address_ = line;
        if (std::fgets(line, sizeof line, out) != nullptr) pid_ = std::atoi(line);
        pclose(out);
        while (!address_.empty() && address_.back() == '\n') address_.pop_back();
    }
    ~PrivateBus() {
        // A pid of 0 means no daemon was started; kill() with 0 would signal the test's own
        // process group instead.
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    const std::string& address() const { return address_; }

private:
    std::string address_;
    int pid_ = 0;
};

// The settings portal's appearance, served on a bus from a thread of its own:
// Read always, ReadOne unless it plays an older portal.
class FakePortal {
public:
    // Any failed step returns early with ready_ still false and no thread running, so a test must
    // check ready() before it uses the portal.
    FakePortal(const std::string& address, bool read_one, std::uint32_t scheme, std::uint32_t contrast)
        : read_one_(read_one) {
        values_["color-scheme"] = scheme;
        values_["contrast"] = contrast;
        if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address.c_str()) < 0 ||
            sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0)
            return;
        // The object is registered before the name is requested, so a client that sees the name
        // also finds the settings behind it. The last argument, this, comes back as self in the
        // handlers.
        if (sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/portal/desktop",
                                     "org.freedesktop.portal.Settings", read_one_ ? table_v2 : table_v1, this) < 0)
            return;
        if (sd_bus_request_name(bus_, "org.freedesktop.portal.Desktop", 0) < 0) return;
        ready_ = true;
        // From here on bus_ belongs to the serving thread alone, as an sd_bus connection must not
        // be used from two threads at once. Other threads hand over their changes through
        // change().
        thread_ = std::thread([this] { serve(); });
    }
    ~FakePortal() {
        // The thread has to be joined before the connection is closed, because serve() uses bus_
        // until it sees stop_. Closing also gives up the portal's name, which the next FakePortal
        // on the same bus needs.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        sd_bus_flush_close_unref(bus_);
    }
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    bool ready() const { return ready_; }

    // Sets a value and tells of it, as the portal does when the user changes it.
    void change(const std::string& key, std::uint32_t value) {
        std::lock_guard<std::mutex> hold(lock_);
        values_[key] = value;
        to_tell_.push_back(key);
    }

private:
    // Answers both methods from values_, on the serving thread inside sd_bus_process(). Another
    // namespace or an unknown key gets a NotFound error reply rather than a value.
    static int answer(sd_bus_message* m, void* self, sd_bus_error* error, bool wrapped) {
        auto* me = static_cast<FakePortal*>(self);
        const char* space = nullptr;
        const char* key = nullptr;
        if (sd_bus_message_read(m, "ss", &space, &key) < 0) return -EINVAL;
        std::lock_guard<std::mutex> hold(me->lock_);
        const auto it = me->values_.find(key);
        if (std::string(space) != "org.freedesktop.appearance" || it == me->values_.end())
            return sd_bus_error_set(error, "org.freedesktop.portal.Error.NotFound", "no such setting");
        sd_bus_message* reply = nullptr;
        sd_bus_message_new_method_return(m, &reply);
        // Read wraps the number twice, a variant holding a variant holding a uint32, while ReadOne
        // wraps it once. A client falling back to Read has one more layer to open.
        if (wrapped) {
            sd_bus_message_open_container(reply, 'v', "v");
            sd_bus_message_append(reply, "v", "u", it->second);
            sd_bus_message_close_container(reply);
        } else {
            sd_bus_message_append(reply, "v", "u", it->second);
        }
        const int r = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return r;
    }
    static int read_one(sd_bus_message* m, void* self, sd_bus_error* e) { return answer(m, self, e, false); }
    static int read(sd_bus_message* m, void* self, sd_bus_error* e) { return answer(m, self, e, true); }

    // The tables are static because sd-bus keeps pointing at them for as long as the object is
    // registered.
    static constexpr sd_bus_vtable table_v2[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Read", "ss", "v", read, 0),
        SD_BUS_METHOD("ReadOne", "ss", "v", read_one, 0),
        SD_BUS_SIGNAL("SettingChanged", "ssv", 0),
        SD_BUS_VTABLE_END,
    };
    static constexpr sd_bus_vtable table_v1[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Read", "ss", "v", read, 0),
        SD_BUS_SIGNAL("SettingChanged", "ssv", 0),
        SD_BUS_VTABLE_END,
    };

    // Each round tells the queued changes, answers the waiting calls, then sleeps until there is
    // traffic or 20 ms have passed. That limit is also the longest a change or a stop waits on an
    // idle bus.
    void serve() {
        while (!stop_) {
            std::vector<std::pair<std::string, std::uint32_t>> tell;
            {
                // The lock covers only the copying. It must be free again before sd_bus_process(),
                // since answer() takes the same mutex on this very thread and would deadlock.
                std::lock_guard<std::mutex> hold(lock_);
                for (const std::string& key : to_tell_) tell.emplace_back(key, values_[key]);
                to_tell_.clear();
            }
            for (const auto& [key, value] : tell)
                sd_bus_emit_signal(bus_, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                   "SettingChanged", "ssv", "org.freedesktop.appearance", key.c_str(), "u", value);
            while (sd_bus_process(bus_, nullptr) > 0) {
            }
            sd_bus_wait(bus_, 20 * 1000);
        }
    }

    sd_bus* bus_ = nullptr;
    bool read_one_;
    bool ready_ = false;
    std::atomic<bool> stop_{false};
    // Guards values_ and to_tell_, which the test's thread and the serving thread share. The
    // constructor fills values_ without it, as no thread runs yet.
    std::mutex lock_;
    std::map<std::string, std::uint32_t> values_;
    std::vector<std::string> to_tell_;
    std::thread thread_;
};

// Polls until the appearance changes, for a few seconds at most.
bool changes(PortalAppearance& appearance) {
    // 250 tries 20 ms apart, so about five seconds before giving up.
    for (int i = 0; i < 250; ++i) {
        if (appearance.poll()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(DesktopTheme, FollowsThePortalsAppearanceAndItsChanges) {
    const PrivateBus bus;
    ASSERT_FALSE(bus.address().empty()) << "dbus-daemon gave no address";
    // The second round offers no ReadOne, so the same starting values must be reached through
    // Read.
    for (const bool read_one : {true, false}) {
        FakePortal portal(bus.address(), read_one, 1, 0);
        ASSERT_TRUE(portal.ready());
        PortalAppearance appearance(bus.address());
        ASSERT_TRUE(appearance.connected());
        EXPECT_EQ(appearance.appearance(), (Appearance{1, 0})) << (read_one ? "ReadOne" : "Read");
        EXPECT_EQ(system_theme(appearance.appearance(), std::nullopt), art::Theme::dark);
        EXPECT_FALSE(appearance.poll()) << "nothing changed yet";

        portal.change("contrast", 1);
        ASSERT_TRUE(changes(appearance));
        EXPECT_EQ(appearance.appearance(), (Appearance{1, 1}));
        EXPECT_EQ(system_theme(appearance.appearance(), std::nullopt), art::Theme::high_contrast);

        // Changes are told in the order they were queued. Once the scheme reads 2, the contrast of
        // 0 has arrived as well.
        portal.change("contrast", 0);
        portal.change("color-scheme", 2);
        ASSERT_TRUE(changes(appearance));
        // The two changes may come in one poll or in two.
        if (appearance.appearance().color_scheme != 2u) {
            ASSERT_TRUE(changes(appearance));
        }
        EXPECT_EQ(appearance.appearance(), (Appearance{2, 0}));
        EXPECT_EQ(system_theme(appearance.appearance(), 1), art::Theme::light);

        // A setting of another kind, or the same value again, changes nothing.
        portal.change("accent-color", 3);
        portal.change("color-scheme", 2);
        // Ten times the portal's 20 ms wait, so both signals have time to go out before poll() is
        // asked to report nothing.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(appearance.poll());
        EXPECT_EQ(appearance.appearance(), (Appearance{2, 0}));
    }
}

TEST(DesktopTheme, WithoutAPortalOrABusNothingIsToldAndTheLookIsLight) {
    const PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    PortalAppearance no_portal(bus.address());
    // connected() speaks of the bus, not of a portal: it holds here although the test puts no
    // portal on the bus.
    EXPECT_TRUE(no_portal.connected());
    EXPECT_EQ(no_portal.appearance(), Appearance{});
    EXPECT_FALSE(no_portal.poll());

    PortalAppearance no_bus("unix:path=/nonexistent/trevlo-no-bus");
    EXPECT_FALSE(no_bus.connected());
    EXPECT_EQ(no_bus.appearance(), Appearance{});
    EXPECT_FALSE(no_bus.poll());
    EXPECT_EQ(system_theme(no_bus.appearance(), std::nullopt), art::Theme::light);
}

}  // namespace
}  // namespace trevlo

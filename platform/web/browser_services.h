// The platform services in a browser page. Each hands its work to the page's
// script (web/app.js, the TrevloWeb object): the overlays of the dialogs, the
// reminder schedule, the Screen Wake Lock, new tabs, the Web Audio click, the
// cue at the end of a rest and the adverts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/dialog_queue.h"
#include "platform/services.h"
#include "platform/share_client.h"

namespace trevlo {

// Local clock time from the browser's Date.
class BrowserClock final : public Clock {
public:
    double now() const override;
};

// The number input and the message box as overlays of the page; answers come
// back through answer() and wait in a queue for take_answer().
class BrowserDialogs final : public Dialogs {
public:
    int open_integer_input(const std::string& prompt, std::int64_t default_number) override;
    void show_message(const std::string& text) override;
    std::optional<DialogAnswer> take_answer() override;

    // From the page, when the user closes an input overlay.
    void answer(int id, bool confirmed, std::int64_t number);

private:
    DialogQueue queue_;
};

// Reminders kept in localStorage and shown through the Notification API by
// the page, when due while it is open and at its next open otherwise.
class BrowserNotifications final : public Notifications {
public:
    void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) override;
};

// The browser's reminders, counting each one scheduled: one is scheduled for
// every training day completed, and the page asks for storage that lasts
// once there is one.
class DayCountingNotifications final : public Notifications {
public:
    void schedule(double at, const std::string& title, const std::string& body, const std::string& payload) override;
    std::uint64_t scheduled() const { return scheduled_; }

private:
    BrowserNotifications browser_;
    std::uint64_t scheduled_ = 0;
};

// A seed for SeededRandom from the browser's cryptographic source.
std::uint32_t browser_random_seed();

// The Screen Wake Lock, asked for by the page.
class BrowserScreenAwake final : public ScreenAwake {
public:
    void keep_screen_awake() override;
};

// iOS as the page's user agent tells it.
class BrowserOs final : public DeviceOs {
public:
    bool is_ios() const override;
};

// Those acceptable_link() accepts, in a new tab without access back to the app.
class BrowserLinks final : public Links {
public:
    void open_url(const std::string& url) override;
};

// The browser's console.
class BrowserLog final : public DebugLog {
public:
    void debug_log(const std::string& line) override;
};

// The page follows the rooms: its own sheets belong to the screen they came from.
class BrowserRooms final : public RoomNotices {
public:
    void room_entered(const std::string& room) override;
};

// The page's cue at the end of a rest: its tone, vibration, notification and
// voice; a rest begun or skipped is told so that the page wakes for it.
class BrowserRestCue final : public RestCue {
public:
    // `next_set` says which set follows the rest, for the words of the
    // notification a hidden page shows while it runs.
    using NextSet = std::function<std::int64_t()>;
    explicit BrowserRestCue(NextSet next_set = {}) : next_set_(std::move(next_set)) {}
    void rest_started(std::int64_t seconds, std::int64_t next_count) override;
    void rest_skipped() override;
    void cue_rest_over(std::int64_t next_count) override;

private:
    NextSet next_set_;
};

// Shares through the browser's share sheet (Web Share API), else through the
// social network's share address in a new tab; the page tells the outcome
// back through ShareSocialClient::settle.
class BrowserSharer final : public Sharer {
public:
    std::optional<PostOutcome> share(int id, const ShareRequest& request) override;
};

class BrowserAudio final : public Audio {
public:
    void play(const std::string& sound) override;
};

// The ad network's web form, run by the page (web/page/ads.js): the page
// knows the build's ids and does nothing without them, so the status never
// becomes "Ready" and the app goes on as without adverts. The app's mobile
// units are the mobile SDK's and unused here.
class PageAds final : public AdSdk {
public:
    void init(const std::string& banner_unit, const std::string& interstitial_unit) override;
    void add_banner() override;
    void load_interstitial() override;
    std::string interstitial_status() override;
    void show_interstitial() override;
};

// Milliseconds since 1970-01-01 UTC of a local date-time, in the browser's
// time zone.
double epoch_ms_of_local(double datetime);

}  // namespace trevlo

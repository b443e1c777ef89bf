/*
 * Carries the app's service calls over to the page's script through the js_ functions, turning C++
 * strings into C strings on the way. Most calls are passed on and forgotten. Dialogs and shares
 * finish later: each carries an id by which the page's answer is matched to its request.
 */
#include "platform/web/browser_services.h"

#include <cmath>
#include <string_view>

#include "platform/datetime.h"
#include "platform/link_policy.h"
#include "platform/rest_cue.h"
#include "platform/web/page_bridge.h"

namespace trevlo {

double BrowserClock::now() const { return js_local_days(); }

int BrowserDialogs::open_integer_input(const std::string& prompt, std::int64_t default_number) {
    // The queue gives out the id before the overlay opens, so the page can name it when it calls
    // answer().
    const int id = queue_.open_input(prompt, default_number);
    // The number travels as text, since a JavaScript number is exact only up to 2^53.
    js_open_integer_input(id, prompt.c_str(), std::to_string(default_number).c_str());
    return id;
}

void BrowserDialogs::show_message(const std::string& text) { js_show_message(text.c_str()); }

std::optional<DialogAnswer> BrowserDialogs::take_answer() { return queue_.take_answer(); }

void BrowserDialogs::answer(int id, bool confirmed, std::int64_t number) { queue_.answer(id, confirmed, number); }

double epoch_ms_of_local(double datetime) {
    const CivilDateTime c = civil_from_datetime(datetime);
    // Passing calendar fields instead of a day count lets the browser apply its own time zone to
    // that date.
    return js_epoch_ms(static_cast<double>(c.date.year), c.date.month, c.date.day, c.hour, c.minute, c.second);
}

void BrowserNotifications::schedule(double at, const std::string& title, const std::string& body,
                                    const std::string& payload) {
    // NaN and infinity have no calendar date to convert, so such a reminder is dropped.
    if (!std::isfinite(at)) return;
    js_schedule_reminder(epoch_ms_of_local(at), title.c_str(), body.c_str(), payload.c_str());
}

void DayCountingNotifications::schedule(double at, const std::string& title, const std::string& body,
                                        const std::string& payload) {
    browser_.schedule(at, title, body, payload);
    ++scheduled_;
}

std::uint32_t browser_random_seed() { return js_random_seed(); }

void BrowserScreenAwake::keep_screen_awake() { js_keep_awake(); }

bool BrowserOs::is_ios() const { return js_is_ios() != 0; }

void BrowserLinks::open_url(const std::string& url) {
    // A refused address is only logged; the caller gets no sign of it.
    if (!acceptable_link(url)) {
        js_debug_log(("not opened (https: addresses only): " + url).c_str());
        return;
    }
    js_open_url(url.c_str());
}

void BrowserLog::debug_log(const std::string& line) { js_debug_log(line.c_str()); }

void BrowserRooms::room_entered(const std::string& room) { js_room_entered(room.c_str()); }

std::optional<PostOutcome> BrowserSharer::share(int id, const ShareRequest& request) {
    js_share(id, request.title.c_str(), request.text.c_str(), request.url.c_str(), share_address(request.url).c_str());
    // No outcome is known yet; the page reports it later under the same id.
    return std::nullopt;
}

void BrowserAudio::play(const std::string& sound) { js_play_sound(sound.c_str()); }

// The page shows the rest on the lock screen with the words of the set to come.
void BrowserRestCue::rest_started(std::int64_t /*seconds*/, std::int64_t next_count) {
    // Without a next_set_ callback the set's number is unknown, so the body of the rest-over words
    // stands in.
    const std::string next = next_set_ ? next_set_words(next_count, next_set_()) : rest_over_words(next_count).body;
    js_rest_started(next.c_str());
}

void BrowserRestCue::rest_skipped() { js_rest_skipped(); }

void BrowserRestCue::cue_rest_over(std::int64_t next_count) {
    const RestOverWords words = rest_over_words(next_count);
    js_rest_over(words.title.c_str(), words.body.c_str(), words.speech.c_str());
}

void PageAds::init(const std::string& /*banner_unit*/, const std::string& /*interstitial_unit*/) { js_ads_init(); }

void PageAds::add_banner() { js_ads_banner(); }

void PageAds::load_interstitial() { js_ads_load(); }

// Anything short of ready reads as "Loading", even before load_interstitial() was called.
std::string PageAds::interstitial_status() { return js_ads_ready() != 0 ? "Ready" : "Loading"; }

void PageAds::show_interstitial() { js_ads_show(); }

}  // namespace trevlo

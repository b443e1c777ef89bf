#include "platform/web/browser_services.h"

#include <emscripten.h>

#include <cmath>
#include <string_view>

#include "platform/datetime.h"
#include "platform/link_policy.h"
#include "platform/rest_cue.h"

namespace {

// clang-format off
EM_JS(double, js_local_days, (), {
    const now = new Date();
    return (now.getTime() - now.getTimezoneOffset() * 60000) / 86400000;
});

EM_JS(double, js_epoch_ms, (double year, int month, int day, int hour, int minute, int second), {
    const when = new Date(year, month - 1, day, hour, minute, second, 0);
    when.setFullYear(year);
    return when.getTime();
});

EM_JS(void, js_open_integer_input, (int id, const char* prompt, const char* default_text), {
    TrevloWeb.openIntegerInput(id, UTF8ToString(prompt), UTF8ToString(default_text));
});

EM_JS(void, js_show_message, (const char* text), {
    TrevloWeb.showMessage(UTF8ToString(text));
});

EM_JS(void, js_schedule_reminder, (double at_ms, const char* title, const char* body, const char* payload), {
    TrevloWeb.scheduleReminder(at_ms, UTF8ToString(title), UTF8ToString(body), UTF8ToString(payload));
});

EM_JS(unsigned, js_random_seed, (), {
    const word = new Uint32Array(1);
    crypto.getRandomValues(word);
    return word[0];
});

EM_JS(void, js_keep_awake, (), { TrevloWeb.keepAwake(); });

EM_JS(int, js_is_ios, (), { return TrevloWeb.isIos() ? 1 : 0; });

EM_JS(void, js_open_url, (const char* url), { TrevloWeb.openUrl(UTF8ToString(url)); });

EM_JS(void, js_debug_log, (const char* line), { console.log(UTF8ToString(line)); });

EM_JS(void, js_room_entered, (const char* room), { TrevloWeb.roomEntered(UTF8ToString(room)); });

EM_JS(void, js_share, (int id, const char* title, const char* text, const char* url, const char* fallback), {
    TrevloWeb.share(id, UTF8ToString(title), UTF8ToString(text), UTF8ToString(url), UTF8ToString(fallback));
});

EM_JS(void, js_play_sound, (const char* name), { TrevloWeb.playSound(UTF8ToString(name)); });

EM_JS(void, js_rest_started, (const char* next), { TrevloWeb.restStarted(UTF8ToString(next)); });

EM_JS(void, js_rest_skipped, (), { TrevloWeb.restSkipped(); });

EM_JS(void, js_ads_init, (), { TrevloWeb.adsInit(); });

EM_JS(void, js_ads_banner, (), { TrevloWeb.adsBanner(); });

EM_JS(void, js_ads_load, (), { TrevloWeb.adsLoad(); });

EM_JS(int, js_ads_ready, (), { return TrevloWeb.adsStatus() === "Ready" ? 1 : 0; });

EM_JS(void, js_ads_show, (), { TrevloWeb.adsShow(); });

EM_JS(void, js_rest_over, (const char* title, const char* body, const char* speech), {
    TrevloWeb.restOver(UTF8ToString(title), UTF8ToString(body), UTF8ToString(speech));
});
// clang-format on

}  // namespace

namespace trevlo {

double BrowserClock::now() const { return js_local_days(); }

int BrowserDialogs::open_integer_input(const std::string& prompt, std::int64_t default_number) {
    const int id = queue_.open_input(prompt, default_number);
    js_open_integer_input(id, prompt.c_str(), std::to_string(default_number).c_str());
    return id;
}

void BrowserDialogs::show_message(const std::string& text) { js_show_message(text.c_str()); }

std::optional<DialogAnswer> BrowserDialogs::take_answer() { return queue_.take_answer(); }

void BrowserDialogs::answer(int id, bool confirmed, std::int64_t number) { queue_.answer(id, confirmed, number); }

double epoch_ms_of_local(double datetime) {
    const CivilDateTime c = civil_from_datetime(datetime);
    return js_epoch_ms(static_cast<double>(c.date.year), c.date.month, c.date.day, c.hour, c.minute, c.second);
}

void BrowserNotifications::schedule(double at, const std::string& title, const std::string& body,
                                    const std::string& payload) {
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
    return std::nullopt;
}

void BrowserAudio::play(const std::string& sound) { js_play_sound(sound.c_str()); }

// The page shows the rest on the lock screen with the words of the set to come.
void BrowserRestCue::rest_started(std::int64_t /*seconds*/, std::int64_t next_count) {
    js_rest_started(rest_over_words(next_count).body.c_str());
}

void BrowserRestCue::rest_skipped() { js_rest_skipped(); }

void BrowserRestCue::cue_rest_over(std::int64_t next_count) {
    const RestOverWords words = rest_over_words(next_count);
    js_rest_over(words.title.c_str(), words.body.c_str(), words.speech.c_str());
}

void PageAds::init(const std::string& /*banner_unit*/, const std::string& /*interstitial_unit*/) { js_ads_init(); }

void PageAds::add_banner() { js_ads_banner(); }

void PageAds::load_interstitial() { js_ads_load(); }

std::string PageAds::interstitial_status() { return js_ads_ready() != 0 ? "Ready" : "Loading"; }

void PageAds::show_interstitial() { js_ads_show(); }

}  // namespace trevlo

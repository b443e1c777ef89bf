/*
 * Turns each service call into a line in the shared EventLog and answers it from simulated state.
 * Dialog calls also go to a DialogQueue, which holds what is open until the script answers or
 * dismisses it. The social client and the ad SDK answer from fields set beforehand, and the social
 * client also counts frames to delay its post results.
 */
#include "platform/headless/recording.h"

#include "platform/datetime.h"

namespace trevlo {

std::vector<std::string> EventLog::take() {
    // Copies only the lines past the taken_ mark; the log itself keeps them all, so all() still
    // shows the full history.
    std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return out;
}

// Thirty frames make one second; with 60 frames and advance(58) the clock stands 60 / 86400 of a
// day past its start.
double ManualClock::now() const { return start_ + (static_cast<double>(frames_) / 30.0 + seconds_) / 86400.0; }

int RecordingDialogs::open_integer_input(const std::string& prompt, std::int64_t default_number) {
    const int id = queue_.open_input(prompt, default_number);
    log_.add("dialog " + quote(prompt) + " " + std::to_string(default_number));
    return id;
}

void RecordingDialogs::show_message(const std::string& text) {
    queue_.add_message(text);
    log_.add("message " + quote(text));
}

std::optional<DialogAnswer> RecordingDialogs::take_answer() { return queue_.take_answer(); }

bool RecordingDialogs::answer(bool confirmed, std::int64_t number) { return queue_.answer_newest(confirmed, number); }

bool RecordingDialogs::dismiss_message() { return queue_.dismiss_message(); }

void RecordingNotifications::schedule(double at, const std::string& title, const std::string& body,
                                      const std::string& payload) {
    log_.add("notify " + format_datetime(at) + " " + quote(title) + " " + quote(body) + " " + quote(payload));
}

void RecordingAudio::play(const std::string& sound) {
    log_.add(sound == "snd_click" ? std::string("click") : "sound " + sound);
}

void SimulatedSocialClient::request_login(const std::vector<std::string>& permissions) {
    std::string list;
    for (const auto& p : permissions) list += (list.empty() ? "" : ",") + p;
    log_.add("fb-login " + quote(list));
    // A prepared result is used up by one login request; without one, the status stays as it was.
    if (login_result_) {
        status_ = *login_result_;
        login_result_.reset();
    }
}

int SimulatedSocialClient::graph_request(const std::string& path, const std::string& method, const PostFields& fields) {
    std::string line = "fb-graph " + quote(path) + " " + quote(method);
    for (const auto& [name, value] : fields) line += " " + name + "=" + quote(value);
    log_.add(line);
    const int id = next_id_++;
    // The request keeps the outcome set at this moment, so a later set_post_result does not change
    // it.
    requests_.push_back(Request{id, frame_, post_ok_});
    return id;
}

PostOutcome SimulatedSocialClient::post_outcome(int request) {
    for (const Request& r : requests_) {
        if (r.id != request) continue;
        // A request stays pending through the frame it was made in and is settled once
        // frame_passed has been called.
        if (frame_ <= r.frame) return PostOutcome::pending;
        return r.ok ? PostOutcome::posted : PostOutcome::failed;
    }
    // An id that was never handed out reads as failed.
    return PostOutcome::failed;
}

void SimulatedAdSdk::init(const std::string& banner_unit, const std::string& interstitial_unit) {
    log_.add("ad-init " + quote(banner_unit) + " " + quote(interstitial_unit));
}

void SimulatedAdSdk::add_banner() {
    ++banners_;
    log_.add("ad-banner");
}

void SimulatedAdSdk::load_interstitial() {
    loading_ = true;
    log_.add("ad-load");
}

std::string SimulatedAdSdk::interstitial_status() {
    // Loading is checked first, so set_ready before load_interstitial still reports "NotLoaded",
    // and the load then reports "Ready" at once.
    if (!loading_) return "NotLoaded";
    return ready_ ? "Ready" : "Loading";
}

void SimulatedAdSdk::show_interstitial() {
    // A show before the ad is loaded and ready leaves no event and does not count as shown.
    if (!loading_ || !ready_) return;
    showing_ = true;
    ++shown_;
    log_.add("ad-show");
}

}  // namespace trevlo

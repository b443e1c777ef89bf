// The social client and the ad SDK of the browser build: neither exists in a
// browser, so neither ever reports success. A login request tells the user
// that posting is not available here and is then reported as denied; the
// interstitial never becomes ready.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace trevlo {

inline constexpr std::string_view posting_unavailable_message = "Posting to Facebook is not available here.";

class UnavailableSocialClient final : public SocialClient {
public:
    explicit UnavailableSocialClient(Dialogs& dialogs) : dialogs_(dialogs) {}
    void init() override {}
    std::string login_status() override { return status_; }
    void request_login(const std::vector<std::string>& permissions) override;
    int graph_request(const std::string& path, const std::string& method, const PostFields& fields) override;
    PostOutcome post_outcome(int request) override;

private:
    Dialogs& dialogs_;
    std::string status_ = "idle";
    int next_request_ = 1;
};

class UnavailableAdSdk final : public AdSdk {
public:
    void init(const std::string& banner_unit, const std::string& interstitial_unit) override;
    void add_banner() override {}
    void load_interstitial() override { loading_ = true; }
    std::string interstitial_status() override { return loading_ ? "Loading" : "NotLoaded"; }
    void show_interstitial() override {}

private:
    bool loading_ = false;
};

// A whole number as typed into the number dialog: optional blanks, an
// optional sign and digits; beyond the range of 64-bit integers it is held at
// the nearest one. Nothing for any other text.
std::optional<std::int64_t> parse_typed_integer(std::string_view text);

}  // namespace trevlo

// The social client and the advertising SDK where the device has neither (the
// desktop and the browser): no advert ever loads, and a login request tells
// the user that posting is not available here and is then refused, so no
// post is ever reported as made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace trevlo {

inline constexpr std::string_view posting_unavailable_message =
    "Posting to Facebook is not available on this platform.";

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
    void init(const std::string& /*banner_unit*/, const std::string& /*interstitial_unit*/) override {}
    void add_banner() override {}
    void load_interstitial() override { loading_ = true; }
    std::string interstitial_status() override { return loading_ ? "Loading" : "NotLoaded"; }
    void show_interstitial() override {}

private:
    bool loading_ = false;
};

}  // namespace trevlo

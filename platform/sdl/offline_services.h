// The social client and the advertising SDK of a desktop without either:
// no advert ever loads, and a login shows that posting is not available here
// and is then refused, so no post is ever made.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace trevlo {

inline constexpr const char* posting_unavailable_message =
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

class NoAdSdk final : public AdSdk {
public:
    void init(const std::string&, const std::string&) override {}
    void add_banner() override {}
    void load_interstitial() override {}
    std::string interstitial_status() override { return "Unavailable"; }
    void show_interstitial() override {}
};

}  // namespace trevlo

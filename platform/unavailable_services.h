// The advertising SDK where the device has none (the desktop and the
// browser): no advert ever loads.
#pragma once

#include <string>

#include "platform/services.h"

namespace trevlo {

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

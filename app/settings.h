// The app's fixed settings: outbound links, the post's picture and store
// listing, and the ad units. Defaults come from the build.
#pragma once

#include <string>

#include "app/config.h"

namespace trevlo {

struct AdUnits {
    std::string banner;
    std::string interstitial;
};

struct AppSettings {
    std::string companion_url = TREVLO_COMPANION_URL;
    std::string social_page_url = TREVLO_SOCIAL_PAGE_URL;
    std::string ios_more_apps_url = TREVLO_IOS_MORE_APPS_URL;
    std::string android_more_apps_url = TREVLO_ANDROID_MORE_APPS_URL;
    std::string picture_host = TREVLO_PICTURE_HOST;
    std::string store_listing_url = TREVLO_STORE_LISTING_URL;
    AdUnits ios_ads{TREVLO_AD_IOS_BANNER, TREVLO_AD_IOS_INTERSTITIAL};
    AdUnits other_ads{TREVLO_AD_OTHER_BANNER, TREVLO_AD_OTHER_INTERSTITIAL};
};

}  // namespace trevlo

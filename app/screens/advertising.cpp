#include "app/screens/advertising.h"

#include "app/runtime.h"

namespace trevlo {

// Initialises the SDK with this system's pair of units, adds the banner, starts loading.
void Advertising::on_create() {
    const AdUnits& units = platform().os.is_ios() ? rt().settings.ios_ads : rt().settings.other_ads;
    platform().ads.init(units.banner, units.interstitial);
    platform().ads.add_banner();
    platform().ads.load_interstitial();
    g().inter = 0;
}

// Shows the interstitial on the first frame it is ready, and never again.
void Advertising::on_step() {
    if (g().inter == 0 && platform().ads.interstitial_status() == "Ready") {
        platform().ads.show_interstitial();
        g().inter = 1;
    }
}

}  // namespace trevlo

// The browser's ad SDK never reports success, and the
// number dialog takes only whole numbers.
#include <gtest/gtest.h>

#include <limits>

#include "platform/typed_number.h"
#include "platform/unavailable_services.h"

namespace trevlo {
namespace {

// Checks that the ad service does not become ready after init, a load and a hundred status reads,
// and that typed text gives a 64-bit integer only when it is a whole number.
TEST(UnavailableAdSdk, TheInterstitialNeverBecomesReady) {
    UnavailableAdSdk ads;
    ads.init("banner", "interstitial");
    EXPECT_NE(ads.interstitial_status(), "Ready");
    ads.add_banner();
    ads.load_interstitial();
    for (int i = 0; i < 100; ++i) EXPECT_NE(ads.interstitial_status(), "Ready");
}

TEST(TypedInteger, WholeNumbersOnly) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    // Spaces around the number, a plus sign and leading zeros are accepted; an empty optional
    // means the text is refused. A number out of range is held at the nearest limit:
    // 9223372036854775808 is one above the maximum and gives the maximum.
    const struct {
        const char* typed;
        std::optional<std::int64_t> want;
    } cases[] = {
        {"10", 10},
        {" 30 ", 30},
        {"+7", 7},
        {"-5", -5},
        {"0", 0},
        {"007", 7},
        {"9223372036854775807", most},
        {"9223372036854775808", most},
        {"-9223372036854775808", least},
        {"-99999999999999999999999", least},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"--1", std::nullopt},
        {"\xd9\xa3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_typed_integer(c.typed), c.want) << "typed: " << c.typed;
}

}  // namespace
}  // namespace trevlo

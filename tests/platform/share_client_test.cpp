// Sharing the record: the post's fields as a share, the share address, and
// the outcomes a sharer settles.
#include "platform/share_client.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/headless/recording.h"
#include "platform/link_policy.h"

namespace trevlo {
namespace {

// Follows a share from the named fields of a post to a title, text and address, then to an encoded
// sharer address, and last to the outcome a client reports for it. HeldSharer lets the client
// tests decide when an outcome is known: at once, or later through settle with the id that
// graph_request returned. AddressSharer runs against a recording system, so the address it opens
// can be read from the event log. The tests share this one field list, and the last of them takes
// the link by its position, third, so the order of the fields matters.
const PostFields record_post{
    {"message", "I have done a total of 35 squats in 1 training days."},
    {"picture", "https://pictures.example/icon/squats.png"},
    {"link", "https://store.example/details?id=com.example&hl=en"},
    {"name", "Trevlo Squats"},
    {"caption", "Morvane"},
    {"description", "Spend Only Trevlo On Squats and Get INSTANT Result!"},
};

// The picture and caption are left out of the share. The line break belongs between message and
// description only when both are there; with one of them missing the text is the other alone, and
// missing fields give empty strings.
TEST(ShareRequest, NameMessageDescriptionAndLinkBecomeTitleTextAndAddress) {
    EXPECT_EQ(share_request(record_post), (ShareRequest{"Trevlo Squats",
                                                        "I have done a total of 35 squats in 1 training days.\n"
                                                        "Spend Only Trevlo On Squats and Get INSTANT Result!",
                                                        "https://store.example/details?id=com.example&hl=en"}));
    EXPECT_EQ(share_request({{"message", "m"}}), (ShareRequest{"", "m", ""}));
    EXPECT_EQ(share_request({{"description", "d"}}), (ShareRequest{"", "d", ""}));
}

// Without encoding, the "&hl=en" of the first link would end the u parameter and start another. A
// space becomes %20, a two-byte UTF-8 letter becomes two escapes, and the marks - _ . ~ stay as
// they are. Encoding is also what lets a link with a space pass acceptable_link once it is
// wrapped.
TEST(ShareAddress, CarriesTheLinkEncodedAndIsAnAcceptableLink) {
    struct Case {
        std::string link;
        std::string query;
    };
    const std::vector<Case> cases{
        {"https://store.example/details?id=com.example&hl=en",
         "https%3A%2F%2Fstore.example%2Fdetails%3Fid%3Dcom.example%26hl%3Den"},
        {"https://a.example/x y#z", "https%3A%2F%2Fa.example%2Fx%20y%23z"},
        {"https://a.example/\xC3\xA9-_.~", "https%3A%2F%2Fa.example%2F%C3%A9-_.~"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string address = share_address(c.link);
        EXPECT_EQ(address, "https://www.facebook.com/sharer/sharer.php?u=" + c.query) << c.link;
        EXPECT_TRUE(acceptable_link(address)) << address;
    }
}

// A sharer that keeps the shares it was asked for and answers as told.
struct HeldSharer final : Sharer {
    // Empty means the outcome is not known yet, which the client reports as pending until settle
    // is called.
    std::optional<PostOutcome> answer;
    std::vector<std::pair<int, ShareRequest>> asked;
    std::optional<PostOutcome> share(int id, const ShareRequest& request) override {
        asked.emplace_back(id, request);
        return answer;
    }
};

TEST(ShareSocialClient, NeedsNoLoginAndReportsWhatTheSharerSettles) {
    HeldSharer sharer;
    ShareSocialClient client(sharer);
    client.init();
    EXPECT_EQ(client.login_status(), "authorised");
    const int first = client.graph_request("me/feed", "POST", record_post);
    const int second = client.graph_request("me/feed", "POST", record_post);
    ASSERT_EQ(sharer.asked.size(), 2u);
    EXPECT_EQ(sharer.asked[0].first, first);
    EXPECT_EQ(sharer.asked[0].second, share_request(record_post));
    // Both requests carry the same fields, so only distinct ids can keep their outcomes apart.
    EXPECT_NE(first, second);
    EXPECT_EQ(client.post_outcome(first), PostOutcome::pending);
    // Settling in the reverse order shows that an outcome is matched by id and not by age.
    client.settle(second, PostOutcome::failed);
    client.settle(first, PostOutcome::posted);
    // A share is settled once: a later word on it changes nothing.
    client.settle(first, PostOutcome::failed);
    EXPECT_EQ(client.post_outcome(first), PostOutcome::posted);
    EXPECT_EQ(client.post_outcome(second), PostOutcome::failed);
    // No request was given the id 99, so settling it must not create a share that then reads as
    // posted.
    client.settle(99, PostOutcome::posted);
    EXPECT_EQ(client.post_outcome(99), PostOutcome::failed) << "an unknown share was never posted";
}

// The sharer answers within graph_request, so the outcome must be there without a call to settle.
TEST(ShareSocialClient, AnOutcomeKnownAtOnceIsReportedAtTheFirstLook) {
    HeldSharer sharer;
    sharer.answer = PostOutcome::unknown;
    ShareSocialClient client(sharer);
    const int id = client.graph_request("me/feed", "POST", record_post);
    EXPECT_EQ(client.post_outcome(id), PostOutcome::unknown);
}

// Opening an address tells nothing about what the user does on the page, hence the outcome unknown
// instead of posted or failed.
TEST(AddressSharer, OpensTheShareAddressOfTheLinkAndKnowsNoOutcome) {
    EventLog log;
    RecordingSystem system(log, false);
    AddressSharer sharer(system);
    EXPECT_EQ(sharer.share(1, share_request(record_post)), PostOutcome::unknown);
    EXPECT_EQ(log.take(), std::vector<std::string>{"open-url " + quote(share_address(record_post[2].second))});
}

}  // namespace
}  // namespace trevlo

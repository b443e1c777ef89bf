// The social client of a device that shares the record through its own share
// sheet, or else through the social network's public share address. No
// login is asked for (the share sheet and the network's own page do that);
// a post becomes a share, whose outcome the sharer settles later.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace trevlo {

// What a share hands over: the post's name, its message and description, its link.
struct ShareRequest {
    std::string title;
    std::string text;
    std::string url;
    bool operator==(const ShareRequest&) const = default;
};

ShareRequest share_request(const PostFields& fields);

// The social network's public page that shares `link`, with the link
// percent-encoded into its query.
std::string share_address(std::string_view link);

// Carries out a share: returns its outcome when known at once, else the
// client hears it later through settle().
class Sharer {
public:
    virtual ~Sharer() = default;
    virtual std::optional<PostOutcome> share(int id, const ShareRequest& request) = 0;
};

class ShareSocialClient final : public SocialClient {
public:
    explicit ShareSocialClient(Sharer& sharer) : sharer_(sharer) {}
    void init() override {}
    std::string login_status() override { return "authorised"; }
    void request_login(const std::vector<std::string>& /*permissions*/) override {}
    int graph_request(const std::string& path, const std::string& method, const PostFields& fields) override;
    PostOutcome post_outcome(int request) override;

    // How share `id` went: posted, failed (refused or cancelled) or unknown.
    void settle(int id, PostOutcome outcome);

private:
    Sharer& sharer_;
    int next_id_ = 1;
    std::map<int, PostOutcome> outcomes_;
};

// Where no share sheet is: the share address opened in the system's browser.
// Whether the user then posts is not known to the app.
class AddressSharer final : public Sharer {
public:
    explicit AddressSharer(Links& links) : links_(links) {}
    std::optional<PostOutcome> share(int id, const ShareRequest& request) override;

private:
    Links& links_;
};

}  // namespace trevlo

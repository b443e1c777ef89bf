/*
 * Turns a post into a share and tracks its outcome by id. graph_request() records the id as
 * pending and hands the share to the sharer, which either answers at once or has settle() called
 * later; post_outcome() is then polled for the result.
 */
#include "platform/share_client.h"

#include <cstdio>

namespace trevlo {

namespace {

std::string field(const PostFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

std::string percent_encoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Bytes of UTF-8 text above 127 would be negative in a signed char and print as more than
        // two digits.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += c;
        } else {
            // Room for the percent sign, two digits and the closing zero: a slash becomes %2F.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}

}  // namespace

ShareRequest share_request(const PostFields& fields) {
    std::string text = field(fields, "message");
    const std::string description = field(fields, "description");
    if (!description.empty()) text += (text.empty() ? "" : "\n") + description;
    return {field(fields, "name"), text, field(fields, "link")};
}

std::string share_address(std::string_view link) {
    return "https://www.facebook.com/sharer/sharer.php?u=" + percent_encoded(link);
}

int ShareSocialClient::graph_request(const std::string& /*path*/, const std::string& /*method*/,
                                     const PostFields& fields) {
    const int id = next_id_++;
    // Recorded before the share starts, because settle() ignores ids it does not find.
    outcomes_[id] = PostOutcome::pending;
    if (const auto outcome = sharer_.share(id, share_request(fields))) settle(id, *outcome);
    return id;
}

PostOutcome ShareSocialClient::post_outcome(int request) {
    const auto it = outcomes_.find(request);
    if (it == outcomes_.end()) return PostOutcome::failed;
    const PostOutcome outcome = it->second;
    // A final outcome is handed out once and then forgotten; asking again gives failed, as for an
    // unknown id.
    if (outcome != PostOutcome::pending) outcomes_.erase(it);
    return outcome;
}

// The first outcome stands: later ones for the same id change nothing.
void ShareSocialClient::settle(int id, PostOutcome outcome) {
    const auto it = outcomes_.find(id);
    if (it != outcomes_.end() && it->second == PostOutcome::pending) it->second = outcome;
}

std::optional<PostOutcome> AddressSharer::share(int /*id*/, const ShareRequest& request) {
    links_.open_url(share_address(request.url));
    return PostOutcome::unknown;
}

}  // namespace trevlo

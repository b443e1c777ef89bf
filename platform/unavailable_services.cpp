/*
 * Answers a login with a message and the status "denied"; a request still gets an id of its own,
 * but its outcome is failed from the first look.
 */
#include "platform/unavailable_services.h"

namespace trevlo {

void UnavailableSocialClient::request_login(const std::vector<std::string>& /*permissions*/) {
    dialogs_.show_message(std::string(posting_unavailable_message));
    status_ = "denied";
}

int UnavailableSocialClient::graph_request(const std::string& /*path*/, const std::string& /*method*/,
                                           const PostFields& /*fields*/) {
    return next_request_++;
}

PostOutcome UnavailableSocialClient::post_outcome(int /*request*/) { return PostOutcome::failed; }

}  // namespace trevlo

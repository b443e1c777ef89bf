#include "records/poster.h"

#include "app/runtime.h"
#include "platform/words.h"

namespace trevlo {

namespace {

std::string record_message(PosterKind kind, std::int64_t level, std::int64_t total, std::int64_t days) {
    // TRANSLATORS: the English post says "squats" and "training days" for one as well.
    const std::string squats = pntr("post", "%d squats", "%d squats", total);
    const std::string trained = pntr("post", "%d training days", "%d training days", days);
    // TRANSLATORS: the first %s is "N squats", the second "N training days", as translated in the context "post".
    const std::string record = trf("I have done a total of %s in %s.", {squats, trained});
    // TRANSLATORS: %s is the sentence "I have done a total of …".
    if (kind == PosterKind::level) return trf("I have finished level %d. %s", {level, record});
    return record;
}

}  // namespace

Poster::Poster(PosterKind kind)
    : Controller(kind == PosterKind::level ? Screen::Facebook_Init : Screen::Facebook_Init_record), poster_kind(kind) {}

// Readies the client and polls its login status on the next frame.
void Poster::on_create() {
    platform().social.init();
    g().AskedForLogin = 0;
    permissions = {"publish_stream"};
    set_timer(0, 1);
}

// The poll: post when authorised, ask for a login while there is none, give up after a refusal.
void Poster::on_timer(int which) {
    if (which != 0) return;
    SocialClient& client = platform().social;
    const std::string status = client.login_status();
    platform().log.debug_log("facebook status: " + status);
    if (status == "authorised") {
        store().open();
        const std::int64_t total = store().read_int("save1", "Total", 0);
        const std::int64_t days = store().read_int("save1", "Day", 0);
        store().close();
        const AppSettings& s = rt().settings;
        const PostFields fields{
            {"message", record_message(poster_kind, g().level, total, days)},
            {"picture", s.picture_host + "/icon/squats.png"},
            {"link", s.store_listing_url},
            {"name", "Trevlo Squats"},
            {"caption", "Morvane"},
            {"description", tr("Spend Only Trevlo On Squats and Get INSTANT Result!")},
        };
        request = client.graph_request("me/feed", "POST", fields);
        return;
    }
    if (status == "idle" || status == "failed" || (status == "denied" && g().AskedForLogin == 0)) {
        client.request_login(permissions);
        g().AskedForLogin = 1;
    } else if (status == "denied") {
        end_self();
        return;
    }
    set_timer(0, 30);
}

// Once the post has been sent, tells the user how it went, when that is known, and ends.
void Poster::on_step() {
    if (!request) return;
    switch (platform().social.post_outcome(*request)) {
        case PostOutcome::pending: return;
        case PostOutcome::posted:
            platform().dialogs.show_message(tr("Your Record Have Been Posted To Facebook!"));
            break;
        case PostOutcome::failed:
            platform().dialogs.show_message(tr("Your Record Could Not Be Posted To Facebook."));
            break;
        case PostOutcome::unknown: break;
    }
    end_self();
}

}  // namespace trevlo

#include "records/record_pages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/runtime.h"
#include "platform/datetime.h"
#include "platform/ini_store.h"
#include "platform/words.h"

namespace trevlo {
namespace {

// The bands that turn the page: a strict range of y, on one side of x = 370
// or across the page.
constexpr TapBand next_across(double y0, double y1) { return {N_("Next"), across(y0, y1)}; }
constexpr TapBand next_right(double y0, double y1) { return {N_("Next"), Band{370, y0, canvas_width, y1}}; }
constexpr TapBand previous_left(double y0, double y1) { return {N_("Previous"), Band{0, y0, 370, y1}}; }

constexpr TapBand share{N_("Share"), across(700, 800)};
constexpr TapBand carry_on{N_("Continue"), across(800, 900)};

// What sets the four pages apart.
struct PageTraits {
    Screen screen;
    // Page 1 reloads and shows the totals above the log.
    bool totals;
    // The first `skipped` log entries are on the pages before.
    std::int64_t skipped;
    int rows;
    double first_row_y;
    std::optional<TapBand> next;
    std::optional<TapBand> previous;
    // Pages 2 to 4 click before their band tests, page 1 after them.
    bool click_first;
};

constexpr std::array<PageTraits, 4> pages{{
    {Screen::record_control, true, 0, 5, 480, next_across(600, 699), std::nullopt, false},
    {Screen::record_control2, false, 5, 10, 360, next_right(645, 699), previous_left(645, 699), true},
    {Screen::record_control3, false, 15, 10, 360, next_right(645, 699), previous_left(645, 699), true},
    {Screen::record_control4, false, 25, 10, 360, std::nullopt, previous_left(645, 675), true},
}};

const PageTraits& traits_of(int page) { return pages[static_cast<std::size_t>(page - 1)]; }

bool hits(const std::optional<TapBand>& band, double x, double y) { return band && band->hit(x, y); }

// The table's columns: what a row tells, then its figure. Written from
// right to left, a row is read from the right: the columns change sides.
// The page's turns stay where their bands are.
double label_x() { return right_to_left() ? canvas_width - 230 : 230; }
double figure_x() { return right_to_left() ? canvas_width - 510 : 510; }

// Draws `rows` log rows from y `first_y` down in steps of 30, row r (from 1)
// showing the entry under index daysfollowed - skipped - r. The file is
// opened and closed here; indexes below 0 are not read.
void draw_log_rows(Runtime& rt, std::int64_t skipped, int rows, double first_y) {
    const std::int64_t before = sat_sub(rt.state.daysfollowed, skipped);
    IniStore& store = rt.store();
    store.open();
    for (int r = 1; r <= rows; ++r) {
        const std::int64_t index = sat_sub(before, r);
        if (index < 0) break;
        const double y = first_y + 30.0 * (r - 1);
        const std::string date = store.read_text("Date", index, "None");
        if (date != "None") rt.draw_text(label_x(), y, 3, Align::center, date);
        const std::int64_t count = store.read_int("Dailytotal", index, 0);
        if (count > 0) rt.draw_text(figure_x(), y, 3, Align::center, std::to_string(count));
    }
    store.close();
}

}  // namespace

RecordPage::RecordPage(int page) : Controller(traits_of(page).screen), page_(page) {}

// Arms the page; page 1 reloads the totals that all four pages show.
void RecordPage::on_create() {
    arm_after(15);
    if (!traits_of(page_).totals) return;
    store().open();
    g().total = store().read_int("save1", "Total", 0);
    g().daysfollowed = store().read_int("save1", "Day", 0);
    store().close();
}

// Continue, share, next and previous, tested in order; every touch clicks, before or after them.
void RecordPage::on_touch(double x, double y) {
    const PageTraits& traits = traits_of(page_);
    if (traits.click_first) click();
    if (armed()) {
        if (carry_on.hit(x, y)) lead_to(Screen::start_control);
        if (share.hit(x, y)) lead_to(Screen::Facebook_Init_record);
        if (hits(traits.next, x, y)) turn_to(page_ + 1);
        if (hits(traits.previous, x, y)) turn_to(page_ - 1);
    }
    if (!traits.click_first) click();
}

// The page in the same room, in place of this one.
void RecordPage::turn_to(int page) {
    lead_to(traits_of(page).screen);
    end_self();
}

// "Record" in place of the title line, the page's texts and log rows, then share and continue.
void RecordPage::on_draw() {
    const PageTraits& traits = traits_of(page_);
    centred(320, 230, 0, tr("Record"));
    const double headings_y = traits.totals ? 450 : 330;
    if (traits.totals) {
        centred(label_x(), 330, 3, tr("Total Number of Squats Done"));
        centred(figure_x(), 330, 3, std::to_string(g().total));
        centred(label_x(), 360, 3, tr("Total Number of Training Days"));
        centred(figure_x(), 360, 3, std::to_string(g().daysfollowed));
        centred(label_x(), 390, 3, tr("Next Training Day"));
        centred(figure_x(), 390, 3, date_text(g().nextworkout));
    }
    centred(label_x(), headings_y, 3, ntr("Last %d Training Days", "Last %d Training Days", 35));
    centred(figure_x(), headings_y, 3, tr("Squats Done"));
    draw_log_rows(rt(), traits.skipped, traits.rows, traits.first_row_y);
    if (traits.totals) {
        centred(510, 630, 3, tr("Next >>>"));
    } else {
        centred(230, 660, 3, tr("<<< Previous"));
        if (traits.next) centred(510, 660, 3, tr("Next >>>"));
    }
    image("spr_fb", 0, 320, 750);
    image("spr_continue", 0, 320, 850);
    if (traits.next) control(*traits.next);
    if (traits.previous) control(*traits.previous);
    away_control(share);
    control(carry_on);
}

}  // namespace trevlo

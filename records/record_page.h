// What the four record pages share: the heading in place of the title line,
// the log rows read from savedata.ini, and the share and continue images.
#pragma once

#include <cstdint>

namespace trevlo {

class Runtime;

// "Record" where the title line stands on other screens.
void draw_record_heading(Runtime& rt);

// Draws `rows` log rows from y `first_y` down in steps of 30, row r (from 1)
// showing the entry under index daysfollowed - skipped - r. The file is
// opened and closed here; indexes below 0 are not read.
void draw_log_rows(Runtime& rt, std::int64_t skipped, int rows, double first_y);

// The heading, the column headings and the ten rows of pages 2 to 4, the
// first `skipped` entries being on the pages before.
void draw_log_page(Runtime& rt, std::int64_t skipped, bool with_next);

// The share and continue images.
void draw_record_controls(Runtime& rt);

}  // namespace trevlo

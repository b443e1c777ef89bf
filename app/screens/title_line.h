// The title line of the titled screens.
#pragma once

namespace trevlo {

class Runtime;

// "Trevlo " and the title word, centred at (320, 230) in font role 0.
void draw_title_line(Runtime& rt);

}  // namespace trevlo

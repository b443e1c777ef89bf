/*
 * Builds the heading afresh on each call from the runtime's current title word.
 */
#include "app/screens/title_line.h"

#include "app/runtime.h"
#include "platform/words.h"

namespace trevlo {

void draw_title_line(Runtime& rt) { rt.draw_text(320, 230, 0, Align::center, trf("Trevlo %s", {rt.state.title})); }

}  // namespace trevlo

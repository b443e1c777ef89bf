/*
 * Tries the translated names in their order of preference, so a name's rank outweighs a control's
 * position in the list.
 */
#include "frontend/desktop/back_control.h"

namespace trevlo {

std::optional<std::size_t> back_control(const std::vector<Control>& controls) {
    for (const std::string_view name : back_control_names) {
        const std::string shown = tr(name);
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == shown) return i;
    }
    return std::nullopt;
}

}  // namespace trevlo

#include "frontend/desktop/back_control.h"

namespace trevlo {

std::optional<std::size_t> back_control(const std::vector<Control>& controls) {
    for (const std::string_view name : back_control_names)
        for (std::size_t i = 0; i < controls.size(); ++i)
            if (controls[i].name == name) return i;
    return std::nullopt;
}

}  // namespace trevlo

// Which addresses the app hands to the system's browser, on every front end:
// https: ones only (the scheme in any case), with no space or control
// character that could split them into more than one argument.
#pragma once

#include <string_view>

namespace trevlo {

bool acceptable_link(std::string_view url);

}  // namespace trevlo

// A text in double quotes with backslash, quote, CR and LF escaped: how the
// driver's output and the app's messages on standard error show a text.
#pragma once

#include <string>
#include <string_view>

namespace trevlo {

std::string quote(std::string_view text);

}  // namespace trevlo

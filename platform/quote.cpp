/*
 * Builds a quoted copy in one pass, escaping backslashes too so that an escape added here differs
 * from the same characters in the text.
 */
#include "platform/quote.h"

namespace trevlo {

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    out += '"';
    return out;
}

}  // namespace trevlo

/*
 * Edits the number as text, so that states which are no number yet, such as a lone minus, can be
 * shown; value() parses that text whenever the number is needed.
 */
#include "platform/sdl/integer_input.h"

#include "platform/typed_number.h"

#include <limits>

namespace trevlo {

namespace {

constexpr auto int_max = std::numeric_limits<std::int64_t>::max();
constexpr auto int_min = std::numeric_limits<std::int64_t>::min();

bool negative(const std::string& s) { return !s.empty() && s[0] == '-'; }

}  // namespace

IntegerInput::IntegerInput(std::int64_t default_number) : text_(std::to_string(default_number)) {}

void IntegerInput::digit(int d) {
    if (d < 0 || d > 9) return;
    const char c = static_cast<char>('0' + d);
    if (untouched_) {
        text_.clear();
        untouched_ = false;
    }
    const std::size_t first = negative(text_) ? 1 : 0;
    // A lone zero gives way to the digit, so no leading zeros build up: "-0" and then 5 gives
    // "-5".
    if (text_.size() == first + 1 && text_[first] == '0')
        text_[first] = c;
    else
        text_ += c;
    hold_in_range();
}

void IntegerInput::minus() {
    if (untouched_) {
        text_.assign(1, '-');
        untouched_ = false;
        return;
    }
    if (negative(text_))
        text_.erase(0, 1);
    else
        text_.insert(0, 1, '-');
    hold_in_range();
}

void IntegerInput::backspace() {
    untouched_ = false;
    if (!text_.empty()) text_.pop_back();
}

std::optional<std::int64_t> IntegerInput::value() const { return parse_typed_integer(text_); }

// At either limit the text is rewritten as that limit, so digits typed past it do not lengthen the
// field.
void IntegerInput::hold_in_range() {
    const auto v = value();
    if (v && (*v == int_max || *v == int_min)) text_ = std::to_string(*v);
}

}  // namespace trevlo

// What the integer-input dialog's number field holds, and how keys change it.
//
// The field opens with the default number, as if selected: the first digit or
// minus typed replaces it, while backspace edits it. Minus starts a negative
// number on an empty or replaced field and otherwise changes the sign. A
// number beyond the range of 64-bit integers is held at the nearest one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trevlo {

class IntegerInput {
public:
    explicit IntegerInput(std::int64_t default_number);

    void digit(int d);
    void minus();
    void backspace();

    // The field as shown.
    const std::string& text() const { return text_; }
    // Whether the field still holds the default, untouched.
    bool untouched() const { return untouched_; }
    // The number the field holds; none while it holds no digit.
    std::optional<std::int64_t> value() const;
    bool can_confirm() const { return value().has_value(); }

    bool operator==(const IntegerInput&) const = default;

private:
    void hold_in_range();

    std::string text_;
    bool untouched_ = true;
};

}  // namespace trevlo

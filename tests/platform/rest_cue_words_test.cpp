// The words of the cue at the end of a rest: the count in words for the
// voice, in figures for the notification.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/rest_cue.h"
#include "support/names.h"

namespace trevlo {
namespace {

// Checks how number_in_words spells whole numbers, then how rest_over_words puts a repetition
// count into the title, body and speech of the cue. A Spelt row pairs a number with its spelling,
// and gtest runs the same comparison once per row, as a test named after the number.
struct Spelt {
    std::int64_t n;
    const char* words;
};

class NumberInWords : public testing::TestWithParam<Spelt> {};

// gtest takes only letters, digits and underscores in a test name, so a number like -3 cannot be
// used as it is printed.
std::string spelt_name(const testing::TestParamInfo<Spelt>& row) { return test::name_from(row.param.n); }

TEST_P(NumberInWords, SpellsTheWholeNumber) { EXPECT_EQ(number_in_words(GetParam().n), GetParam().words); }

// "and" stands before a last part below one hundred, as in 1005, but not before a whole hundred,
// as in 1000100, nor inside an earlier group: "trillion thirty-six billion". The two limits guard
// the sign handling: the magnitude of the minimum ends in 808, one more than the maximum can hold,
// so negating it as a signed 64-bit value would overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberInWords,
    testing::Values(Spelt{0, "zero"}, Spelt{1, "one"}, Spelt{7, "seven"}, Spelt{13, "thirteen"}, Spelt{20, "twenty"},
                    Spelt{21, "twenty-one"}, Spelt{99, "ninety-nine"}, Spelt{100, "one hundred"},
                    Spelt{105, "one hundred and five"}, Spelt{340, "three hundred and forty"},
                    Spelt{1000, "one thousand"}, Spelt{1005, "one thousand and five"},
                    Spelt{1234, "one thousand two hundred and thirty-four"},
                    Spelt{2000017, "two million and seventeen"}, Spelt{1000100, "one million one hundred"},
                    Spelt{-3, "minus three"}, Spelt{-1005, "minus one thousand and five"},
                    Spelt{std::numeric_limits<std::int64_t>::max(),
                          "nine quintillion two hundred and twenty-three quadrillion three hundred and seventy-two "
                          "trillion thirty-six billion eight hundred and fifty-four million seven hundred and "
                          "seventy-five thousand eight hundred and seven"},
                    Spelt{std::numeric_limits<std::int64_t>::min(),
                          "minus nine quintillion two hundred and twenty-three quadrillion three hundred and "
                          "seventy-two trillion thirty-six billion eight hundred and fifty-four million seven "
                          "hundred and seventy-five thousand eight hundred and eight"}),
    spelt_name);

// The body keeps figures while the speech spells the count and, as it opens a sentence there,
// gives it a capital: 54 becomes "Fifty-four". A count of one takes the singular in both.
TEST(RestOverWords, NameTheNextSetInFiguresAndInWords) {
    const RestOverWords seven = rest_over_words(7);
    EXPECT_EQ(seven.title, "Rest is over");
    EXPECT_EQ(seven.body, "Next set: 7 squats.");
    EXPECT_EQ(seven.speech, "Rest is over. Seven squats now.");
    const RestOverWords one = rest_over_words(1);
    EXPECT_EQ(one.body, "Next set: 1 squat.");
    EXPECT_EQ(one.speech, "Rest is over. One squat now.");
    EXPECT_EQ(rest_over_words(54).speech, "Rest is over. Fifty-four squats now.");
}

}  // namespace
}  // namespace trevlo

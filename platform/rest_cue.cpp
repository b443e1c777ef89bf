/*
 * Builds the texts for a rest that is over or under way. number_in_words splits a number into
 * groups of three digits and spells each through below_thousand and below_hundred, adding the
 * scale word for its place. rest_over_words uses those words only when English is spoken and takes
 * its sentences from the translation calls.
 */
#include "platform/rest_cue.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>
#include "platform/words.h"

namespace trevlo {

namespace {

constexpr std::array<std::string_view, 20> small = {
    "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
    "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two entries are blank because below_hundred takes numbers under 20 from small.
constexpr std::array<std::string_view, 10> tens = {"",      "",      "twenty",  "thirty", "forty",
                                                   "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<std::string_view, 7> scales = {"",         "thousand",    "million",    "billion",
                                                    "trillion", "quadrillion", "quintillion"};

// 1 to 99.
std::string below_hundred(unsigned n) {
    if (n < 20) return std::string(small[n]);
    // 42 gives tens[4] and small[2], "forty-two"; 40 stops at "forty".
    std::string out(tens[n / 10]);
    if (n % 10 != 0) {
        out += '-';
        out += small[n % 10];
    }
    return out;
}

// 1 to 999.
std::string below_thousand(unsigned n) {
    std::string out;
    if (n >= 100) {
        out = small[n / 100];
        out += " hundred";
        if (n % 100 != 0) out += " and ";
    }
    if (n % 100 != 0) out += below_hundred(n % 100);
    return out;
}

}  // namespace

std::string number_in_words(std::int64_t n) {
    // The magnitude as unsigned, so that the most negative number has one too.
    std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    // Zero would yield no groups below and so an empty text.
    if (m == 0) return std::string(small[0]);
    std::vector<unsigned> groups;
    // Lowest group first: 1000005 becomes 5, 0, 1. Read from the back, it gives "one million",
    // skips the empty thousands and ends with "and five".
    for (; m != 0; m /= 1000) groups.push_back(static_cast<unsigned>(m % 1000));
    std::string out = n < 0 ? "minus" : "";
    for (std::size_t i = groups.size(); i-- > 0;) {
        const unsigned g = groups[i];
        // Without this skip an empty group would still add its scale word.
        if (g == 0) continue;
        if (!out.empty()) out += " ";
        // "one thousand and five", as the hundreds do.
        if (i == 0 && g < 100 && groups.size() > 1) out += "and ";
        out += below_thousand(g);
        if (i > 0) {
            out += ' ';
            out += scales[i];
        }
    }
    return out;
}

RestOverWords rest_over_words(std::int64_t next_count) {
    // English says the number in words; another language's voice reads the digits in its own.
    std::string spoken = speaking_english() ? number_in_words(next_count) : std::to_string(next_count);
    // The number opens a sentence in the speech text, so its first letter is made a capital; a
    // digit or a minus sign stays as it is.
    spoken[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(spoken[0])));
    return RestOverWords{
        tr("Rest is over"),
        ntr("Next set: %d squat.", "Next set: %d squats.", next_count),
        // TRANSLATORS: %s is the number, which the voice says aloud.
        ntr("Rest is over. %s squat now.", "Rest is over. %s squats now.", next_count, {spoken}),
    };
}

std::string next_set_words(std::int64_t next_count, std::int64_t set, std::int64_t sets) {
    return ntr("Next: %d squat, set %d of %d", "Next: %d squats, set %d of %d", next_count, {next_count, set, sets});
}

}  // namespace trevlo

// The whole-file check a copy of savedata.ini passes before a restore, and
// the training log as CSV.
#include <gtest/gtest.h>

#include "programme/training_day.h"
#include "records/data_copy.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

// Both cut cases below depend on how this text ends: its last line, "1=35" and its line feed, is
// five characters long. Dropping five takes away the whole entry for day 1, dropping three leaves
// "1=" with no value. Day=2 and Total=70 agree with the two log entries of 35.
const std::string two_days =
    "[save1]\nFirsttime=0\nProgress=112\nTotal=70\nDay=2\nNextworkout=20514.5\n\n"
    "[Date]\n0=1/3/2026\n1=2/3/2026\n\n[Dailytotal]\n0=35\n1=35\n";

// Checks the file the app itself has just written rather than a typed copy, so a change to what
// the app saves that the check or the CSV does not follow fails here. One day on code 111 comes to
// 19 squats, the figure found again in the summary, the CSV and the sentence.
TEST(DataCopy, TheFileTheAppWritesPassesAndItsLogIsTheCsv) {
    TestApp app;
    seed_code(app, 111);
    train_day(open_training(app));
    const std::string text = read_file(app.save_path());

    const SavedataCheck check = check_savedata(text);
    EXPECT_TRUE(check.ok) << check.problem << "\n" << text;
    EXPECT_EQ(check.summary.days, 1);
    EXPECT_EQ(check.summary.total, 19);
    EXPECT_EQ(training_log_csv(text), "date,squats\n2026-03-01,19\n");
    EXPECT_EQ(describe(check.summary), "1 training day, 19 squats");
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Accepted {
    const char* name;
    std::string text;
    std::int64_t days;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

class AcceptedCopy : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCopy, PassesWithItsDaysCounted) {
    const SavedataCheck check = check_savedata(GetParam().text);
    EXPECT_TRUE(check.ok) << check.problem;
    EXPECT_EQ(check.summary.days, GetParam().days);
}

// These texts differ from the app's own form and must still pass: a byte order mark, CRLF or lone
// CR line ends, blanks around keys and values, comments, missing keys and a last line without its
// line end. A file without Day counts 0 days.
INSTANTIATE_TEST_SUITE_P(
    Texts, AcceptedCopy,
    testing::Values(Accepted{"two_days", two_days, 2},
                    Accepted{"only_the_first_answer", "[save1]\nFirsttime=0\nProgress=113\n", 0},
                    Accepted{"crlf_bom_blanks_and_comments",
                             "\xEF\xBB\xBF; a copy\r\n[save1]\r\nDay = 1\r\n\r\n[Date]\r\n0 = 9/10/2025\r\n"
                             "[Dailytotal]\r\n0=12\r\n",
                             1},
                    Accepted{"no_final_newline", "[save1]\nTotal=5", 0},
                    Accepted{"lone_cr_line_ends", "[save1]\rDay=0\rTotal=3\r", 0}),
    [](const testing::TestParamInfo<Accepted>& p) { return p.param.name; });

// The text is a std::string and not a pointer because some cases are built at run time, by cutting
// or repeating.
struct Refused {
    const char* name;
    std::string text;
    // A few words the reason gives.
    const char* says;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedCopy : public testing::TestWithParam<Refused> {};

TEST_P(RefusedCopy, IsRefusedWithAReasonInWords) {
    const SavedataCheck check = check_savedata(GetParam().text);
    EXPECT_FALSE(check.ok);
    EXPECT_NE(check.problem.find(GetParam().says), std::string::npos) << check.problem;
    // Searching backwards from position 0 can match only at the very start, so this asks that each
    // reason begins with these words.
    EXPECT_EQ(check.problem.rfind("This file is ", 0), 0u) << check.problem;
}

// Takes the number of characters to keep, not the number to drop.
std::string cut(const std::string& text, std::size_t keep) { return text.substr(0, keep); }

// Each text should have just the one flaw its name gives, or another reason may be reported first.
// The too_large text is nothing but line feeds, one more than the limit, so it would also count as
// empty: the size has to be judged before the content.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedCopy,
    testing::Values(
        Refused{"empty", "", "empty"}, Refused{"blank_lines_only", "\n\n  \n", "empty"},
        Refused{"other_ini", "[core]\nname=x\n", "not Trevlo Squats data: it has a section [core]"},
        Refused{"plain_text", "Dear diary,\ntoday I did squats.\n", "not Trevlo Squats data"},
        Refused{"binary", std::string("[save1]\nDay=0\n\x01\x02\0", 16), "not plain text"},
        Refused{"only_log_sections", "[Date]\n", "no [save1]"},
        Refused{"unknown_key", "[save1]\nLevel=3\n", "setting Level"},
        Refused{"flag_out_of_range", "[save1]\nFirsttime=2\n", "Firsttime"},
        Refused{"negative_total", "[save1]\nTotal=-5\n", "Total"},
        Refused{"word_for_a_number", "[save1]\nDay=three\n", "Day"},
        Refused{"nextworkout_not_finite", "[save1]\nNextworkout=inf\n", "Nextworkout"},
        Refused{"key_twice", "[save1]\nTotal=1\nTotal=2\n", "Total twice"},
        Refused{"line_without_equals", "[save1]\nTotal\n", "line 2 is not a setting"},
        Refused{"header_cut_short", "[save1]\nDay=0\n[Dat", "line 3 is cut short"},
        Refused{"line_too_long", "[save1]\nTotal=" + std::string(300, '1') + "\n", "too long"},
        Refused{"log_key_not_a_day", "[save1]\nDay=1\n[Date]\n00=1/1/2026\n[Dailytotal]\n0=3\n", "day \"00\""},
        Refused{"log_date_unreadable", "[save1]\nDay=1\n[Date]\n0=yesterday\n[Dailytotal]\n0=3\n", "day 0"},
        Refused{"log_day_twice", "[save1]\nDay=1\n[Date]\n0=1/1/2026\n0=2/1/2026\n[Dailytotal]\n0=3\n", "twice"},
        // Cut at a line's end: the last daily totals are gone.
        Refused{"cut_at_a_line_end", cut(two_days, two_days.size() - 5), "2 training days, but its log has 1 daily"},
        // Cut inside a line: the last value is half there.
        Refused{"cut_inside_a_value", cut(two_days, two_days.size() - 3), "day 1 is not readable"},
        Refused{"log_beyond_day", "[save1]\nDay=1\n[Date]\n0=1/1/2026\n1=2/1/2026\n[Dailytotal]\n0=3\n1=4\n",
                "it counts 1 training day, but its log has 2"},
        // The reader ends a line at a lone CR too: what follows one on a comment line is read, so checked.
        Refused{"setting_behind_a_lone_cr", "[save1]\nTotal=10\n; note\rDay=-3\n", "its Day"},
        Refused{"section_behind_a_lone_cr", "[save1]\nTotal=10\n# note\r[Evil]\rx=1\n", "section [Evil]"},
        Refused{"log_with_a_gap", "[save1]\nDay=2\n[Date]\n0=1/1/2024\n2=1/1/2024\n[Dailytotal]\n0=3\n1=4\n",
                "it counts 2 training days, but its log has no date for day 1 and one for day 2."},
        Refused{"too_large", std::string(savedata_size_limit + 1, '\n'), "too large"}),
    [](const testing::TestParamInfo<Refused>& p) { return p.param.name; });

// Day and month come first in the input, and an empty result means that the text is no date. The
// calendar is checked in full: 2028 is a leap year, 2100 is not, being divisible by 100 but not by
// 400. Blanks around the date are dropped, but a trailing letter spoils it.
TEST(DataCopy, IsoDates) {
    const std::pair<const char*, const char*> cases[] = {
        {"5/3/2026", "2026-03-05"},
        {"31/12/999", "0999-12-31"},
        {" 1/1/2027 ", "2027-01-01"},
        {"None", ""},
        {"1/13/2026", ""},
        {"31/2/2026", ""},
        {"29/2/2100", ""},
        {"29/2/2028", "2028-02-29"},
        {"31/4/2026", ""},
        {"0/1/2026", ""},
        {"1/1/2026x", ""},
        {"1/1", ""},
        {"1//2026", ""},
    };
    for (const auto& [text, iso] : cases) EXPECT_EQ(iso_date(text), iso) << text;
}

// A hand-edited file reads as the record pages read it: days without either
// entry are left out, a date that is not one is kept as written.
TEST(DataCopy, TheCsvOfAHandEditedLog) {
    // Day 1 has a date that needs quoting, day 2 has a count but no date, and day 3 a date but no
    // count.
    const std::string text =
        "[save1]\nDay=4\n[Date]\n0=1/3/2026\n1=first, \"best\" day\n3=4/3/2026\n"
        "[Dailytotal]\n0=19\n1=20\n2=21\n";
    // A field with a comma or a quote is wrapped in quotes and its own quotes are doubled. A
    // missing date leaves an empty field, a missing count becomes 0.
    EXPECT_EQ(training_log_csv(text),
              "date,squats\n2026-03-01,19\n\"first, \"\"best\"\" day\",20\n,21\n2026-03-04,0\n");
    EXPECT_EQ(training_log_csv(""), "date,squats\n");
    // The rows have to come from the entries present: counting up to this Day would take a million
    // million steps.
    EXPECT_EQ(training_log_csv("[save1]\nDay=1000000000000\n[Date]\n0=1/3/2026\n"), "date,squats\n2026-03-01,0\n");
}

}  // namespace
}  // namespace trevlo::test

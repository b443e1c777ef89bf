/*
 * Checks the INI store against real folders on disk: what its reads give without a file or from a
 * damaged or unreadable one, how a close saves, and what becomes of writes that a save could not
 * place. The StoreOn fixture gives a test a new folder, a set of file operations and a store, and
 * a second store opened on the same folder then shows what reached storage. Failures are injected
 * below the store, in the file operations, so its own logic runs unchanged. Writes go between open
 * and close and reach the file at the close, or later through another close, flush or save_at_quit
 * if that save failed.
 */
#include "platform/ini_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/datetime.h"
#include "platform/posix/posix_file_ops.h"
#include "support/fixture.h"
#include "support/memory_in_use.h"
#include "support/odd_files.h"

namespace trevlo::test {
namespace {

// The ends of the 64-bit range serve twice: as values that must survive a round trip, and as the
// results expected for numbers too large or too small to hold.
constexpr std::int64_t int_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int_min = std::numeric_limits<std::int64_t>::min();

// Everything written to the standard error while it lives.
class CaptureStderr {
public:
    // GoogleTest allows one standard error capture at a time, so two of these must not be alive
    // together.
    CaptureStderr() { testing::internal::CaptureStderr(); }
    // Ends the running capture and drops its text. Left running, it would make the next capture in
    // the same process abort.
    ~CaptureStderr() { testing::internal::GetCapturedStderr(); }
    CaptureStderr(const CaptureStderr&) = delete;
    CaptureStderr& operator=(const CaptureStderr&) = delete;
    // Ends the capture to get its text and starts another at once, so each call returns just what
    // was written since the call before. The tests use this to tie a message to the step that
    // caused it.
    std::string take() {
        std::string s = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        return s;
    }
};

// Counts line ends, not lines: a message without its closing newline counts as none, so a count of
// 1 also proves that the line was finished.
long lines_in(const std::string& s) { return std::count(s.begin(), s.end(), '\n'); }

// The names are sorted because a directory iterator gives them in no fixed order and the tests
// compare whole lists. Hidden files, links and subfolders are included, so a leftover temporary
// file shows up here; the contents of subfolders do not.
std::vector<std::string> folder_entries(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Follows links, so for a linked file it gives the mode of the target. The mask keeps the
// permission bits and drops the file type. A path that cannot be examined gives 0, which no test
// here expects, so it fails the comparison.
unsigned mode_of(const std::string& path) {
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<unsigned>(st.st_mode) & 07777u;
}

// A store of its own on the folder, as a later use of the file would see it.
struct Reader {
    // The store is built on `files`, so `files` has to be declared first: members are made in
    // order of declaration and destroyed in reverse.
    explicit Reader(const std::string& dir) : store(files, dir) { store.open(); }
    // Nothing is written through a Reader, so this close leaves the file as it was. For a Reader
    // made inside an expression it runs at the end of the full statement, after the value has been
    // read.
    ~Reader() { store.close(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    PosixFileOps files;
    IniStore store;
};

// A fresh data folder and a store on it, as the app holds one for its life.
template <class Files>
class StoreOn : public testing::Test {
protected:
    std::string path() const { return dir.file("savedata.ini"); }
    // The order of these three members matters: the store is made from the other two and is
    // destroyed before them.
    TempDir dir;
    Files files;
    // The store is made but not opened, so a test can still put a file in the folder or arm a
    // failure before the first open.
    IniStore store{files, dir.path()};
};

using StoreTest = StoreOn<PosixFileOps>;
using IniStoreDefaults = StoreTest;
using IniStoreRoundTrip = StoreTest;
using IniStoreAccess = StoreTest;
using NumberedKeys = StoreTest;

// ---------------------------------------------------------------- defaults

TEST_F(IniStoreDefaults, WithoutAFileEveryReadGivesItsDefaultAndNothingIsCreated) {
    store.open();
    EXPECT_EQ(store.read_int("save1", "Firsttime", 1), 1);
    EXPECT_EQ(store.read_int("save1", "Progress", 111), 111);
    EXPECT_EQ(store.read_int("save1", "Total", 0), 0);
    EXPECT_EQ(store.read_real("save1", "Nextworkout", 20513.25), 20513.25);
    EXPECT_EQ(store.read_text("Date", "0", "None"), "None");
    EXPECT_EQ(store.read_int("Dailytotal", "-1", 0), 0);
    // With no write since the open there is nothing to save, so this close must not create the
    // file, nor leave a temporary one behind.
    store.close();
    EXPECT_FALSE(file_exists(dir.file("savedata.ini")));
    EXPECT_TRUE(folder_entries(dir.path()).empty());
}

TEST_F(IniStoreDefaults, AMissingSectionOrKeyGivesTheDefaultBesideStoredValues) {
    write_file(dir.file("savedata.ini"), "[save1]\nTotal=40\n");
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_int("save1", "Total", 0), 40);
    EXPECT_EQ(r.store.read_int("save1", "Day", 0), 0);
    EXPECT_EQ(r.store.read_int("Dailytotal", "0", 0), 0);
    EXPECT_EQ(r.store.read_text("Date", "0", "None"), "None");
    // Names are matched exactly.
    EXPECT_EQ(r.store.read_int("save1", "total", 7), 7);
    // Upper and lower case count in section names as well as in keys. The 7 is the default, which
    // the stored 40 cannot be mistaken for.
    EXPECT_EQ(r.store.read_int("Save1", "Total", 7), 7);
}

// ------------------------------------------------------------- round trips

TEST_F(IniStoreRoundTrip, EveryValueReadsBackExactlyFromStorage) {
    // 1234567890123 does not fit in 32 bits, and int_max has no exact double, so a store that
    // passed whole numbers through either type would fail here.
    const std::vector<std::int64_t> ints = {0, 1, -1, 111, 833, 1234567890123, int_max, int_min};
    const double now = datetime_from_civil(CivilDateTime{CivilDate{2026, 3, 1}, 10, 0, 0});
    // These dates count days, so 1.0 / 30 / 86400 is a thirtieth of a second. 5e-324 is the
    // smallest positive double, DBL_MAX the largest, and nextafter gives the double directly above
    // `now`: a stored text with too few digits would bring at least one of them back changed.
    const std::vector<double> reals = {now,
                                       now + 1,
                                       now + 1.0 / 30 / 86400,
                                       datetime_from_civil(CivilDateTime{CivilDate{2026, 12, 31}, 23, 59, 59}),
                                       1.0 / 3,
                                       0.1,
                                       -0.5,
                                       -20000.000001,
                                       0,
                                       5e-324,
                                       1e-300,
                                       DBL_MAX,
                                       -DBL_MAX,
                                       std::nextafter(now, 1e9)};
    const std::vector<std::string> texts = {"5/3/2026", "31/12/1999", "1/1/10000", "", "a b", "None"};

    store.open();
    for (std::size_t i = 0; i < ints.size(); ++i)
        store.write_int("ints", key_of(static_cast<std::int64_t>(i)), ints[i]);
    for (std::size_t i = 0; i < reals.size(); ++i)
        store.write_real("reals", key_of(static_cast<std::int64_t>(i)), reals[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
        store.write_text("Date", key_of(static_cast<std::int64_t>(i)), texts[i]);
    store.close();
    Reader r(dir.path());
    // The defaults 42 and "?" occur in none of the lists, so a value that was not stored cannot
    // pass as one that was.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(r.store.read_int("ints", key_of(static_cast<std::int64_t>(i)), 42), ints[i]) << i;
    for (std::size_t i = 0; i < reals.size(); ++i) {
        const double back = r.store.read_real("reals", key_of(static_cast<std::int64_t>(i)), 42);
        // Compares the bytes rather than the values, since == would also accept -0.0 in place of
        // 0.
        EXPECT_EQ(std::memcmp(&back, &reals[i], sizeof back), 0) << i << ": " << reals[i] << " read as " << back;
    }
    // The list holds an empty text, which must come back empty: a key stored without a value is
    // not a missing key.
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(r.store.read_text("Date", key_of(static_cast<std::int64_t>(i)), "?"), texts[i]) << i;
}

TEST_F(IniStoreRoundTrip, AWholeNumberReadsAsARealAndARealCutsTowardsZeroAsAWholeNumber) {
    store.open();
    store.write_int("save1", "Total", 40);
    store.write_real("save1", "Nextworkout", 20513.75);
    store.write_real("save1", "Back", -2.5);
    store.close();
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_real("save1", "Total", 0), 40.0);
    EXPECT_EQ(r.store.read_int("save1", "Nextworkout", 0), 20513);
    // -2.5 gives -2; rounding down would give -3. The cut is towards zero on both sides, as
    // 20513.75 to 20513 shows above.
    EXPECT_EQ(r.store.read_int("save1", "Back", 0), -2);
}

TEST_F(IniStoreRoundTrip, WritesAreSeenAtOnceByTheSameStoreAndInStorageOnlyAfterClose) {
    store.open();
    store.write_int("save1", "Total", 5);
    // A second write to the same key replaces the first before anything is saved, so both the read
    // below and the saved file have 9.
    store.write_int("save1", "Total", 9);
    store.write_text("Date", "0", "1/3/2026");
    EXPECT_EQ(store.read_int("save1", "Total", 0), 9);
    EXPECT_FALSE(file_exists(dir.file("savedata.ini")));
    store.close();
    EXPECT_FALSE(store.has_unsaved_writes());
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_int("save1", "Total", 0), 9);
    EXPECT_EQ(r.store.read_text("Date", "0", "None"), "1/3/2026");
}

TEST_F(IniStoreRoundTrip, ALineBreakInATextIsStoredAsABlankSoOtherKeysSurvive) {
    store.open();
    // Written out as it stands, this text would put a section header and a line Total=99 into the
    // file. Each CR and each LF becomes one blank instead, so the CR LF after 1/3 reads back as
    // two blanks and the later LF as one.
    store.write_text("Date", "0", "1/3\r\n[save1]\nTotal=99");
    store.write_int("save1", "Total", 4);
    store.close();
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_int("save1", "Total", 0), 4);
    EXPECT_EQ(r.store.read_text("Date", "0", "None"), "1/3  [save1] Total=99");
}

TEST_F(IniStoreRoundTrip, AThousandLogEntriesKeepTheirKeysAndValues) {
    // Each round is a full open, write and close, so the file is saved a thousand times and every
    // save has to carry over all earlier entries. The .5 is the middle of a day, and adding whole
    // days gives each entry a date of its own.
    for (std::int64_t day = 0; day < 1000; ++day) {
        store.open();
        store.write_int("save1", "Day", day + 1);
        store.write_text("Date", key_of(day), date_text(20000.5 + static_cast<double>(day)));
        store.write_int("Dailytotal", key_of(day), 19 + day);
        store.close();
    }
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_int("save1", "Day", 0), 1000);
    for (std::int64_t day = 0; day < 1000; ++day) {
        EXPECT_EQ(r.store.read_text("Date", key_of(day), "None"), date_text(20000.5 + static_cast<double>(day)));
        EXPECT_EQ(r.store.read_int("Dailytotal", key_of(day), 0), 19 + day);
    }
    // The entries run from 0 to 999, so 1000 and -1 lie just outside on either side and must give
    // the default.
    EXPECT_EQ(r.store.read_text("Date", "1000", "None"), "None");
    EXPECT_EQ(r.store.read_text("Date", "-1", "None"), "None");
}

TEST(LogKeys, AreDecimalWithoutSignOrLeadingZeros) {
    EXPECT_EQ(key_of(0), "0");
    EXPECT_EQ(key_of(7), "7");
    EXPECT_EQ(key_of(1234), "1234");
    // A negative number keeps its minus sign, so -1 and 1 name different entries.
    EXPECT_EQ(key_of(-1), "-1");
}

// ------------------------------------------------------- access and cache

TEST_F(IniStoreAccess, AnUnchangedFileIsParsedOnceOverManyUses) {
    write_file(dir.file("savedata.ini"), "[save1]\nTotal=40\n");
    for (int i = 0; i < 100; ++i) {
        store.open();
        EXPECT_TRUE(store.is_open());
        EXPECT_EQ(store.read_int("save1", "Total", 0), 40);
        store.close();
        EXPECT_FALSE(store.is_open());
    }
    // The first open parses the file; the other 99 find it unchanged and go on with the data
    // already held.
    EXPECT_EQ(store.parse_count(), 1u);
}

TEST_F(IniStoreAccess, AChangeMadeInStorageIsSeenAtTheNextOpen) {
    store.open();
    store.write_int("save1", "Total", 40);
    store.close();

    {  // another use of the file, with a store of its own
        PosixFileOps other_files;
        IniStore other(other_files, dir.path());
        other.open();
        // 41 takes as many characters as the stored 40, so the file keeps its size. The first
        // store has to notice the change by something other than the size.
        other.write_int("save1", "Total", 41);
        other.close();
    }
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 41);
    store.close();

    write_file(dir.file("savedata.ini"), "[save1]\nTotal=1234\n");
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 1234);
    store.close();

    // A file that disappears is a change too: the next open must drop the 1234 held in memory and
    // give defaults.
    std::filesystem::remove(dir.file("savedata.ini"));
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 0);
    store.close();
}

TEST_F(IniStoreAccess, RemovingTheFileGivesDefaultsAgainAndCanBeRepeated) {
    store.open();
    store.write_int("save1", "Progress", 523);
    store.write_text("Date", "0", "1/3/2026");
    store.close();
    store.remove_file();
    EXPECT_FALSE(file_exists(dir.file("savedata.ini")));
    // Removing a file that is already gone is allowed and changes nothing.
    store.remove_file();
    // The removal has to clear the data in memory as well. If the old values were kept, these
    // reads would return 523 and the date, and a later save could bring them back into storage.
    store.open();
    EXPECT_EQ(store.read_int("save1", "Progress", 111), 111);
    EXPECT_EQ(store.read_text("Date", "0", "None"), "None");
    store.close();
    EXPECT_FALSE(file_exists(dir.file("savedata.ini")));
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_int("save1", "Progress", 111), 111);
}

// ------------------------------------------------ numbers that do not parse

struct NumberCase {
    const char* text;
    std::int64_t as_int;  // read with the default 7
    double as_real;       // read with the default 7.5
};

TEST(IniStoreNumbers, TextsReadAsTheirNumberOrAsTheDefault) {
    // Blanks around a number and one pair of quotes are ignored, and one sign is taken. As a whole
    // number, 19.9 is cut to 19 and a number out of range stops at the end of the range; as a
    // real, a number a double cannot hold gives the default. So 1e400 reads as int_max and as 7.5,
    // and 1e-400 as 0 and as 7.5.
    const NumberCase cases[] = {
        {"40", 40, 40},
        {"-3", -3, -3},
        {"+12", 12, 12},
        {"  40  ", 40, 40},
        {"\"40\"", 40, 40},
        {"'40'", 40, 40},
        {"19.000000", 19, 19},
        {"19.9", 19, 19.9},
        {"-19.9", -19, -19.9},
        {"1e3", 1000, 1000},
        {"20513.4166666666679", 20513, 20513.4166666666679},
        {"99999999999999999999", int_max, 99999999999999999999.0},
        {"-99999999999999999999", int_min, -99999999999999999999.0},
        {"1e400", int_max, 7.5},
        {"-1e400", int_min, 7.5},
        {"1e-400", 0, 7.5},
        {"1E-400", 0, 7.5},
        {"", 7, 7.5},
        {"   ", 7, 7.5},
        {"forty", 7, 7.5},
        {"40 squats", 7, 7.5},
        {"12x", 7, 7.5},
        {"1,5", 7, 7.5},
        {"0x10", 7, 7.5},
        {"--1", 7, 7.5},
        {"+-1", 7, 7.5},
        {"++1", 7, 7.5},
        {"-", 7, 7.5},
        {".", 7, 7.5},
        {"inf", 7, 7.5},
        {"-inf", 7, 7.5},
        {"infinity", 7, 7.5},
        {"nan", 7, 7.5},
        {"1 2", 7, 7.5},
    };
    // No text in the table stands for 7 or 7.5, so getting either back means that the default was
    // taken.
    for (const NumberCase& c : cases) {
        EXPECT_EQ(parse_int_or(c.text, 7), c.as_int) << '"' << c.text << '"';
        EXPECT_EQ(parse_real_or(c.text, 7.5), c.as_real) << '"' << c.text << '"';
    }
}

// ------------------------------------------------------- damaged files

// What the app's keys read as: defaults unless a case says otherwise.
struct Reads {
    // These initial values have to agree with the defaults passed in read_all, because a case
    // names just the fields that differ from them.
    std::int64_t firsttime = 1;
    std::int64_t progress = 111;
    std::int64_t total = 0;
    std::int64_t day = 0;
    double nextworkout = 20513.5;
    std::string date0 = "None";
    std::int64_t dailytotal0 = 0;
    bool operator==(const Reads&) const = default;
};

// Lets GoogleTest print both sides of a failed comparison by key, so that the field that differs
// can be seen.
std::ostream& operator<<(std::ostream& o, const Reads& r) {
    return o << "Firsttime=" << r.firsttime << " Progress=" << r.progress << " Total=" << r.total << " Day=" << r.day
             << " Nextworkout=" << r.nextworkout << " Date[0]=" << r.date0 << " Dailytotal[0]=" << r.dailytotal0;
}

Reads read_all(IniStore& s) {
    Reads r;
    r.firsttime = s.read_int("save1", "Firsttime", 1);
    r.progress = s.read_int("save1", "Progress", 111);
    r.total = s.read_int("save1", "Total", 0);
    r.day = s.read_int("save1", "Day", 0);
    r.nextworkout = s.read_real("save1", "Nextworkout", 20513.5);
    r.date0 = s.read_text("Date", "0", "None");
    r.dailytotal0 = s.read_int("Dailytotal", "0", 0);
    return r;
}

// Starts from the defaults and applies the case's changes, so that an expectation lists just what
// could be read from the damaged text.
Reads with(std::function<void(Reads&)> change) {
    Reads r;
    change(r);
    return r;
}

struct DamagedCase {
    std::string name;
    std::string text;
    Reads expected;
};

// Texts with NUL bytes carry the s suffix, because a plain literal would end at its first NUL when
// made into a std::string.
std::vector<DamagedCase> damaged_cases() {
    using namespace std::string_literals;
    const std::string long_run(100000, 'x');
    // Reads{} means that no key of the app could be read: NotNumbers has the right keys, but with
    // words or nothing as their values. Keys belong to the header above them, so Total=99 before
    // any header and Day=2 after an empty [] do not count for save1.
    return {
        {"Empty", "", Reads{}},
        {"CrLfLineEnds", "[save1]\r\nTotal=40\r\nDay=2\r\n[Date]\r\n0=5/3/2026\r\n", with([](Reads& r) {
             r.total = 40;
             r.day = 2;
             r.date0 = "5/3/2026";
         })},
        {"CrOnlyLineEnds", "[save1]\rTotal=40\rDay=2\r", with([](Reads& r) {
             // A CR alone ends a line just as CR LF and LF do.
             r.total = 40;
             r.day = 2;
         })},
        {"ByteOrderMark", "\xEF\xBB\xBF[save1]\nProgress=123\n", with([](Reads& r) { r.progress = 123; })},
        {"SpacesAroundEquals", "[save1]\nTotal = 40\nDay\t=\t2  \n[Date]\n0 =  5/3/2026 \n", with([](Reads& r) {
             r.total = 40;
             r.day = 2;
             r.date0 = "5/3/2026";
         })},
        {"IndentedLines", "  [save1]\n   Total=40\n\tDay=2\n", with([](Reads& r) {
             r.total = 40;
             r.day = 2;
         })},
        {"QuotedValues", "[save1]\nTotal=\"40\"\nProgress='212'\n[Date]\n0=\"5/3/2026\"\n", with([](Reads& r) {
             r.total = 40;
             r.progress = 212;
             r.date0 = "5/3/2026";
         })},
        {"NumbersWithDecimals",
         "[save1]\nTotal=19.000000\nProgress=123.000000\nFirsttime=0.000000\nNextworkout=20514.250000\n"
         "[Dailytotal]\n0=19.000000\n",
         with([](Reads& r) {
             r.total = 19;
             r.progress = 123;
             r.firsttime = 0;
             r.nextworkout = 20514.25;
             r.dailytotal0 = 19;
         })},
        {"CommentLines", "; written by hand\n# another\n[save1]\n; Total=99\nTotal=40\n#Day=5\n",
         with([](Reads& r) { r.total = 40; })},
        {"InlineComment", "[save1]\nTotal=40 ; squats so far\n", with([](Reads& r) { r.total = 40; })},
        {"GarbageLines", "[save1]\nthis is not a key\n!!!@@@\n=\n==5\nTotal=40\n]]]\nDay=2\n", with([](Reads& r) {
             // Lines with no equals sign or no key are passed over without ending the section, so
             // Day=2 after them still belongs to save1.
             r.total = 40;
             r.day = 2;
         })},
        {"BinaryGarbage", "\xff\xfe\x01\x02\x7f garbage \x80\x81\n\x90\x91\x92\n", Reads{}},
        {"NulInsideAValue",
         "[save1]\nTotal=4\0"s
         "0\nDay=2\n",
         with([](Reads& r) { r.day = 2; })},
        {"NulLine", "[save1]\n\0\0\0\nTotal=40\n"s, with([](Reads& r) { r.total = 40; })},
        {"KeyOfNulBytes", "[save1]\nTotal=40\n\0\0=9\n[Date]\n\0=1/1/2026\n"s, with([](Reads& r) { r.total = 40; })},
        {"EmptyKeys", "[save1]\nTotal=40\n=9\n \t=8\n\f=7\n", with([](Reads& r) { r.total = 40; })},
        {"VeryLongLines",
         "[save1]\nTotal=40\nJunk=" + long_run + "\nProgress=" + std::string(300, '1') + "\nDay=2\n" + long_run,
         with([](Reads& r) {
             // Progress is given as 300 digits here. It is not held at the end of the range like a
             // shorter number that is too large, but keeps its default of 111, and the line after
             // it is read as usual.
             r.total = 40;
             r.day = 2;
         })},
        {"VeryLongLineWithoutNewline", "[save1]\nDay=2\n" + long_run + long_run, with([](Reads& r) { r.day = 2; })},
        {"MissingClosingBracket", "[save1\nTotal=40\n[Date\n0=5/3/2026\n", with([](Reads& r) {
             // A header without its closing bracket still opens the section, here both save1 and
             // Date.
             r.total = 40;
             r.date0 = "5/3/2026";
         })},
        {"BlanksInsideBrackets", "[ save1 ]\nTotal=40\n", with([](Reads& r) { r.total = 40; })},
        {"NotNumbers",
         "[save1]\nTotal=forty\nProgress=12x\nDay=\nNextworkout=tomorrow\nFirsttime=no\n"
         "[Dailytotal]\n0=a lot\n",
         Reads{}},
        {"CutOffLastLine", "[save1]\nTotal=40\nDay=2", with([](Reads& r) {
             r.total = 40;
             r.day = 2;
         })},
        {"CutOffInsideAHeader", "[save1]\nTotal=40\n[Dat", with([](Reads& r) { r.total = 40; })},
        {"KeysBeforeAnySection", "Total=99\n[save1]\nDay=2\n", with([](Reads& r) { r.day = 2; })},
        {"EmptySectionHeaderLater", "[save1]\nTotal=40\n[]\nDay=2\n", with([](Reads& r) { r.total = 40; })},
        {"DuplicateKeysLastWins", "[save1]\nTotal=1\nTotal=2\n", with([](Reads& r) { r.total = 2; })},
        {"SectionRepeated", "[save1]\nTotal=5\n[Date]\n0=1/1/2026\n[save1]\nDay=3\n", with([](Reads& r) {
             // Both parts of a section that appears twice count: Total comes from the first and
             // Day from the second.
             r.total = 5;
             r.day = 3;
             r.date0 = "1/1/2026";
         })},
        {"FormFeedLineAfterADate", "[Date]\n0=5/3/2026\n\f=9\n", with([](Reads& r) { r.date0 = "5/3/2026"; })},
        {"VerticalTabIndent", "[save1]\nTotal=40\n\vDay=2\n", with([](Reads& r) {
             r.total = 40;
             r.day = 2;
         })},
        {"FormFeedIndent", "[save1]\nTotal=40\n\f Day=2\n", with([](Reads& r) {
             r.total = 40;
             r.day = 2;
         })},
        {"NulIndent", "[save1]\nTotal=40\n\0Day=2\n"s, with([](Reads& r) {
             r.total = 40;
             r.day = 2;
         })},
        {"BlanksOfEveryKindInsideQuotes", "[save1]\nTotal=\"\f40\v\"\nDay=' \t2\f'\n", with([](Reads& r) {
             // The blanks are inside the quotes here, so they have to be dropped after the quotes
             // are taken off.
             r.total = 40;
             r.day = 2;
         })},
        {"QuotesInsideQuotes", "[Date]\n0='\"5/3/2026\"'\n", with([](Reads& r) { r.date0 = "\"5/3/2026\""; })},
        {"HugeNumbers", "[save1]\nTotal=99999999999999999999999\nDay=-99999999999999999999999\n", with([](Reads& r) {
             r.total = int_max;
             r.day = int_min;
         })},
    };
}

// GoogleTest finds this by the argument's type and prints the name in place of the whole case,
// whose text can be over 200,000 bytes long.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public StoreTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, GivesEveryReadableValueAndDefaultsForTheRest) {
    const DamagedCase& c = GetParam();
    write_file(path(), c.text);
    store.open();
    EXPECT_EQ(read_all(store), c.expected);
    store.close();
}

TEST_P(DamagedFile, IsNotMadeWorseByTheNextSave) {
    const DamagedCase& c = GetParam();
    write_file(path(), c.text);
    store.open();
    // A close saves only if something was written, so this write forces the whole file to be
    // rewritten from what was parsed. No case uses key 9 of Date, so the write cannot hide a
    // damaged value.
    store.write_text("Date", "9", "2/3/2026");
    store.close();
    {
        Reader r(dir.path());
        EXPECT_EQ(read_all(r.store), c.expected);
        EXPECT_EQ(r.store.read_text("Date", "9", "None"), "2/3/2026");
    }
    // A line the app could not read is never written back as one with an
    // empty key, which other INI readers refuse.
    std::istringstream saved(read_file(path()));
    // The length 6 is given because the set of blanks ends in a NUL, which a plain literal would
    // lose. If the first character that is not a blank is the equals sign, the key is empty.
    for (std::string line; std::getline(saved, line);)
        EXPECT_FALSE(line.find('=') != std::string::npos &&
                     line.find_first_not_of(std::string(" \t\f\v\r\0", 6)) == line.find('='))
            << "a line with an empty key: \"" << line << "\"";
    // Saving what was read again changes nothing more.
    const std::string once = read_file(path());
    {
        PosixFileOps later_files;
        IniStore later(later_files, dir.path());
        later.open();
        // The key already has this value, so whether or not the close writes the file anew, its
        // bytes must stay the same.
        later.write_text("Date", "9", "2/3/2026");
        later.close();
    }
    EXPECT_EQ(read_file(path()), once);
}

// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedFile, testing::ValuesIn(damaged_cases()),
                         [](const testing::TestParamInfo<DamagedCase>& p) { return p.param.name; });

// ---------------------------------------------------------- atomic saving

enum class Step { ensure_dir, create_temp, write, sync, close, rename, sync_dir };

// The real file operations, with one chosen step failing the first time it
// is reached, part-way where the step can do part of its work: the folder's
// making, or a step of the replace.
class FailingFileOps final : public FileOps {
public:
    // Arms a single failure. It is used up by the first call that reaches the step, so a test that
    // wants a second failure has to arm it again.
    void fail_at(Step step) { fail_ = step; }

    FileStamp stat(const std::string& path) override { return real_.stat(path); }
    PathKind kind(const std::string& path) override { return real_.kind(path); }
    ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override {
        return real_.read_file(path, out, most);
    }
    bool ensure_dir(const std::string& dir) override {
        // Making the folder comes before the replace and is not one of its steps, so this failure
        // is injected here and not in Steps.
        if (failing(Step::ensure_dir)) return false;
        return real_.ensure_dir(dir);
    }
    // Nothing is injected at this level: real_ was built on steps_, so the real replace runs and
    // meets the failure inside one of its own steps, with its own clean-up after it.
    Replaced replace(const std::string& path, const std::string& text) override { return real_.replace(path, text); }
    bool remove(const std::string& path) override { return real_.remove(path); }
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override {
        return real_.temp_files(dir, prefix);
    }
    std::optional<std::string> save_target(const std::string& path) override { return real_.save_target(path); }
    // Speaks for the latest step checked: failing() sets failed_ anew at each call, so the
    // injected text is given until another step is checked.
    std::string last_error() const override { return failed_ ? "injected failure" : real_.last_error(); }

    std::vector<std::string> temp_dirs;
    // Holds the source and target of each rename tried, the failed ones included. Its size tells a
    // test whether a save got that far.
    std::vector<std::pair<std::string, std::string>> renames;
    int closes = 0;

private:
    // The POSIX replace's own steps, each of which can be the one that fails.
    class Steps final : public ReplaceSteps {
    public:
        // Keeps a reference to the object around it, so that the records and the armed failure are
        // shared by the folder step and the replace's steps.
        explicit Steps(FailingFileOps& f) : f_(f) {}
        std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) override {
            f_.temp_dirs.push_back(dir);
            if (f_.failing(Step::create_temp)) return std::nullopt;
            return real_.create_temp(dir, prefix);
        }
        bool write(const TempFile& file, const char* data, std::size_t size) override {
            if (f_.failing(Step::write)) {
                // Half of the text really is written before the failure is reported, so the
                // temporary file is left incomplete. For the 17 bytes of a file with just
                // Total=20, that is the first 8: the header line and nothing else. None of this
                // may reach the saved file.
                real_.write(file, data, size / 2);
                return false;
            }
            return real_.write(file, data, size);
        }
        bool sync(const TempFile& file) override { return !f_.failing(Step::sync) && real_.sync(file); }
        bool close(const TempFile& file) override {
            ++f_.closes;
            // The real close runs even when a failure is to be reported, so the descriptor is
            // released either way. A failing close here means that the file is closed but its
            // content is in doubt.
            const bool ok = real_.close(file);
            return !f_.failing(Step::close) && ok;
        }
        bool rename(const std::string& from, const std::string& to) override {
            // Recorded before the outcome is known. When the failure is armed for this step the
            // real rename is not called, so the old file stays as it is.
            f_.renames.emplace_back(from, to);
            return !f_.failing(Step::rename) && real_.rename(from, to);
        }
        // This step comes after the rename, so when it fails the new text is already in place but
        // may not have been flushed to disk.
        bool sync_dir(const std::string& dir) override { return !f_.failing(Step::sync_dir) && real_.sync_dir(dir); }
        bool remove(const std::string& path) override { return real_.remove(path); }
        std::string last_error() const override { return f_.failed_ ? "injected failure" : real_.last_error(); }

    private:
        FailingFileOps& f_;
        PosixReplaceSteps real_;
    };

    bool failing(Step step) {
        // An empty fail_ equals no step, so nothing fails unless armed. Resetting it on a match
        // makes the failure happen once, and the next try goes through.
        failed_ = fail_ == step;
        if (failed_) fail_.reset();
        return failed_;
    }
    // Has to be declared before real_, which is built on it. It is handed the object while that is
    // still being made, which works because its constructor just keeps the reference.
    Steps steps_{*this};
    PosixFileOps real_{steps_};
    std::optional<Step> fail_;
    bool failed_ = false;
};

struct SaveFailure {
    const char* name;
    Step step;
    // Whether the new text is already in place when the step fails.
    bool replaced;
};

void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

using FailingStore = StoreOn<FailingFileOps>;

class FailedSave : public FailingStore, public testing::WithParamInterface<SaveFailure> {
protected:
    // Runs before each test's body, so the first save of the test meets the failure and the next
    // one succeeds unless the test arms another.
    void SetUp() override { files.fail_at(GetParam().step); }
};

TEST_P(FailedSave, LeavesTheOldFileNoTempFileOneLineAndSavesAtTheNextClose) {
    const SaveFailure c = GetParam();
    write_file(path(), "[save1]\nTotal=10\n");
    const std::string old_text = read_file(path());

    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    const std::string said = err.take();
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_NE(said.find(path()), std::string::npos) << said;
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"savedata.ini"});
    if (c.replaced) {
        // When only the folder's sync failed, the rename had already happened and a new store
        // reads 20. The store still counts the write as unsaved, since it was not flushed.
        EXPECT_EQ(Reader(dir.path()).store.read_int("save1", "Total", 0), 20);
    } else {
        EXPECT_EQ(read_file(path()), old_text);
    }
    EXPECT_TRUE(store.has_unsaved_writes());

    // The change is kept, read back by the same store, and written at the next close.
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 20);
    store.close();
    // The armed failure was used up by the first close, so this save succeeds and says nothing.
    EXPECT_EQ(err.take(), "");
    EXPECT_FALSE(store.has_unsaved_writes());
    EXPECT_EQ(Reader(dir.path()).store.read_int("save1", "Total", 0), 20);
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"savedata.ini"});
    EXPECT_EQ(mode_of(path()), 0600u);
}

TEST_P(FailedSave, WithoutAnOldFileLeavesNoFileUntilTheNextClose) {
    const SaveFailure c = GetParam();
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Day", 1);
    store.close();
    EXPECT_EQ(lines_in(err.take()), 1);
    EXPECT_EQ(file_exists(path()), c.replaced);
    // The folder may be empty or hold the saved file, depending on the step; any other name would
    // be a temporary file left behind.
    for (const auto& name : folder_entries(dir.path())) EXPECT_EQ(name, "savedata.ini");

    store.open();
    // Day is not written again: the save below has to join the write kept from the failed close
    // with this new one.
    store.write_int("save1", "Total", 5);
    store.close();
    Reader r(dir.path());
    EXPECT_EQ(r.store.read_int("save1", "Day", 0), 1);
    EXPECT_EQ(r.store.read_int("save1", "Total", 0), 5);
}

TEST_P(FailedSave, IsTriedOnceMoreAtQuitAndThenNotAgain) {
    write_file(path(), "[save1]\nTotal=10\n");
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    EXPECT_EQ(lines_in(err.take()), 1);

    // Works without an open: the store still holds the data and the kept write from the failed
    // close.
    store.save_at_quit();
    EXPECT_EQ(err.take(), "");
    EXPECT_FALSE(store.has_unsaved_writes());
    EXPECT_EQ(Reader(dir.path()).store.read_int("save1", "Total", 0), 20);
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"savedata.ini"});

    // Nothing left to save: the file is not written again.
    const auto renames = files.renames.size();
    // With nothing left unsaved, this must not reach the rename at all, which the unchanged count
    // of renames shows.
    store.save_at_quit();
    EXPECT_EQ(files.renames.size(), renames);
}

TEST_P(FailedSave, FailingAgainAtQuitSaysSoInOneLine) {
    const SaveFailure c = GetParam();
    write_file(path(), "[save1]\nTotal=10\n");
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    EXPECT_EQ(lines_in(err.take()), 1);

    // The first failure was used up by the close above, so it is armed again to make the try at
    // quit fail at the same step.
    files.fail_at(c.step);
    store.save_at_quit();
    const std::string said = err.take();
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_NE(said.find(path()), std::string::npos) << said;
    EXPECT_NE(said.find(c.replaced ? "saved at quit but not flushed"
                                   : "not saved at quit, the changes since the last "
                                     "save are lost"),
              std::string::npos)
        << said;
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"savedata.ini"});
    // With SyncDir the new text was in place before the failure, so 20 is found; with the other
    // steps the old file still has 10.
    EXPECT_EQ(Reader(dir.path()).store.read_int("save1", "Total", 0), c.replaced ? 20 : 10);
}

// In the browser a hidden page may be shown again: what its try could not
// save is kept for the next close.
TEST_P(FailedSave, FailingAgainWhenKeptIsSavedAtTheNextClose) {
    const SaveFailure c = GetParam();
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    files.fail_at(c.step);
    store.save_at_quit(IniStore::Kept::for_next_save);
    const std::string said = err.take();
    // The capture was not taken after the close, so it holds two lines: one from the close and one
    // from the try at quit.
    EXPECT_EQ(lines_in(said), 2) << said;
    EXPECT_EQ(said.find("lost"), std::string::npos) << said;
    EXPECT_TRUE(store.has_unsaved_writes());

    // No write is made in this use. The kept one alone is reason enough for the close to save.
    store.open();
    store.close();
    EXPECT_EQ(err.take(), "");
    EXPECT_EQ(Reader(dir.path()).store.read_int("save1", "Total", 0), 20);
}

// Listed in the order a save goes through them. SyncDir is the one step after the rename, and so
// the one case in which the new text is already in place.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedSave,
    testing::Values(SaveFailure{"EnsureDir", Step::ensure_dir, false},
                    SaveFailure{"CreateTemp", Step::create_temp, false}, SaveFailure{"Write", Step::write, false},
                    SaveFailure{"Sync", Step::sync, false}, SaveFailure{"Close", Step::close, false},
                    SaveFailure{"Rename", Step::rename, false}, SaveFailure{"SyncDir", Step::sync_dir, true}),
    [](const testing::TestParamInfo<SaveFailure>& p) { return std::string(p.param.name); });

// What a close could not save waits for flush(), as when the app is hidden.
using FlushAfterAFailedSave = FailingStore;
// A restore: the whole file at once, or nothing changed.
using ReplaceTheFile = FailingStore;

TEST_F(FlushAfterAFailedSave, SavesWhatWasKeptAndNothingWhileTheFileIsInUse) {
    files.fail_at(Step::rename);
    // With nothing to save, flush reports success without starting a replace. If it started one,
    // it would use up the failure armed above and the close below would not fail as this test
    // needs.
    EXPECT_TRUE(store.flush()) << "nothing to save";
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Day", 1);
    store.write_text("Date", "0", "1/3/2026");
    store.close();
    ASSERT_TRUE(store.has_unsaved_writes());
    EXPECT_EQ(store.text(), "[save1]\nDay=1\n\n[Date]\n0=1/3/2026\n") << "the data in use has the writes";
    EXPECT_FALSE(file_exists(path()));

    store.open();
    // No failure is armed any more, so a save would work; flush refuses because the store is open.
    // A use may be halfway through several writes that belong together, and its close saves them
    // as one.
    EXPECT_FALSE(store.flush()) << "a use of the file saves at its own close";
    EXPECT_FALSE(file_exists(path()));
    store.close();
    EXPECT_FALSE(store.has_unsaved_writes()) << "this close could save";
    EXPECT_EQ(Reader(dir.path()).store.read_int("save1", "Day", 0), 1);
}

TEST_F(FlushAfterAFailedSave, AFlushThatSucceedsLeavesNothingUnsaved) {
    files.fail_at(Step::write);
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 7);
    store.close();
    ASSERT_TRUE(store.has_unsaved_writes());
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.has_unsaved_writes());
    EXPECT_EQ(read_file(path()), "[save1]\nTotal=7\n");
}

TEST_F(ReplaceTheFile, TakesTheNewTextWholeAndDropsWritesNotYetSaved) {
    files.fail_at(Step::sync);
    write_file(path(), "[save1]\nTotal=10\n");
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    ASSERT_TRUE(store.has_unsaved_writes());

    store.open();
    // This close saves the 20 that was kept, so the replace below starts with nothing unsaved.
    store.close();
    const std::string copy = "[save1]\nTotal=99\nDay=0\n";
    // The failing replace must leave both the file and the data in memory alone. The write of
    // Day=3 that follows shows this: it is saved beside Total=20 and not beside the 99 of the
    // refused text.
    files.fail_at(Step::rename);
    EXPECT_FALSE(store.replace(copy));
    EXPECT_EQ(read_file(path()), "[save1]\nTotal=20\n") << "the kept write was saved by the close";
    store.open();
    store.write_int("save1", "Day", 3);
    store.close();
    EXPECT_EQ(read_file(path()), "[save1]\nTotal=20\nDay=3\n");

    EXPECT_TRUE(store.replace(copy));
    EXPECT_FALSE(store.has_unsaved_writes());
    // The new text is stored byte for byte, not written anew from its parsed values.
    EXPECT_EQ(read_file(path()), copy);
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 99);
    store.close();
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"savedata.ini"});
}

TEST_F(ReplaceTheFile, AFailedReplaceKeepsTheDataInUseAndItsUnsavedWrites) {
    files.fail_at(Step::create_temp);
    write_file(path(), "[save1]\nTotal=10\n");
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    // The first failure was used up by the close, which left 20 unsaved. This second one makes the
    // replace fail, after which the file still has 10, the store still has 20, and flush can save
    // that 20.
    files.fail_at(Step::write);
    EXPECT_FALSE(store.replace("[save1]\nTotal=99\n"));
    EXPECT_TRUE(store.has_unsaved_writes());
    EXPECT_EQ(read_file(path()), "[save1]\nTotal=10\n");
    EXPECT_EQ(store.text(), "[save1]\nTotal=20\n");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(read_file(path()), "[save1]\nTotal=20\n");
}

using AtomicSave = FailingStore;

TEST_F(AtomicSave, GoesThroughATempFileInTheSameFolderClosedOnceAndRenamedOverTheFile) {
    store.open();
    store.write_int("save1", "Total", 1);
    store.close();
    // The temporary file has to be in the folder of the file it replaces: a rename is a single
    // step only within one file system.
    ASSERT_EQ(files.temp_dirs, std::vector<std::string>{dir.path()});
    ASSERT_EQ(files.renames.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files.renames[0].first).parent_path(), std::filesystem::path(dir.path()));
    EXPECT_EQ(files.renames[0].second, dir.file("savedata.ini"));
    // One save must close its file exactly once: a missing close leaks the descriptor, and a
    // second one could close a descriptor since given to another file.
    EXPECT_EQ(files.closes, 1);
    EXPECT_FALSE(file_exists(files.renames[0].first));
}

TEST_F(AtomicSave, ThroughALinkWhoseTargetsFolderTakesNoNewFileKeepsTheLinkAndTheTarget) {
    std::filesystem::create_directory(dir.file("real"));
    write_file(dir.file("real/kept.ini"), "[save1]\nTotal=10\n");
    std::filesystem::create_symlink(dir.file("real/kept.ini"), path());
    files.fail_at(Step::create_temp);
    CaptureStderr err;
    store.open();
    store.write_int("save1", "Total", 20);
    store.close();
    EXPECT_EQ(lines_in(err.take()), 1);
    // The attempt is recorded although it fails, and shows that the link was followed before the
    // temporary file was made. A rename over path() itself would have put a plain file where the
    // link was.
    EXPECT_EQ(files.temp_dirs, std::vector<std::string>{dir.file("real")});
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(path())));
    EXPECT_EQ(read_file(dir.file("real/kept.ini")), "[save1]\nTotal=10\n");
    EXPECT_TRUE(store.has_unsaved_writes());
}

TEST_F(AtomicSave, AUseWithoutWritesDoesNotRewriteTheFile) {
    write_file(path(), "[save1]\nTotal = 10 ; by hand\n");
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 10);
    store.close();
    // Not even a temporary file was begun, so the spacing and the comment written by hand stay as
    // they were.
    EXPECT_TRUE(files.temp_dirs.empty());
    EXPECT_EQ(read_file(dir.file("savedata.ini")), "[save1]\nTotal = 10 ; by hand\n");
}

TEST_F(AtomicSave, TheFileIsReadableByItsOwnerOnlyAndANewFolderToo) {
    // Neither of the two folders exists yet, so the save has to make both levels.
    const std::string folder = dir.path() + "/data/trevlo-squats";
    IniStore nested(files, folder);
    nested.open();
    nested.write_int("save1", "Total", 1);
    nested.close();
    EXPECT_EQ(mode_of(folder + "/savedata.ini"), 0600u);
    EXPECT_EQ(mode_of(folder), 0700u);

    // A file someone left open to others is replaced by one that is not.
    ::chmod((folder + "/savedata.ini").c_str(), 0644);
    nested.open();
    // The second save puts a new file in place of the old one, so the wider mode set above goes
    // away with the old file.
    nested.write_int("save1", "Total", 2);
    nested.close();
    EXPECT_EQ(mode_of(folder + "/savedata.ini"), 0600u);
}

TEST_F(AtomicSave, AFolderThatCannotBeMadeIsReportedAndTheChangeKept) {
    // A plain file stands where a parent folder is needed. This stops even the superuser, which a
    // folder without write permission would not.
    write_file(dir.file("blocker"), "a file, not a folder");
    IniStore blocked(files, dir.file("blocker") + "/sub");
    CaptureStderr err;
    blocked.open();
    blocked.write_int("save1", "Total", 3);
    blocked.close();
    EXPECT_EQ(lines_in(err.take()), 1);
    EXPECT_TRUE(blocked.has_unsaved_writes());
    blocked.open();
    // The value was never on disk, so this read can be answered only from the write the store
    // kept.
    EXPECT_EQ(blocked.read_int("save1", "Total", 0), 3);
    blocked.close();
}

}  // namespace
}  // namespace trevlo::test

namespace trevlo::test {
namespace {

// The real file operations, with reads failing while `unreadable` is set.
class UnreadableFileOps final : public FileOps {
public:
    FileStamp stat(const std::string& path) override { return real_.stat(path); }
    PathKind kind(const std::string& path) override { return real_.kind(path); }
    ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override {
        // Only the reading fails: stat and kind still report the file as present, so the store can
        // tell a file it cannot read from one that does not exist.
        if (!unreadable) return real_.read_file(path, out, most);
        out.clear();
        return ReadResult::failed;
    }
    bool ensure_dir(const std::string& dir) override { return real_.ensure_dir(dir); }
    Replaced replace(const std::string& path, const std::string& text) override { return real_.replace(path, text); }
    bool remove(const std::string& path) override { return real_.remove(path); }
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override {
        return real_.temp_files(dir, prefix);
    }
    std::optional<std::string> save_target(const std::string& path) override { return real_.save_target(path); }
    std::string last_error() const override { return unreadable ? "injected read failure" : real_.last_error(); }

    // Set from the start, so the very first open fails to read; a test clears it to let the next
    // open succeed.
    bool unreadable = true;

private:
    PosixFileOps real_;
};

using UnreadableFile = StoreOn<UnreadableFileOps>;

TEST_F(UnreadableFile, IsNotReplacedUntilItCanBeReadAndThenKeepsItsValuesAndTheNewWrites) {
    const std::string old_text = "[save1]\nTotal=5\nDay=2\n\n[Date]\n0=1/3/2026\n1=2/3/2026\n";
    write_file(path(), old_text);

    testing::internal::CaptureStderr();
    store.open();
    // The stored Day is 2, but while the file cannot be read the app sees its defaults.
    EXPECT_EQ(store.read_int("save1", "Day", 0), 0);
    store.write_int("save1", "Total", 7);
    store.close();
    // Saving now would put a file with nothing but Total=7 in the place of this one and lose Day
    // and both dates. So the close keeps the write and leaves the file alone.
    EXPECT_EQ(read_file(dir.file("savedata.ini")), old_text);
    EXPECT_TRUE(store.has_unsaved_writes());

    files.unreadable = false;
    // This open can read the file and lays the kept write over it, and the close then saves both
    // together. Afterwards Total is 7 from the write, while Day and the dates come from the old
    // file.
    store.open();
    store.close();
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store.has_unsaved_writes());
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 7);
    EXPECT_EQ(store.read_int("save1", "Day", 0), 2);
    EXPECT_EQ(store.read_text("Date", "1", "None"), "2/3/2026");
    store.close();
}

}  // namespace
}  // namespace trevlo::test

namespace trevlo::test {
namespace {

TEST_F(NumberedKeys, ReadTheSameAsTheirDecimalText) {
    // 007 is a different key from 7, so number 7 must find b and not c. Key 3 is present with an
    // empty value, key 1 is missing, and 1048575 and 1048576 are the two numbers around 2 to the
    // power of 20.
    write_file(dir.file("savedata.ini"),
               "[Date]\n0=a\n7=b\n007=c\n-1=d\n1048575=e\n1048576=f\n99999999999=g\n3=\n[Dailytotal]\n7=70\n");
    store.open();
    for (const std::int64_t key : {0LL, 1LL, 3LL, 7LL, -1LL, 1048575LL, 1048576LL, 99999999999LL, -99LL}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.read_text("Date", key, "None"), store.read_text("Date", key_of(key), "None"));
    }
    EXPECT_EQ(store.read_text("Date", std::int64_t{7}, "None"), "b");
    EXPECT_EQ(store.read_int("Dailytotal", std::int64_t{7}, 0), 70);
    EXPECT_EQ(store.read_int("Dailytotal", std::int64_t{8}, 0), 0);
    // Written under its text while the store is open, the entry must be found at once under its
    // number too.
    store.write_text("Date", "8", "h");
    EXPECT_EQ(store.read_text("Date", std::int64_t{8}, "None"), "h");
    store.close();
}

}  // namespace
}  // namespace trevlo::test

namespace trevlo::test {
namespace {

// ------------------------------------------------ leftovers of killed saves

using StaleTemps = StoreTest;

TEST_F(StaleTemps, OnlyRegularFilesNamedAsTheStoresTempFilesAreRemovedWhenItOpens) {
    TempDir elsewhere;
    write_file(elsewhere.file("target"), "kept");
    write_file(path(), "[save1]\nTotal=40\n");
    // The names that count as leftovers are the saved file's name with a dot before it and, after
    // another dot, exactly six letters or digits, with or without trevlo- in front of the six.
    const std::vector<std::string> stale = {".savedata.ini.trevlo-AbC123", ".savedata.ini.AbC123",
                                            ".savedata.ini.000000", ".savedata.ini.zzzzzz"};
    for (const auto& name : stale) write_file(dir.file(name), "[save1]\nTotal=");
    // Each name misses the pattern in one way: five characters, seven, a dash among them, none at
    // all, no leading dot, another file's name, or a tilde at the end.
    const std::vector<std::string> others = {".savedata.ini.AbC12", ".savedata.ini.AbC1234", ".savedata.ini.AbC-12",
                                             ".savedata.ini.",      "savedata.ini.AbC123",   ".reminders.txt.AbC123",
                                             ".savedata.ini.AbC12~"};
    for (const auto& name : others) write_file(dir.file(name), "not ours");
    // The link and the folder have matching names but are not regular files, so both stay. The
    // link's target is checked as well, since following the link would harm a file outside the
    // data folder.
    std::filesystem::create_symlink(elsewhere.file("target"), dir.file(".savedata.ini.Link01"));
    std::filesystem::create_directory(dir.file(".savedata.ini.Dir001"));
    std::filesystem::create_directory(dir.file("sub"));
    write_file(dir.file("sub/.savedata.ini.XyZ789"), "in another folder");

    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", 0), 40);
    store.close();

    std::vector<std::string> left = others;
    left.insert(left.end(), {".savedata.ini.Dir001", ".savedata.ini.Link01", "savedata.ini", "sub"});
    // Sorted the same way as folder_entries, so the two lists can be compared as a whole.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folder_entries(dir.path()), left);
    EXPECT_EQ(read_file(elsewhere.file("target")), "kept");
    EXPECT_TRUE(file_exists(dir.file("sub/.savedata.ini.XyZ789")));
}

TEST_F(StaleTemps, AreRemovedAlsoWhenThereIsNoSavedFile) {
    write_file(dir.file(".savedata.ini.q1W2e3"), "[save1]\nDay=");
    store.open();
    store.close();
    EXPECT_TRUE(folder_entries(dir.path()).empty());
}

// ------------------------------------------------------ memory of a file

struct Shape {
    std::string name;
    std::string text;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Calls `line` with 0 up to count - 1 and joins the results, so each line can carry its own
// number.
std::string repeated(std::size_t count, const std::function<std::string(std::size_t)>& line) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += line(i);
    return out;
}

// The shapes are chosen to be small files that could need much memory. A table indexed by key, for
// instance, would need over a million places in each of a hundred sections just to hold the single
// key 1048575.
std::vector<Shape> shapes() {
    return {
        {"SectionsWithTheLargestLogKey",
         repeated(100, [](std::size_t i) { return "[" + std::to_string(i) + "]\n1048575=\n"; })},
        {"ThousandsOfSectionsWithLogKeys",
         repeated(2000, [](std::size_t i) { return "[s" + std::to_string(i) + "]\n999999=1\n"; })},
        {"OneSectionManyShortKeys", "[k]\n" + repeated(20000, [](std::size_t i) { return std::to_string(i) + "=\n"; })},
        {"ManySectionsOfOneEmptyKey",
         repeated(20000, [](std::size_t i) { return "[" + std::to_string(i) + "]\n=\n"; })},
        {"LongLines",
         "[s]\n" + repeated(500, [](std::size_t i) { return std::to_string(i) + "=" + std::string(190, 'v') + "\n"; })},
        {"TheAppsLog", "[save1]\nDay=5000\n" + repeated(5000,
                                                        [](std::size_t i) {
                                                            return "[Date]\n" + std::to_string(i) +
                                                                   "=28/12/2026\n[Dailytotal]\n" + std::to_string(i) +
                                                                   "=135\n";
                                                        })},
    };
}

class StoreMemory : public StoreTest, public testing::WithParamInterface<Shape> {};

TEST_P(StoreMemory, GrowsWithTheFileNotWithTheValuesOfItsKeys) {
    const std::string& text = GetParam().text;
    write_file(path(), text);
    // Taken after the text is built and the file written, so the difference below covers the open
    // and not the test's own strings.
    const std::size_t before = memory_in_use();
    store.open();
    const std::size_t held = memory_in_use() - before;
    // Allows eight bytes for each byte of the file and 16384 for fixed costs. The first shape has
    // 10 sections of 13 bytes and 90 of 14, which is 1390 bytes, so its limit is 27504.
    EXPECT_LE(held, 8 * text.size() + 16384) << "held " << held << " bytes for a file of " << text.size();
    store.close();
}

INSTANTIATE_TEST_SUITE_P(Files, StoreMemory, testing::ValuesIn(shapes()),
                         [](const testing::TestParamInfo<Shape>& p) { return p.param.name; });

// ------------------------------------------------------------ linked files

using LinkedFile = StoreTest;

// Looks at the path itself without following it, so it is also true for a link whose target is
// missing.
bool is_link(const std::string& path) { return std::filesystem::is_symlink(std::filesystem::symlink_status(path)); }

TEST_F(LinkedFile, IsSavedThroughTheLinkIntoItsTarget) {
    std::filesystem::create_directory(dir.file("real"));
    write_file(dir.file("real/kept.ini"), "[save1]\nTotal=10\n");
    std::filesystem::create_directory(dir.file("data"));
    // A relative target counts from the folder that holds the link, so this one leads from data to
    // real whatever the working directory is.
    std::filesystem::create_symlink("../real/kept.ini", dir.file("data/savedata.ini"));
    IniStore linked(files, dir.file("data"));
    linked.open();
    EXPECT_EQ(linked.read_int("save1", "Total", 0), 10);
    linked.write_int("save1", "Total", 20);
    linked.close();
    EXPECT_FALSE(linked.has_unsaved_writes());

    EXPECT_TRUE(is_link(dir.file("data/savedata.ini")));
    EXPECT_EQ(folder_entries(dir.file("data")), std::vector<std::string>{"savedata.ini"});
    // The save worked in this folder, so a temporary file left behind would show here.
    EXPECT_EQ(folder_entries(dir.file("real")), std::vector<std::string>{"kept.ini"});
    // Opens the target under its own name, without the link, to prove that the new value went into
    // that file.
    IniStore target(files, dir.file("real"), "kept.ini");
    target.open();
    EXPECT_EQ(target.read_int("save1", "Total", 0), 20);
    target.close();
    EXPECT_EQ(mode_of(dir.file("real/kept.ini")), 0600u);
}

TEST_F(LinkedFile, ThroughAChainOfLinksReachesTheLastTarget) {
    write_file(dir.file("last.ini"), "");
    std::filesystem::create_symlink(dir.file("last.ini"), dir.file("middle.ini"));
    // Two links in a row, the first relative and the second absolute. Both have to remain links
    // after the save, which may replace nothing but the last file.
    std::filesystem::create_symlink("middle.ini", path());
    store.open();
    store.write_int("save1", "Day", 3);
    store.close();
    EXPECT_TRUE(is_link(path()));
    EXPECT_TRUE(is_link(dir.file("middle.ini")));
    EXPECT_EQ(read_file(dir.file("last.ini")), "[save1]\nDay=3\n");
}

struct BadLink {
    std::string name;
    // Where the link points, relative to the data folder.
    std::string target;
};

void PrintTo(const BadLink& b, std::ostream* os) { *os << b.name; }

class UnsafeLink : public StoreTest, public testing::WithParamInterface<BadLink> {};

TEST_P(UnsafeLink, IsNotSavedThroughAndBothAreKeptWithOneLineSaid) {
    std::filesystem::create_directory(dir.file("folder"));
    std::filesystem::create_symlink(GetParam().target, path());
    // Taken once the link is in place, so the comparison at the end finds anything added or
    // removed by the failed save.
    const auto before = folder_entries(dir.path());
    CaptureStderr err;
    store.open();
    err.take();  // a link to a folder is also said to be unreadable
    store.write_int("save1", "Total", 20);
    store.close();
    const std::string said = err.take();
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_NE(said.find(path()), std::string::npos) << said;
    EXPECT_TRUE(store.has_unsaved_writes());
    EXPECT_TRUE(is_link(path()));
    EXPECT_EQ(std::filesystem::read_symlink(path()).string(), GetParam().target);
    EXPECT_EQ(folder_entries(dir.path()), before);
    // For the dangling link, saving through it would have created missing.ini in this folder.
    EXPECT_TRUE(folder_entries(dir.file("folder")).empty());
}

// Three ways for a link not to lead to a regular file: nothing at its end, a folder at its end, or
// no end at all because it points to itself.
INSTANTIATE_TEST_SUITE_P(Links, UnsafeLink,
                         testing::Values(BadLink{"Dangling", "folder/missing.ini"}, BadLink{"ToAFolder", "folder"},
                                         BadLink{"ToItself", "savedata.ini"}),
                         [](const testing::TestParamInfo<BadLink>& p) { return p.param.name; });

}  // namespace
}  // namespace trevlo::test

namespace trevlo::test {
namespace {

// A savedata.ini that is no regular file, or too large: the store opens at
// once (nothing waits on a FIFO), says so in one line, reads defaults and
// never replaces what is there.
struct OddSavedata {
    const char* name;
    // Returns whether the odd file could be made; where it could not, the test is skipped and not
    // failed.
    std::function<bool(const std::string& path)> make;
    const char* says;
};

// The last entry is one byte above the limit, the smallest size that has to be refused.
const OddSavedata odd_savedata[] = {
    {"fifo", make_fifo, "(it is a FIFO)"},
    {"link_to_dev_zero", link_to_dev_zero, "(it is a device)"},
    {"device_node", make_device, "(it is a device)"},
    {"folder", make_folder, "(it is a folder)"},
    {"over_the_limit", [](const std::string& p) { return make_huge(IniStore::max_file_bytes + 1, p); },
     "larger than 64 MiB"},
};

class OddSavedataFile : public testing::TestWithParam<OddSavedata> {};

TEST_P(OddSavedataFile, OpensAtOnceSaysSoAndIsNeitherReadNorReplaced) {
    TempDir dir;
    const std::string path = dir.file("savedata.ini");
    // Making a device node, for one, needs rights that an ordinary user does not have.
    if (!GetParam().make(path)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
    struct ::stat before {};
    // lstat describes a link and not its target, so it would also show a link that had been
    // replaced by a plain file.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    CaptureStderr err;
    PosixFileOps files;
    IniStore store(files, dir.path());
    store.open();
    EXPECT_EQ(store.read_int("save1", "Total", -1), -1);
    store.write_int("save1", "Total", 7);
    store.close();
    const std::string said = err.take();
    // One line at the open, one at the close that keeps the write.
    EXPECT_EQ(lines_in(said), 2) << said;
    // Only the first line is searched here, because the open's message has to come before that of
    // the close.
    EXPECT_NE(said.substr(0, said.find('\n')).find("could not be read, and is not replaced"), std::string::npos)
        << said;
    EXPECT_NE(said.find("not saved, the file could not be read; kept for the next save"), std::string::npos) << said;
    EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
    struct ::stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // A save by rename would put a new file here with another inode, so the same inode and mode
    // show that the old entry was left in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(store.has_unsaved_writes()) << "the write waits, nothing is lost";
}

INSTANTIATE_TEST_SUITE_P(Files, OddSavedataFile, testing::ValuesIn(odd_savedata),
                         [](const testing::TestParamInfo<OddSavedata>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace trevlo::test

/*
 * Checks how texts reach the player: filling placeholders, looking up translations, choosing a
 * language, and refusing damaged catalogues. Lookup depends on state shared by the whole process:
 * bind_catalogues says where catalogues lie, choose_languages picks one, and tr, trf, ntr and pntr
 * then answer from it. Tests that choose a language use the Words fixture, which puts English
 * back. The filling, catalogue bytes, environment order and folder tests work on values passed in
 * and need no such reset.
 */
#include "platform/words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/posix/languages.h"
#include "support/fixture.h"

namespace trevlo::test {
namespace {

// The build's catalogues, beside the program; xx is the test language, every
// line of its texts marked "»".
std::string build_locale() { return std::filesystem::path(TREVLO_BINARY).parent_path().string() + "/locale"; }

// The chosen language outlives a test. Resetting it in the destructor also covers a test that
// stopped at a failed ASSERT, so the next one starts in English.
struct Words : ::testing::Test {
    ~Words() override { choose_languages({}); }
};

TEST(Fill, PlaceholdersInOrderByPositionAndChecked) {
    struct Case {
        std::string pattern;
        // Empty when the pattern does not fit the arguments.
        std::optional<std::string> filled;
    };
    // A number for %d and a string for %s. "%2$s: level %1$d" takes the second first and gives
    // "Hard: level 3"; a pattern may also leave arguments unused, as "no placeholder" does.
    const std::vector<WordArg> args{std::int64_t{3}, std::string("Hard")};
    const Case cases[] = {
        {"Level %d, %s", "Level 3, Hard"},
        {"%2$s: level %1$d", "Hard: level 3"},
        {"100 %% at %d", "100 % at 3"},
        {"no placeholder", "no placeholder"},
        {"%s then %d", std::nullopt},   // each of the other kind
        {"%d %s %d", std::nullopt},     // a third that is not given
        {"%3$d", std::nullopt},         // a position beyond the arguments
        {"%0$d", std::nullopt},         // no position 0
        {"%x", std::nullopt},           // a directive of another sort
        {"ends with %", std::nullopt},  // cut short
        {"%1$", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(fill_checked(c.pattern, args), c.filled) << c.pattern;
}

// The translation comes first, the English second. "Stufe %s" asks for a string but gets the
// number 4, so the English pattern is filled instead.
TEST(Fill, ATranslationThatDoesNotFitGivesTheEnglish) {
    EXPECT_EQ(fill("Stufe %s", "Level %d", {std::int64_t{4}}), "Level 4");
    EXPECT_EQ(fill("Stufe %d", "Level %d", {std::int64_t{4}}), "Stufe 4");
}

// A line feed that already follows a carriage return is left alone, so "b\r\n" does not become
// "b\r\r\n".
TEST(Crlf, EachLineFeedBecomesCrLfOnce) {
    EXPECT_EQ(crlf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(crlf("\n"), "\r\n");
    EXPECT_EQ(crlf(""), "");
}

TEST_F(Words, EnglishWithoutAChoiceWhateverTheEnvironmentSays) {
    const ScopedEnv language("LANGUAGE", "xx");
    const ScopedEnv all("LC_ALL", "xx");
    bind_catalogues(build_locale());
    EXPECT_STREQ(tr("Training"), "Training");
    // The design's English, "1 training days" included.
    EXPECT_EQ(pntr("post", "%d training days", "%d training days", 1), "1 training days");
    // Here the two forms differ, so the count decides: 1 takes the singular, 0 the plural.
    EXPECT_EQ(ntr("%d training day", "%d training days", 1), "1 training day");
    EXPECT_EQ(ntr("%d training day", "%d training days", 0), "0 training days");
    EXPECT_TRUE(speaking_english());
}

TEST_F(Words, TheTestLanguageLoadsAndEnglishComesBack) {
    bind_catalogues(build_locale());
    ASSERT_EQ(choose_languages({"xx"}), "xx");
    EXPECT_FALSE(speaking_english());
    EXPECT_STREQ(tr("Training"), "»Training");
    EXPECT_EQ(trf("Progress of Level %d", {std::int64_t{3}}), "»Progress of Level 3");
    EXPECT_EQ(ntr("%d training day", "%d training days", 1), "»1 training day");
    EXPECT_EQ(ntr("%d training day", "%d training days", 2), "»2 training days");
    // Both English forms are the same here, so a count of 1 still reads "squats".
    EXPECT_EQ(pntr("post", "%d squats", "%d squats", 1), "»1 squats");
    EXPECT_EQ(choose_languages({}), "");
    EXPECT_STREQ(tr("Training"), "Training");
}

// choose_languages returns the name it settled on, or an empty string when English is spoken.
TEST_F(Words, UnknownEnglishFirstOrBrokenChoicesSpeakEnglish) {
    bind_catalogues(build_locale());
    EXPECT_EQ(choose_languages({"zz", "xx"}), "xx");  // the first that has a catalogue
    // English needs no catalogue, so it ends the search although xx comes next and has one.
    EXPECT_EQ(choose_languages({"en_GB.UTF-8", "xx"}), "");
    EXPECT_EQ(choose_languages({"zz"}), "");
    // One entry is one language: a colon list is not split here, and a name with a path in it is
    // not followed, though both mention xx.
    EXPECT_EQ(choose_languages({"xx:de"}), "");
    EXPECT_EQ(choose_languages({"../xx"}), "");
    EXPECT_STREQ(tr("Training"), "Training");
}

// glibc reads a cut-short catalogue as far as it goes and answers with what
// lies beyond; the check refuses it at every length, and English is used.
TEST_F(Words, ADamagedCatalogueIsRefusedAndEnglishUsed) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("xx/LC_MESSAGES"));
    const std::string good = build_locale() + "/xx/LC_MESSAGES/trevlo-squats.mo";
    const std::string cut = dir.file("xx/LC_MESSAGES/trevlo-squats.mo");
    const auto size = std::filesystem::file_size(good);
    // Handed to choose_languages, which asks it about a language's files before using them.
    const auto sound = [&dir](const std::string& l) { return catalogue_files_sound(dir.path(), l); };
    bind_catalogues(dir.path());
    // From nothing at all, through one byte less than the 28-byte header, to a file missing only
    // its last byte.
    for (const auto keep : {std::uintmax_t{0}, std::uintmax_t{27}, std::uintmax_t{100}, size / 2, size - 1}) {
        // Copied afresh each time, because resize_file would lengthen the previous cut with zero
        // bytes instead of bringing the real ones back.
        std::filesystem::copy_file(good, cut, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(cut, keep);
        EXPECT_EQ(choose_languages({"xx"}, sound), "") << keep;
        // A name with a territory and charset can fall back to the xx catalogue, so that route
        // must be refused too.
        EXPECT_EQ(choose_languages({"xx_BE.UTF-8"}, sound), "") << keep;
        EXPECT_STREQ(tr("Main Menu"), "Main Menu") << keep;
    }
    // The whole file at the same path is accepted, which shows that the damage caused the refusals
    // and that an earlier refusal does not stick.
    std::filesystem::copy_file(good, cut, std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(choose_languages({"xx"}, sound), "xx");
    EXPECT_STREQ(tr("Main Menu"), "»Main Menu");
    // The binding lasts beyond this test, while the folder belongs to it.
    bind_catalogues(build_locale());
}

TEST(MoFile, WholeCataloguesOnly) {
    std::ifstream in(build_locale() + "/xx/LC_MESSAGES/trevlo-squats.mo", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(mo_file_sound(bytes));
    std::string wrong_magic = bytes;
    wrong_magic[0] = 'x';
    EXPECT_FALSE(mo_file_sound(wrong_magic));
    // The first translation's length (at the translation table's offset, bytes 16 to 19) made huge.
    std::string long_string = bytes;
    // The low two bytes of a little-endian offset, enough while the table starts below 65536:
    // bytes 0x1c and 0x02 would give 0x21c, or 540. The casts keep a byte above 0x7f from turning
    // negative.
    const auto at = static_cast<std::size_t>(static_cast<unsigned char>(bytes[16]) |
                                             static_cast<unsigned char>(bytes[17]) << 8);
    // The length's highest byte, making it at least 0x7f000000, far past the end of the file.
    long_string[at + 3] = '\x7f';
    EXPECT_FALSE(mo_file_sound(long_string));
    EXPECT_FALSE(mo_file_sound(""));
}

// LANGUAGE comes first, split at colons with empty parts dropped; then one more name, from the
// first set of LC_ALL, LC_MESSAGES and LANG.
TEST(Languages, TheEnvironmentInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANGUAGE", "pt_BR:pt::fr"}, {"LANG", "C.UTF-8"}}, {"pt_BR", "pt", "fr", "C.UTF-8"}},
        {{{"LC_ALL", "sv_SE"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"sv_SE"}},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, {"fr_FR"}},
    };
    for (const Case& c : cases) {
        // Stands in for the real environment; an unset variable reads as empty.
        const auto env = [&c](const char* name) {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(languages_from_environment(env), c.languages);
    }
}

TEST(Languages, CataloguesBesideTheProgramThenInItsPrefix) {
    EXPECT_EQ(catalogue_dirs_for("/home/u/.local/bin/trevlo-squats"),
              (std::vector<std::string>{"/home/u/.local/bin/locale", "/home/u/.local/bin/../share/locale"}));
    // In the root folder the part before the slash is empty, so the results start with a single
    // slash. A bare name has no folder to start from and gives no places.
    EXPECT_EQ(catalogue_dirs_for("/trevlo-squats"), (std::vector<std::string>{"/locale", "/../share/locale"}));
    EXPECT_TRUE(catalogue_dirs_for("trevlo-squats").empty());
}

}  // namespace
}  // namespace trevlo::test

// The browser build's INI line parser against the system's inih: the same
// calls, in the same order, and the same result, for every input.
#include <gtest/gtest.h>
#include <ini.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

// Feeds the same text to two INI parsers and compares what each one did with it. run() puts the
// text in a Source, which read_line hands out line by line, while record logs the handler calls in
// a Calls; the parser's return value and that log make an Outcome. expect_same() builds a fresh
// Source and Calls for each parser, so neither run can affect the other. The system library's
// Outcome is the expected one, so the tests hold inputs only, with no parse results of their own.
extern "C" int web_ini_parse_stream(ini_reader reader, void* stream, ini_handler handler, void* user);

namespace {

struct Source {
    std::string text;
    std::size_t pos = 0;
};

// fgets on a string: up to num - 1 bytes, through the next newline.
char* read_line(char* out, int num, void* stream) {
    auto& s = *static_cast<Source*>(stream);
    // A limit below 2 has no room for a byte and the terminator, so it is answered like the end of
    // the text.
    if (s.pos >= s.text.size() || num < 2) return nullptr;
    std::size_t n = 0;
    // With "ab\n" and num 3 the calls give "ab", then "\n", then null: a line too long for the
    // buffer goes on in the next call.
    while (s.pos < s.text.size() && n + 1 < static_cast<std::size_t>(num)) {
        const char c = s.text[s.pos++];
        // A NUL is copied like any other byte, so the parser sees a string that ends early
        // although pos has moved past the whole line.
        out[n++] = c;
        if (c == '\n') break;
    }
    out[n] = '\0';
    return out;
}

struct Calls {
    std::vector<std::string> seen;
    // Counts calls from 1; -1 refuses none, since the log already holds at least one entry when
    // the two are compared.
    int refuse_at = -1;
};

int record(void* user, const char* section, const char* name, const char* value) {
    auto& c = *static_cast<Calls*>(user);
    c.seen.push_back(std::string(section) + "|" + name + "|" + value);
    // inih takes 0 from a handler as an error. The call is logged first, so a refused call still
    // shows in the comparison.
    return static_cast<int>(c.seen.size()) == c.refuse_at ? 0 : 1;
}

struct Outcome {
    int result;
    std::vector<std::string> calls;
};

Outcome run(int (*parse)(ini_reader, void*, ini_handler, void*), const std::string& text, int refuse_at = -1) {
    Source src{text, 0};
    Calls calls;
    calls.refuse_at = refuse_at;
    const int result = parse(&read_line, &src, &record, &calls);
    return {result, calls.seen};
}

void expect_same(const std::string& text, int refuse_at = -1) {
    const Outcome want = run(&ini_parse_stream, text, refuse_at);
    const Outcome got = run(&web_ini_parse_stream, text, refuse_at);
    EXPECT_EQ(got.result, want.result) << "input: " << testing::PrintToString(text);
    EXPECT_EQ(got.calls, want.calls) << "input: " << testing::PrintToString(text);
}

TEST(IniParity, TheFilesTheAppWrites) {
    expect_same(
        "[save1]\nFirsttime=0\nProgress=112\nTotal=35\nDay=1\nNextworkout=20500.541666666668\n\n"
        "[Date]\n0=23/12/2026\n\n[Dailytotal]\n0=35\n");
    expect_same("");
    expect_same("\n\n\n");
}

TEST(IniParity, HandEditedAndDamagedText) {
    const char* cases[] = {
        "\xEF\xBB\xBF[save1]\nTotal=5\n",
        "  [save1]  \n  Total  =  5  \n",
        "[save1]\r\nTotal=5\r\nDay=2\r\n",
        "; comment\n# comment\n[save1]\nTotal=5 ; inline\nDay=2;not a comment\n",
        "[save1\nTotal=5\n",
        "[save1]]\nTotal=5\n",
        "[]\nTotal=5\n",
        "Total=5\n[save1]\nDay=1\n",
        "[save1]\nTotal:5\nDay = 1 = 2\n",
        "[save1]\nno equals sign\nTotal=5\n",
        "[save1]\nTotal=\n=5\n",
        "[save1]\nTotal=5\n  continued\n\tagain\n",
        "[save1]\n  continued first\n",
        "[a]\nx=1\n[b]\n  y=2\n",
        "[save1]\nTotal=\"5\"\nDate='1/2/2026'\n",
        "[save1]\nText=a \t; b\n",
        "[save1]\nTotal=5",
        "[save1];x\nTotal=5\n",
        "[sec ; tion]\nk=v\n",
        "[ spaced ]\nk=v\n",
        "[Date]\n0=5/3/2026\n\f=9\n",
        "[save1]\nTotal=40\n\vDay=2\n\f Progress=212\n",
        "[save1]\nTotal=\f40\v\n\x0b[Date]\n",
        "[save1]\nText=a\f; b\nMore=c\v;d\n",
        "\f[save1]\nk=v\n",
    };
    for (const char* text : cases) expect_same(text);
}

TEST(IniParity, NulBytesEndTheLineForBoth) {
    using namespace std::string_literals;
    // The literal is split after \0 so that the digit 0 that follows does not become part of the
    // octal escape.
    expect_same(
        "[save1]\nTotal=4\0"s
        "0\nDay=2\n");
    expect_same("[save1]\nTotal=40\n\0Day=2\n"s);
    expect_same("[sa\0ve1]\nk=v\n\0\0\0\n"s);
}

TEST(IniParity, LongLinesAndNames) {
    expect_same("[" + std::string(49, 's') + "]\nk=v\n");
    expect_same("[" + std::string(60, 's') + "]\nk=v\n");
    expect_same("[s]\n" + std::string(60, 'k') + "=v\n  more\n");
    // With inih's default 200-byte line, "k=" and 197 letters fill the 199 usable bytes exactly,
    // so the newline is left for the next read.
    expect_same("[s]\nk=" + std::string(197, 'v') + "\nnext=1\n");
    expect_same("[s]\nk=" + std::string(250, 'v') + "\nnext=1\n");
    expect_same("[s]\nk=" + std::string(450, 'v') + "=x\nnext=1\n");
}

TEST(IniParity, AHandlerThatRefuses) {
    expect_same("[s]\na=1\nb=2\nc=3\n", 2);
    // "bad" has no equals sign and comes before the refused second call, b=2, so the parsers must
    // also agree on which of two errors the result reports.
    expect_same("[s]\na=1\nbad\nb=2\n", 2);
}

TEST(IniParity, RandomText) {
    std::mt19937 engine(20261223);
    // The NUL is added as a char because building a string from a literal stops at the first one.
    // Space and newline stand twice and are drawn twice as often.
    const std::string alphabet = std::string("[]=:;#  \t\r\n\nabk19\"'\xEF\xBB\xBF\f\v") + '\0';
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 120);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = length(engine); n > 0; --n) text += alphabet[pick(engine)];
        expect_same(text);
        // Stops at the first text that differs instead of reporting up to 3000 of them.
        if (HasFailure()) return;
    }
}

}  // namespace

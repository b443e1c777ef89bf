// The headless driver's `screen` listing read back, screen by screen (each
// ends with an "end" line): its texts ("text X Y ROLE ALIGN COLOUR "TEXT"",
// the text unescaped), its pictures ("image NAME ...") and its overlays (the
// words of a number's question and of a message).
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace trevlo::test {

struct ListedText {
    double x = 0;
    double y = 0;
    int role = 0;
    bool left = false;
    bool white = false;
    std::string text;
};

struct ListedScreen {
    std::vector<ListedText> texts;
    std::vector<std::string> images;
    std::vector<std::string> dialogs;
    std::vector<std::string> messages;
    // Whether an overlay (a question, a message, an advert) covers the screen.
    bool overlay = false;
};

// The quoted text that starts at the first quote from `from` in `line`, unescaped.
inline std::string quoted_at(const std::string& line, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = line.find('"', from) + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            const char c = line[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Every screen listed in `out` up to its last "end".
inline std::vector<ListedScreen> parse_screen_listing(const std::string& out) {
    std::vector<ListedScreen> screens(1);
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string kind;
        l >> kind;
        if (kind == "end") {
            screens.emplace_back();
        } else if (kind == "text") {
            ListedText t;
            std::string align;
            std::string colour;
            l >> t.x >> t.y >> t.role >> align >> colour;
            t.left = align == "left";
            t.white = colour == "white";
            t.text = quoted_at(line);
            screens.back().texts.push_back(t);
        } else if (kind == "image") {
            std::string name;
            l >> name;
            screens.back().images.push_back(name);
        } else if (kind == "overlay") {
            std::string what;
            l >> what;
            if (what == "dialog") screens.back().dialogs.push_back(quoted_at(line));
            if (what == "message") screens.back().messages.push_back(quoted_at(line));
            if (what == "dialog" || what == "message" || what == "interstitial") screens.back().overlay = true;
        }
    }
    screens.pop_back();
    return screens;
}

}  // namespace trevlo::test

#include "platform/ini_store.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>

namespace trevlo {

namespace {

constexpr std::int64_t int_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int_min = std::numeric_limits<std::int64_t>::min();

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = trim(s.substr(1, s.size() - 2));
    return s;
}

// Feeds inih one line at a time from memory, so that a NUL byte, a missing
// newline or a line longer than inih's buffer cannot cut the rest of the file.
struct LineSource {
    std::string_view text;
    std::size_t pos = 0;
};

char* next_line(char* out, int capacity, void* stream) {
    auto& src = *static_cast<LineSource*>(stream);
    if (src.pos >= src.text.size() || capacity < 4) return nullptr;
    std::size_t end = src.text.find_first_of("\r\n", src.pos);
    if (end == std::string_view::npos) end = src.text.size();
    std::string_view line = src.text.substr(src.pos, end - src.pos);
    const bool first = src.pos == 0;
    src.pos = end + 1;
    if (end < src.text.size() && src.text[end] == '\r' && src.pos < src.text.size() && src.text[src.pos] == '\n')
        ++src.pos;

    if (first && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    // Leading blanks would make inih take the line as a continuation.
    line = trim(line);
    const auto room = static_cast<std::size_t>(capacity) - 3;
    if (line.size() > room) line = {};  // too long to be one of ours: skip it whole
    std::size_t n = 0;
    for (const char c : line) out[n++] = c == '\0' ? ' ' : c;
    // A section header that lost its closing bracket still names its section.
    if (n > 0 && out[0] == '[' && std::memchr(out, ']', n) == nullptr) out[n++] = ']';
    out[n++] = '\n';
    out[n] = '\0';
    return out;
}

int on_entry(void* user, const char* section, const char* name, const char* value) {
    static_cast<IniDocument*>(user)->set(trim(section), name, std::string(unquote(value)));
    return 1;
}

std::string one_line(std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return out;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    LineSource src{text, 0};
    ini_parse_stream(&next_line, &src, &on_entry, &doc);
    return doc;
}

std::string IniDocument::serialise() const {
    std::string out;
    const auto put = [&out](const Section& s) {
        for (const auto& [key, value] : s.entries) {
            out += key;
            out += '=';
            out += value;
            out += '\n';
        }
    };
    // Keys outside any section must come before the first header to read back
    // where they were.
    if (const Section* loose = section(""); loose != nullptr) put(*loose);
    for (const Section& s : sections_) {
        if (s.name.empty()) continue;
        if (!out.empty()) out += '\n';
        out += "[" + s.name + "]\n";
        put(s);
    }
    return out;
}

IniDocument::Section* IniDocument::section(std::string_view name) {
    for (Section& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::section(std::string_view name) const {
    for (const Section& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {

constexpr std::uint32_t numbered_limit = 1u << 20;

// The number a key names when it is written as the log writes its keys.
std::optional<std::uint32_t> log_number(std::string_view key) {
    if (key.empty() || key.size() > 7 || (key.size() > 1 && key.front() == '0')) return std::nullopt;
    std::uint32_t n = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (n >= numbered_limit) return std::nullopt;
    return n;
}

}  // namespace

const std::string* IniDocument::find(std::string_view section_name, std::int64_t key) const {
    if (key < 0 || key >= static_cast<std::int64_t>(numbered_limit)) return find(section_name, key_of(key));
    const Section* s = section(section_name);
    if (s == nullptr) return nullptr;
    const auto n = static_cast<std::size_t>(key);
    if (n >= s->numbered.size() || s->numbered[n] == 0) return nullptr;
    return &s->entries[s->numbered[n] - 1].second;
}

const std::string* IniDocument::find(std::string_view section_name, std::string_view key) const {
    const Section* s = section(section_name);
    if (s == nullptr) return nullptr;
    const auto it = s->index.find(key);
    return it == s->index.end() ? nullptr : &s->entries[it->second].second;
}

void IniDocument::set(std::string_view section_name, std::string_view key, std::string value) {
    Section* s = section(section_name);
    if (s == nullptr) {
        sections_.push_back(Section{std::string(section_name), {}, {}, {}});
        s = &sections_.back();
    }
    const auto it = s->index.find(key);
    if (it != s->index.end()) {
        s->entries[it->second].second = std::move(value);
        return;
    }
    if (const auto n = log_number(key)) {
        if (s->numbered.size() <= *n) s->numbered.resize(std::max<std::size_t>(*n + 1, s->numbered.size() * 2));
        s->numbered[*n] = static_cast<std::uint32_t>(s->entries.size() + 1);
    }
    s->index.emplace(std::string(key), s->entries.size());
    s->entries.emplace_back(std::string(key), std::move(value));
}

std::int64_t parse_int_or(std::string_view text, std::int64_t fallback) {
    std::string_view s = unquote(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return fallback;
    }
    if (s.empty()) return fallback;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    std::int64_t whole = 0;
    auto [p, ec] = std::from_chars(first, last, whole);
    if (ec == std::errc() && p == last) return whole;
    if (ec == std::errc::result_out_of_range && p == last) return s.front() == '-' ? int_min : int_max;
    double real = 0;
    auto [q, ec2] = std::from_chars(first, last, real);
    if (q != last) return fallback;
    if (ec2 == std::errc::result_out_of_range) {
        // Either far too large or a tiny fraction, told apart by the exponent's sign.
        const auto e = s.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-') return 0;
        return s.front() == '-' ? int_min : int_max;
    }
    // "inf" and "nan" are words, not numbers.
    if (ec2 != std::errc() || !std::isfinite(real)) return fallback;
    if (real >= 9.2233720368547758e18) return int_max;
    if (real <= -9.2233720368547758e18) return int_min;
    return static_cast<std::int64_t>(real);
}

double parse_real_or(std::string_view text, double fallback) {
    std::string_view s = unquote(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return fallback;
    }
    if (s.empty()) return fallback;
    double real = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), real);
    if (p != s.data() + s.size() || ec != std::errc() || !std::isfinite(real)) return fallback;
    return real;
}

std::string format_real(double value) {
    if (!std::isfinite(value)) value = 0;
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ec == std::errc() ? p : buf);
}

std::string key_of(std::int64_t index) { return std::to_string(index); }

IniStore::IniStore(FileOps& files, std::string dir, std::string name)
    : files_(files), dir_(std::move(dir)), path_((dir_.empty() ? std::string(".") : dir_) + "/" + name) {}

void IniStore::refresh() {
    const FileStamp now = files_.stat(path_);
    if (loaded_ && now == stamp_) return;
    std::string text;
    unread_ = false;
    if (now.exists && !files_.read_all(path_, text)) {
        report("could not be read: " + files_.last_error());
        text.clear();
        unread_ = true;
    }
    doc_ = IniDocument::parse(text);
    ++parses_;
    stamp_ = now;
    // If the file changed while it was read, read it again next time.
    loaded_ = files_.stat(path_) == now;
}

void IniStore::open() {
    open_ = true;
    // Unsaved writes are newer than anything in storage: keep them.
    if (!dirty_) refresh();
}

std::int64_t IniStore::read_int(std::string_view section, std::string_view key, std::int64_t fallback) {
    const std::string* v = doc_.find(section, key);
    return v == nullptr ? fallback : parse_int_or(*v, fallback);
}

double IniStore::read_real(std::string_view section, std::string_view key, double fallback) {
    const std::string* v = doc_.find(section, key);
    return v == nullptr ? fallback : parse_real_or(*v, fallback);
}

std::int64_t IniStore::read_int(std::string_view section, std::int64_t key, std::int64_t fallback) {
    const std::string* v = doc_.find(section, key);
    return v == nullptr ? fallback : parse_int_or(*v, fallback);
}

std::string IniStore::read_text(std::string_view section, std::int64_t key, std::string_view fallback) {
    const std::string* v = doc_.find(section, key);
    return v == nullptr ? std::string(fallback) : *v;
}

std::string IniStore::read_text(std::string_view section, std::string_view key, std::string_view fallback) {
    const std::string* v = doc_.find(section, key);
    return v == nullptr ? std::string(fallback) : *v;
}

void IniStore::put(std::string_view section, std::string_view key, std::string value) {
    pending_.push_back(Write{std::string(section), std::string(key), value});
    doc_.set(section, key, std::move(value));
    dirty_ = true;
}

void IniStore::write_int(std::string_view section, std::string_view key, std::int64_t value) {
    put(section, key, std::to_string(value));
}

void IniStore::write_real(std::string_view section, std::string_view key, double value) {
    put(section, key, format_real(value));
}

void IniStore::write_text(std::string_view section, std::string_view key, std::string_view value) {
    put(section, key, one_line(value));
}

void IniStore::close() {
    open_ = false;
    if (dirty_ && save()) dirty_ = false;
}

bool IniStore::save() {
    if (unread_) {
        std::string text;
        if (files_.stat(path_).exists && !files_.read_all(path_, text)) {
            report("not saved, the file could not be read; kept for the next save: " + files_.last_error());
            return false;
        }
        doc_ = IniDocument::parse(text);
        ++parses_;
        for (const Write& w : pending_) doc_.set(w.section, w.key, w.value);
        unread_ = false;
    }
    switch (write_file(doc_.serialise(), "not saved, kept for the next save: ")) {
        case Written::no: return false;
        case Written::not_flushed:
            report("saved but not flushed, saving again next time: " + files_.last_error());
            return false;
        case Written::yes: break;
    }
    pending_.clear();
    return true;
}

IniStore::Written IniStore::write_file(const std::string& text, const char* failed) {
    if (!files_.ensure_dir(dir_)) {
        report(failed + files_.last_error());
        return Written::no;
    }
    const auto slash = path_.find_last_of('/');
    const std::string base = path_.substr(slash + 1);
    const auto temp = files_.create_temp(dir_, "." + base + ".");
    if (!temp) {
        report(failed + files_.last_error());
        return Written::no;
    }
    bool open = true;
    bool ok = files_.write(*temp, text.data(), text.size()) && files_.sync(*temp);
    if (ok) {
        open = false;
        ok = files_.close(*temp) && files_.rename(temp->path, path_);
    }
    if (!ok) {
        report(failed + files_.last_error());
        if (open) files_.close(*temp);
        files_.remove(temp->path);
        return Written::no;
    }
    const bool durable = files_.sync_dir(dir_);
    stamp_ = files_.stat(path_);
    loaded_ = true;
    return durable ? Written::yes : Written::not_flushed;
}

bool IniStore::flush() {
    if (!open_ && dirty_ && save()) dirty_ = false;
    return !dirty_;
}

std::string IniStore::text() {
    if (!dirty_ && !open_) refresh();
    return doc_.serialise();
}

bool IniStore::replace(std::string_view text) {
    const std::string whole(text);
    const Written written = write_file(whole, "not replaced, the data in use is unchanged: ");
    if (written == Written::no) return false;
    if (written == Written::not_flushed) report("replaced but not flushed: " + files_.last_error());
    doc_ = IniDocument::parse(whole);
    ++parses_;
    pending_.clear();
    dirty_ = false;
    unread_ = false;
    return true;
}

void IniStore::remove_file() {
    dirty_ = false;
    unread_ = false;
    pending_.clear();
    doc_ = IniDocument{};
    if (!files_.remove(path_)) {
        report("could not be deleted: " + files_.last_error());
        loaded_ = false;
        return;
    }
    stamp_ = files_.stat(path_);
    loaded_ = true;
}

void IniStore::report(const std::string& what) { std::cerr << "trevlo-squats: " << path_ << ": " << what << '\n'; }

}  // namespace trevlo

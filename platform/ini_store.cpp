#include "platform/ini_store.h"

#include <ini.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>

namespace trevlo {

namespace {

constexpr std::int64_t int_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int_min = std::numeric_limits<std::int64_t>::min();

// The blanks of the C locale's isspace, as inih strips them; a NUL byte
// reads as a blank too.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\0'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

bool quoted(std::string_view s) {
    return s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
}

std::string_view unquote(std::string_view s) {
    s = trim(s);
    if (quoted(s)) s = trim(s.substr(1, s.size() - 2));
    return s;
}

// inih's line buffer with its default options; a line must fit with its
// line feed and NUL, and with a ']' added to a header that lost it.
constexpr std::size_t ini_line_room = 200 - 3;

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
    // Leading blanks would make inih take the line as a continuation of the
    // previous key's value.
    line = trim(line);
    const auto room = std::min(static_cast<std::size_t>(capacity) - 3, ini_line_room);
    if (line.size() > room) line = {};  // too long to be one of ours: skip it whole
    std::size_t n = 0;
    for (const char c : line) out[n++] = c == '\0' ? ' ' : c;
    // A section header that lost its closing bracket still names its section.
    if (n > 0 && out[0] == '[' && std::memchr(out, ']', n) == nullptr) out[n++] = ']';
    out[n++] = '\n';
    out[n] = '\0';
    return out;
}

// A text as a value line keeps it: on one line, up to where a ';' after a
// blank would start a comment, without blanks at either end, and short
// enough for the line to be read back with its key and quotes.
std::string storable(std::string_view key, std::string_view value) {
    std::string out(value);
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i] == ';' && is_blank(out[i - 1])) {
            out.resize(i);
            break;
        }
    }
    const std::size_t room = ini_line_room > key.size() + 3 ? ini_line_room - key.size() - 3 : 0;
    if (out.size() > room) out.resize(room);
    return std::string(trim(out));
}

// Hashes are seeded once per run, so that no file can be made to collide.
std::uint64_t hash_seed() {
    static const std::uint64_t seed = [] {
        std::random_device r;
        return (static_cast<std::uint64_t>(r()) << 32) ^ r();
    }();
    return seed;
}

std::uint64_t hash_bytes(std::string_view s, std::uint64_t salt) {
    std::uint64_t h = 14695981039346656037ull ^ hash_seed() ^ (salt * 0x9E3779B97F4A7C15ull);
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::uint32_t IniDocument::keep(std::string_view s) {
    // A view into the buffer itself would not survive the buffer's growth.
    const std::less<const char*> before;
    if (!s.empty() && !before(s.data(), bytes_.data()) && before(s.data(), bytes_.data() + bytes_.size()))
        return keep(std::string(s));
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_.append(s);
    return at;
}

void IniDocument::put(Slots& slots, Slot slot) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = (slot >> 32) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slot;
}

void IniDocument::grow(Slots& slots, std::size_t used) {
    if ((used + 1) * 4 <= slots.size() * 3) return;
    Slots bigger(std::max<std::size_t>(16, slots.size() * 2), 0);
    for (const Slot slot : slots)
        if (slot != 0) put(bigger, slot);
    slots.swap(bigger);
}

std::optional<std::uint32_t> IniDocument::section_of(std::string_view name, std::uint64_t hash) const {
    if (section_slots_.empty()) return std::nullopt;
    const std::size_t mask = section_slots_.size() - 1;
    for (std::size_t i = hash & mask; section_slots_[i] != 0; i = (i + 1) & mask) {
        if (!tagged(section_slots_[i], hash)) continue;
        const std::uint32_t record = record_of(section_slots_[i]);
        const Section& s = sections_[record];
        if (text(s.name, s.name_size) == name) return record;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> IniDocument::entry_of(std::uint32_t section, std::string_view key,
                                                   std::uint64_t hash) const {
    if (entry_slots_.empty()) return std::nullopt;
    const std::size_t mask = entry_slots_.size() - 1;
    for (std::size_t i = hash & mask; entry_slots_[i] != 0; i = (i + 1) & mask) {
        if (!tagged(entry_slots_[i], hash)) continue;
        const std::uint32_t record = record_of(entry_slots_[i]);
        const Entry& e = entries_[record];
        if (e.section == section && text(e.key, e.key_size) == key) return record;
    }
    return std::nullopt;
}

IniDocument::Grouping IniDocument::grouped() const {
    // A counting sort on the section keeps each section's entries in order.
    Grouping g;
    g.first.assign(sections_.size() + 1, 0);
    for (const Entry& e : entries_) ++g.first[e.section + 1];
    for (std::size_t i = 1; i < g.first.size(); ++i) g.first[i] += g.first[i - 1];
    g.order.resize(entries_.size());
    std::vector<std::uint32_t> next(g.first.begin(), g.first.end() - 1);
    for (std::uint32_t i = 0; i < entries_.size(); ++i) g.order[next[entries_[i].section]++] = i;
    return g;
}

std::string IniDocument::serialise() const {
    const Grouping g = grouped();
    const auto& first = g.first;
    const auto& order = g.order;
    std::string out;
    const auto put = [&](std::uint32_t section) {
        for (std::uint32_t i = first[section]; i < first[section + 1]; ++i) {
            const Entry& e = entries_[order[i]];
            // A line with no key is no setting (other readers refuse it): never written.
            if (e.key_size == 0) continue;
            const std::string_view value = text(e.value, e.value_size);
            out += text(e.key, e.key_size);
            out += '=';
            // A value that is itself in quotes keeps them inside another pair.
            if (quoted(value)) {
                out += '"';
                out += value;
                out += '"';
            } else {
                out += value;
            }
            out += '\n';
        }
    };
    // Keys outside any section must come before the first header to read back
    // where they were.
    const auto loose = section_of("", hash_bytes("", 0));
    if (loose) put(*loose);
    for (std::uint32_t s = 0; s < sections_.size(); ++s) {
        if (loose && s == *loose) continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += text(sections_[s].name, sections_[s].name_size);
        out += "]\n";
        put(s);
    }
    // A byte-order mark that starts a key would be taken for the file's own.
    if (out.substr(0, 3) == "\xEF\xBB\xBF") out.insert(out.begin(), '\n');
    return out;
}

void IniDocument::for_each(
    const std::function<void(std::string_view, std::string_view, std::string_view)>& visit) const {
    const Grouping g = grouped();
    for (std::uint32_t s = 0; s < sections_.size(); ++s) {
        for (std::uint32_t i = g.first[s]; i < g.first[s + 1]; ++i) {
            const Entry& e = entries_[g.order[i]];
            visit(text(sections_[s].name, sections_[s].name_size), text(e.key, e.key_size),
                  text(e.value, e.value_size));
        }
    }
}

std::optional<std::string_view> IniDocument::find(std::string_view section_name, std::int64_t key) const {
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, key);
    return find(section_name, std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

std::optional<std::string_view> IniDocument::find(std::string_view section_name, std::string_view key) const {
    const auto s = section_of(section_name, hash_bytes(section_name, 0));
    if (!s) return std::nullopt;
    const auto e = entry_of(*s, key, hash_bytes(key, *s + 1));
    if (!e) return std::nullopt;
    return text(entries_[*e].value, entries_[*e].value_size);
}

std::uint32_t IniDocument::section_index(std::string_view name) {
    const std::uint64_t hash = hash_bytes(name, 0);
    if (const auto s = section_of(name, hash)) return *s;
    grow(section_slots_, sections_.size());
    const std::uint32_t at = keep(name);
    sections_.push_back(Section{at, static_cast<std::uint32_t>(name.size())});
    const auto s = static_cast<std::uint32_t>(sections_.size() - 1);
    put(section_slots_, slot_of(s, hash));
    return s;
}

std::uint64_t IniDocument::key_hash(std::uint32_t section, std::string_view key) {
    return hash_bytes(key, section + std::uint64_t{1});
}

void IniDocument::prefetch_entry(std::uint64_t hash) const {
    if (!entry_slots_.empty()) __builtin_prefetch(&entry_slots_[hash & (entry_slots_.size() - 1)]);
}

void IniDocument::set(std::string_view section_name, std::string_view key, std::string_view value) {
    key = key.substr(0, most_name_bytes);
    value = value.substr(0, most_name_bytes);
    const std::uint32_t s = section_index(section_name);
    set_in(s, key, value, key_hash(s, key));
}

void IniDocument::set_in(std::uint32_t s, std::string_view key, std::string_view value, std::uint64_t hash) {
    if (const auto e = entry_of(s, key, hash)) {
        Entry& entry = entries_[*e];
        if (value.size() <= entry.value_size) {
            std::memmove(bytes_.data() + entry.value, value.data(), value.size());
        } else {
            entry.value = keep(value);
        }
        entry.value_size = static_cast<std::uint16_t>(value.size());
        return;
    }
    grow(entry_slots_, entries_.size());
    const std::uint32_t key_at = keep(key);
    const std::uint32_t value_at = keep(value);
    entries_.push_back(
        Entry{s, key_at, value_at, static_cast<std::uint16_t>(key.size()), static_cast<std::uint16_t>(value.size())});
    put(entry_slots_, slot_of(static_cast<std::uint32_t>(entries_.size() - 1), hash));
}

// The entries of a long file land all over the key table: a batch of them is
// hashed first and their slots asked for together, so that the processor
// fetches them side by side rather than one after another; then they are set
// in the order of the file.
struct IniDocument::Loader {
    static constexpr std::size_t batch = 128;
    struct Pending {
        std::uint32_t section;
        std::uint32_t key_at;
        std::uint32_t value_at;
        std::uint16_t key_size;
        std::uint16_t value_size;
        std::uint64_t hash;
    };

    explicit Loader(IniDocument& d) : doc(d) { pending.reserve(batch); }

    static int on_entry(void* user, const char* section, const char* name, const char* value) {
        static_cast<Loader*>(user)->add(trim(section), name, unquote(value));
        return 1;
    }

    void add(std::string_view section, std::string_view key, std::string_view value) {
        // A line with no key before its '=' (blanks or NUL bytes only) names no setting: left out, as a backup leaves
        // it.
        if (key.empty()) return;
        key = key.substr(0, most_name_bytes);
        value = value.substr(0, most_name_bytes);
        // Entries follow one another in one section: its index is looked up once.
        if (!last_section || section != last_name) {
            last_name.assign(section);
            last_section = doc.section_index(section);
        }
        Pending p{*last_section,
                  static_cast<std::uint32_t>(text.size()),
                  0,
                  static_cast<std::uint16_t>(key.size()),
                  static_cast<std::uint16_t>(value.size()),
                  IniDocument::key_hash(*last_section, key)};
        text.append(key);
        p.value_at = static_cast<std::uint32_t>(text.size());
        text.append(value);
        doc.prefetch_entry(p.hash);
        pending.push_back(p);
        if (pending.size() == batch) flush();
    }

    void flush() {
        for (const Pending& p : pending)
            doc.set_in(p.section, std::string_view(text).substr(p.key_at, p.key_size),
                       std::string_view(text).substr(p.value_at, p.value_size), p.hash);
        pending.clear();
        text.clear();
    }

    IniDocument& doc;
    std::string text;
    std::vector<Pending> pending;
    std::string last_name;
    std::optional<std::uint32_t> last_section;
};

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    doc.bytes_.reserve(text.size());
    LineSource src{text, 0};
    Loader loader(doc);
    ini_parse_stream(&next_line, &src, &Loader::on_entry, &loader);
    loader.flush();
    doc.bytes_.shrink_to_fit();
    doc.sections_.shrink_to_fit();
    doc.entries_.shrink_to_fit();
    return doc;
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

std::optional<std::string> IniStore::read_file(const FileStamp& stamp, std::string& text) {
    text.clear();
    if (!stamp.exists) return std::nullopt;
    const std::string too_large = "the file is larger than " + size_in_words(max_file_bytes);
    // Its size as it looked: no need to read it to know.
    if (stamp.size > max_file_bytes) return too_large;
    switch (files_.read_file(path_, text, max_file_bytes)) {
        case ReadResult::ok: return std::nullopt;
        case ReadResult::too_large: return too_large;
        case ReadResult::missing:
        case ReadResult::not_regular:
        case ReadResult::failed: break;
    }
    return files_.last_error();
}

void IniStore::refresh() {
    const FileStamp now = files_.stat(path_);
    if (loaded_ && now == stamp_) return;
    std::string text;
    const auto why = read_file(now, text);
    if (why) report("could not be read, and is not replaced: " + *why);
    unread_ = why.has_value();
    doc_ = IniDocument::parse(text);
    ++parses_;
    stamp_ = now;
    // If the file changed while it was read, read it again next time.
    loaded_ = files_.stat(path_) == now;
}

void IniStore::remove_stale_temps() {
    // One process saves at a time (the front ends hold the data folder), and
    // only inside close(): any temporary file found at an open is left by a
    // save that was killed.
    for (const std::string& prefix : own_folder_temp_prefixes(path_))
        for (const std::string& temp : files_.temp_files(dir_, prefix)) files_.remove(temp);
}

void IniStore::open() {
    if (!swept_) {
        remove_stale_temps();
        swept_ = true;
    }
    open_ = true;
    // Unsaved writes are newer than anything in storage: keep them.
    if (!dirty_) refresh();
}

std::int64_t IniStore::read_int(std::string_view section, std::string_view key, std::int64_t fallback) {
    const auto v = doc_.find(section, key);
    return !v ? fallback : parse_int_or(*v, fallback);
}

double IniStore::read_real(std::string_view section, std::string_view key, double fallback) {
    const auto v = doc_.find(section, key);
    return !v ? fallback : parse_real_or(*v, fallback);
}

std::int64_t IniStore::read_int(std::string_view section, std::int64_t key, std::int64_t fallback) {
    const auto v = doc_.find(section, key);
    return !v ? fallback : parse_int_or(*v, fallback);
}

std::string IniStore::read_text(std::string_view section, std::int64_t key, std::string_view fallback) {
    const auto v = doc_.find(section, key);
    return std::string(v ? *v : fallback);
}

std::string IniStore::read_text(std::string_view section, std::string_view key, std::string_view fallback) {
    const auto v = doc_.find(section, key);
    return std::string(v ? *v : fallback);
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
    put(section, key, storable(key, value));
}

void IniStore::close() {
    open_ = false;
    if (dirty_ && save(Kept::for_next_save)) dirty_ = false;
}

void IniStore::save_at_quit(Kept kept) {
    if (!open_ && dirty_ && save(kept)) dirty_ = false;
}

bool IniStore::save(Kept kept) {
    const bool lost = kept == Kept::lost;
    if (unread_) {
        std::string text;
        if (const auto why = read_file(files_.stat(path_), text)) {
            report(lost ? "not saved at quit, the file could not be read; the changes since the last save are lost: " +
                              *why
                        : "not saved, the file could not be read; kept for the next save: " + *why);
            return false;
        }
        doc_ = IniDocument::parse(text);
        ++parses_;
        for (const Write& w : pending_) doc_.set(w.section, w.key, w.value);
        unread_ = false;
    }
    switch (write_file(doc_.serialise(), lost ? "not saved at quit, the changes since the last save are lost: "
                                              : "not saved, kept for the next save: ")) {
        case Written::no: return false;
        case Written::not_flushed:
            report((lost ? "saved at quit but not flushed: " : "saved but not flushed, saving again next time: ") +
                   error_);
            return false;
        case Written::yes: break;
    }
    pending_.clear();
    return true;
}

IniStore::Written IniStore::write_file(const std::string& text, const char* failed) {
    if (!files_.ensure_dir(dir_)) {
        error_ = files_.last_error();
        report(failed + error_);
        return Written::no;
    }
    // A link is saved through: the file it names is replaced, from beside it.
    const auto target = files_.save_target(path_);
    if (!target) {
        error_ = files_.last_error();
        report(failed + error_);
        return Written::no;
    }
    // A FIFO or a device in the file's place is left as it is, never renamed over.
    if (const PathKind kind = files_.kind(*target); kind != PathKind::missing && kind != PathKind::regular) {
        error_ = kind == PathKind::other ? std::string("it is not a regular file")
                                         : "it is " + std::string(path_kind_in_words(kind)) + ", not a regular file";
        report(failed + error_);
        return Written::no;
    }
    const Replaced replaced = files_.replace(*target, text);
    error_ = replaced.error;
    if (replaced.outcome == Replaced::no) {
        report(failed + error_);
        return Written::no;
    }
    stamp_ = files_.stat(path_);
    loaded_ = true;
    return replaced.outcome == Replaced::yes ? Written::yes : Written::not_flushed;
}

bool IniStore::flush() {
    if (!open_ && dirty_ && save(Kept::for_next_save)) dirty_ = false;
    return !dirty_;
}

std::string IniStore::text() { return document().serialise(); }

const IniDocument& IniStore::document() {
    if (!dirty_ && !open_) refresh();
    return doc_;
}

bool IniStore::replace(std::string_view text) {
    const std::string whole(text);
    const Written written = write_file(whole, "not replaced, the data in use is unchanged: ");
    if (written == Written::no) return false;
    if (written == Written::not_flushed) report("replaced but not flushed: " + error_);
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

void IniStore::report(const std::string& what) {
    const std::string line = "trevlo-squats: " + path_ + ": " + what + '\n';
    std::fputs(line.c_str(), stderr);
}

}  // namespace trevlo

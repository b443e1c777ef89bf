// savedata.ini: open, read, write, close with commit, delete.
//
// The parsed file is kept between uses and parsed again only when the file in
// storage has changed, so an open, a few reads and a close cost a stat call
// and a few lookups whatever the file's size. Writes are collected and
// committed at close by replacing the file atomically; when that fails the
// old file stays as it was and the writes are committed at the next close.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_ops.h"

namespace trevlo {

// The parsed text of an INI file, in the order it was read or written.
class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string serialise() const;

    const std::string* find(std::string_view section, std::string_view key) const;
    // The same lookup for a key that is a whole number written in decimal.
    const std::string* find(std::string_view section, std::int64_t key) const;
    void set(std::string_view section, std::string_view key, std::string value);
    bool empty() const { return sections_.empty(); }

private:
    // Looks keys up by string_view, without building a string for each read.
    struct KeyHash {
        using is_transparent = void;
        // FNV-1a: keys are short, and this stays inline.
        std::size_t operator()(std::string_view s) const {
            std::uint64_t h = 14695981039346656037ull;
            for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            return static_cast<std::size_t>(h);
        }
    };
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index;
        // Keys 0, 1, 2 ... (as the log is keyed) by number: entry position + 1, or 0.
        std::vector<std::uint32_t> numbered;
    };
    Section* section(std::string_view name);
    const Section* section(std::string_view name) const;
    std::vector<Section> sections_;
};

// How a stored value reads as a number: surrounding blanks and quotes are
// ignored, a decimal form such as 19.000000 or 1e3 reads as its value (cut
// towards zero for whole numbers, held to the range of 64-bit integers), and
// anything else reads as the default.
std::int64_t parse_int_or(std::string_view text, std::int64_t fallback);
double parse_real_or(std::string_view text, double fallback);
std::string format_real(double value);

class IniStore {
public:
    IniStore(FileOps& files, std::string dir, std::string name = "savedata.ini");

    void open();
    std::int64_t read_int(std::string_view section, std::string_view key, std::int64_t fallback);
    double read_real(std::string_view section, std::string_view key, double fallback);
    std::string read_text(std::string_view section, std::string_view key, std::string_view fallback);
    // Reads under a key formed from a whole number, as the log is keyed.
    std::int64_t read_int(std::string_view section, std::int64_t key, std::int64_t fallback);
    std::string read_text(std::string_view section, std::int64_t key, std::string_view fallback);
    void write_int(std::string_view section, std::string_view key, std::int64_t value);
    void write_real(std::string_view section, std::string_view key, double value);
    void write_text(std::string_view section, std::string_view key, std::string_view value);
    // Commits every write since open(); on failure keeps them for the next close.
    void close();
    void remove_file();
    // Saves the writes an earlier close could not, outside any use of the
    // file (when the app is hidden or quits); true when none is left unsaved.
    bool flush();
    // The data in use as INI text: what is in storage, with any writes not
    // yet saved applied.
    std::string text();
    // Replaces the whole file with `text` at once, dropping the writes not
    // yet saved; when that fails, storage and the data in use stay as they were.
    bool replace(std::string_view text);

    const std::string& path() const { return path_; }
    bool has_unsaved_writes() const { return dirty_; }
    // Between an open() and its close(), for checks of the access discipline.
    bool is_open() const { return open_; }
    // How many times the file has been read and parsed (for measurements).
    std::uint64_t parse_count() const { return parses_; }

private:
    void refresh();
    void put(std::string_view section, std::string_view key, std::string value);
    bool save();
    enum class Written { no, not_flushed, yes };
    Written write_file(const std::string& text, const char* failed);
    void report(const std::string& what);

    FileOps& files_;
    std::string dir_;
    std::string path_;
    IniDocument doc_;
    FileStamp stamp_;
    bool loaded_ = false;
    bool dirty_ = false;
    // The file exists but could not be read: it is not replaced until it can
    // be, and the writes since the last save are then applied to it.
    bool unread_ = false;
    struct Write {
        std::string section, key, value;
    };
    std::vector<Write> pending_;
    bool open_ = false;
    std::uint64_t parses_ = 0;
};

std::string key_of(std::int64_t index);

}  // namespace trevlo

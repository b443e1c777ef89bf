// savedata.ini: open, read, write, close with commit, delete.
//
// The parsed file is kept between uses and parsed again only when the file in
// storage has changed, so an open, a few reads and a close cost a stat call
// and a few lookups whatever the file's size. Writes are collected and
// committed at close by replacing the file atomically; when that fails the
// old file stays as it was and the writes are committed at the next close.
// When savedata.ini is a link, the file it names is replaced instead; a link
// that names no regular file is left alone and the save reported as failed.
// The first open removes the temporary files of saves that were killed. As
// the app quits, a save that failed is tried once more.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_ops.h"

namespace trevlo {

// The parsed text of an INI file, in the order it was read or written.
//
// Names and values live in one buffer, entries are small records of offsets
// into it and lookups go through one open-addressing table each for sections
// and keys, so the memory held grows with the text (a few times its size)
// and building it is linear in the text's length, whatever its shape.
class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    // Text that parses back to the same entries.
    std::string serialise() const;

    // A view valid until the next set().
    std::optional<std::string_view> find(std::string_view section, std::string_view key) const;
    // The same lookup for a key that is a whole number written in decimal.
    std::optional<std::string_view> find(std::string_view section, std::int64_t key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    bool empty() const { return entries_.empty(); }
    // Every entry, section by section, in the order each was first set.
    void for_each(const std::function<void(std::string_view, std::string_view, std::string_view)>& visit) const;

private:
    struct Section {
        std::uint32_t name;
        std::uint32_t name_size;
    };
    struct Entry {
        std::uint32_t section;
        std::uint32_t key;
        std::uint32_t value;
        std::uint16_t key_size;
        std::uint16_t value_size;
    };
    // Where each section's entries start in `order`, and the entries by section.
    struct Grouping {
        std::vector<std::uint32_t> first, order;
    };
    Grouping grouped() const;
    std::string_view text(std::uint32_t at, std::size_t size) const { return {bytes_.data() + at, size}; }
    std::uint32_t keep(std::string_view s);
    std::optional<std::uint32_t> section_of(std::string_view name, std::uint64_t hash) const;
    // The index of a section, made when it is new.
    std::uint32_t section_index(std::string_view name);
    static std::uint64_t key_hash(std::uint32_t section, std::string_view key);
    // Sets an entry of a section, its key hashed with key_hash; key and value
    // no longer than most_name_bytes (an entry keeps their sizes in 16 bits).
    static constexpr std::size_t most_name_bytes = std::numeric_limits<std::uint16_t>::max();
    void set_in(std::uint32_t section, std::string_view key, std::string_view value, std::uint64_t hash);
    // Asks the processor for the table slot a key's lookup starts at.
    void prefetch_entry(std::uint64_t hash) const;
    // What the parser hands over, set a batch of entries at a time.
    struct Loader;
    std::optional<std::uint32_t> entry_of(std::uint32_t section, std::string_view key, std::uint64_t hash) const;
    // A slot of the tables: the record's index + 1 in its low half (0: a
    // free slot), the low half of the record's hash in its high half, so that
    // a probe passes other records without reading them and the table grows
    // without hashing a name again (a table never reaches 2^32 slots).
    using Slot = std::uint64_t;
    using Slots = std::vector<Slot>;
    static Slot slot_of(std::uint32_t record, std::uint64_t hash) { return (hash << 32) | (record + std::uint64_t{1}); }
    static std::uint32_t record_of(Slot slot) { return static_cast<std::uint32_t>(slot) - 1; }
    static bool tagged(Slot slot, std::uint64_t hash) { return (slot >> 32) == (hash & 0xFFFFFFFFu); }
    // Doubles the table when one more would fill it beyond three quarters.
    static void grow(Slots& slots, std::size_t used);
    static void put(Slots& slots, Slot slot);

    std::string bytes_;
    std::vector<Section> sections_;
    std::vector<Entry> entries_;
    // A power of two long.
    Slots section_slots_;
    Slots entry_slots_;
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

    // Files larger than this are neither read nor replaced.
    static constexpr std::uint64_t max_file_bytes = 64ull << 20;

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
    // What a failed save_at_quit() means for the writes it could not save.
    enum class Kept { lost, for_next_save };
    // One more try, as the app quits or leaves the screen, to save the writes
    // that a failed close kept; says in one line when it fails again.
    void save_at_quit(Kept kept = Kept::lost);
    void remove_file();
    // Saves the writes an earlier close could not, outside any use of the
    // file (when the app is hidden or quits); true when none is left unsaved.
    bool flush();
    // The data in use as INI text: what is in storage, with any writes not
    // yet saved applied.
    std::string text();
    // The same data as parsed, without writing it out and reading it back;
    // valid until the store is next used.
    const IniDocument& document();
    // Replaces the whole file with `text` at once, dropping the writes not
    // yet saved; when that fails, storage and the data in use stay as they were.
    bool replace(std::string_view text);

    const std::string& path() const { return path_; }
    // Why the last save or replace failed, or was not flushed.
    const std::string& last_error() const { return error_; }
    bool has_unsaved_writes() const { return dirty_; }
    // Between an open() and its close(), for checks of the access discipline.
    bool is_open() const { return open_; }
    // How many times the file has been read and parsed (for measurements).
    std::uint64_t parse_count() const { return parses_; }

private:
    // Why the file could not be read, if it could not.
    std::optional<std::string> read_file(const FileStamp& stamp, std::string& text);
    void refresh();
    void remove_stale_temps();
    void put(std::string_view section, std::string_view key, std::string value);
    bool save(Kept kept);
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
    bool swept_ = false;
    std::uint64_t parses_ = 0;
    std::string error_;
};

std::string key_of(std::int64_t index);

}  // namespace trevlo

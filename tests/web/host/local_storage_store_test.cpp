// savedata.ini kept in a key-value store (localStorage in the browser) by the
// app's own IniStore: what is stored, what a reload and a second tab see, and
// what happens when the browser refuses to store.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/ini_store.h"
#include "platform/web/local_storage_file_ops.h"

namespace trevlo {
namespace {

// Runs an IniStore over LocalStorageFileOps against an in-memory map, so each test can inspect the
// stored text directly and make storage refuse writes or reads by setting a flag. Data goes from a
// store's write calls through close() into the map, and comes back when a store on the same map is
// opened. Each test owns one map and builds one or more tabs on it, a further tab standing for a
// reload or a second browser tab. The last test drives the file operations alone, without a store.
class MapStore final : public KeyValueStore {
public:
    std::optional<std::string> get(const std::string& key) override {
        ++gets;
        // Gives the same answer as a missing key, so from this result alone a reader cannot tell
        // refused storage from empty storage.
        if (unreadable) return std::nullopt;
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& key, const std::string& value) override {
        // Refuses before touching the map, so the old value survives a failed set, as the
        // full-storage tests expect.
        if (full) return false;
        values[key] = value;
        return true;
    }
    bool remove(const std::string& key) override {
        values.erase(key);
        return true;
    }
    std::string error() override { return full ? "QuotaExceededError" : "SecurityError"; }

    std::map<std::string, std::string> values;
    bool full = false;
    bool unreadable = false;
    int gets = 0;
};

const std::string key = "trevlo-squats/savedata.ini";

// One browser tab: its own file operations and store over a map that several tabs may share.
struct Tab {
    explicit Tab(MapStore& s) : files(s), store(files, "trevlo-squats") {}
    // Declared before store, because members are built in declaration order and store's
    // constructor takes files.
    LocalStorageFileOps files;
    IniStore store;
};

TEST(LocalStorageStore, AClosedWriteIsStoredAsIniTextUnderOneKey) {
    MapStore storage;
    Tab tab(storage);
    tab.store.open();
    tab.store.write_int("save1", "Total", 35);
    tab.store.write_text("Date", "0", "23/12/2026");
    tab.store.write_real("save1", "Nextworkout", 20500.541666666668);
    EXPECT_EQ(storage.values.count(key), 0u) << "nothing is stored before close";
    tab.store.close();

    ASSERT_EQ(storage.values.count(key), 1u);
    // Keys are grouped by section, not by time of writing: Nextworkout was written after the Date
    // entry yet stands under save1. A blank line separates the two sections.
    EXPECT_EQ(storage.values[key], "[save1]\nTotal=35\nNextworkout=20500.541666666668\n\n[Date]\n0=23/12/2026\n");
    EXPECT_FALSE(tab.store.has_unsaved_writes());
    for (const auto& [k, v] : storage.values)
        EXPECT_TRUE(k == key || k == LocalStorageFileOps::counter_key(key)) << "stray key " << k;
}

TEST(LocalStorageStore, AReloadReadsBackEveryValue) {
    MapStore storage;
    {
        // The inner scope destroys this tab before the next is built, so the values read below can
        // only come from the map.
        Tab before(storage);
        before.store.open();
        before.store.write_int("save1", "Day", 3);
        before.store.write_real("save1", "Nextworkout", 20500.541666666668);
        before.store.write_text("Date", "2", "1/3/2027");
        before.store.close();
    }
    Tab after(storage);
    after.store.open();
    EXPECT_EQ(after.store.read_int("save1", "Day", 0), 3);
    // Compared exactly, so the stored text must carry enough digits to give back the same double.
    EXPECT_EQ(after.store.read_real("save1", "Nextworkout", 0), 20500.541666666668);
    EXPECT_EQ(after.store.read_text("Date", "2", "None"), "1/3/2027");
    EXPECT_EQ(after.store.read_text("Date", "3", "None"), "None");
    after.store.close();
}

TEST(LocalStorageStore, AWriteFromAnotherTabIsSeenAtTheNextOpen) {
    MapStore storage;
    Tab first(storage);
    Tab second(storage);
    first.store.open();
    first.store.write_int("save1", "Total", 10);
    first.store.close();
    second.store.open();
    EXPECT_EQ(second.store.read_int("save1", "Total", 0), 10);
    // The same length of text, so only the change counter tells.
    second.store.write_int("save1", "Total", 20);
    second.store.close();
    // This tab last saw Total=10, so reading 20 shows that open() noticed the other tab's change.
    first.store.open();
    EXPECT_EQ(first.store.read_int("save1", "Total", 0), 20);
    first.store.close();
    const auto parses = first.store.parse_count();
    first.store.open();
    first.store.close();
    EXPECT_EQ(first.store.parse_count(), parses) << "an unchanged key is not parsed again";
}

TEST(LocalStorageStore, ResetRemovesTheKeyAndEveryReadIsItsDefault) {
    MapStore storage;
    Tab tab(storage);
    tab.store.open();
    tab.store.write_int("save1", "Total", 35);
    tab.store.close();
    tab.store.remove_file();
    EXPECT_EQ(storage.values.count(key), 0u);
    // The tab that wrote 35 must forget it too, not only a fresh one.
    tab.store.open();
    EXPECT_EQ(tab.store.read_int("save1", "Total", 0), 0);
    tab.store.close();
    Tab other(storage);
    other.store.open();
    // The default is 7 here, so the result can be neither the removed 35 nor a plain zero.
    EXPECT_EQ(other.store.read_int("save1", "Total", 7), 7);
}

TEST(LocalStorageStore, AFullStorageKeepsTheOldTextAndTheWritesForTheNextClose) {
    MapStore storage;
    Tab tab(storage);
    tab.store.open();
    tab.store.write_int("save1", "Total", 5);
    tab.store.close();
    const std::string before = storage.values[key];

    storage.full = true;
    tab.store.open();
    tab.store.write_int("save1", "Total", 12);
    tab.store.close();
    EXPECT_TRUE(tab.store.has_unsaved_writes());
    EXPECT_EQ(storage.values[key], before);
    tab.store.open();
    EXPECT_EQ(tab.store.read_int("save1", "Total", 0), 12) << "the session goes on with its own writes";
    tab.store.close();

    storage.full = false;
    // No new write is made in this session; the close alone must store the 12 held since the
    // refused one.
    tab.store.open();
    tab.store.close();
    EXPECT_FALSE(tab.store.has_unsaved_writes());
    Tab reloaded(storage);
    reloaded.store.open();
    EXPECT_EQ(reloaded.store.read_int("save1", "Total", 0), 12);
}

// A restored copy replaces the key at once, or, in a full storage, not at all.
TEST(LocalStorageStore, ARestoreReplacesTheWholeTextOrNothing) {
    MapStore storage;
    Tab tab(storage);
    tab.store.open();
    tab.store.write_int("save1", "Total", 5);
    tab.store.close();
    const std::string before = storage.values[key];
    // Day is absent from the old text, so reading 2 at the end can only come from this copy.
    const std::string copy = "[save1]\nTotal=70\nDay=2\n";

    storage.full = true;
    EXPECT_FALSE(tab.store.replace(copy));
    EXPECT_EQ(storage.values[key], before);
    EXPECT_EQ(tab.store.text(), before);

    storage.full = false;
    EXPECT_TRUE(tab.store.replace(copy));
    // The copy is stored exactly as given, not rewritten in the store's own layout.
    EXPECT_EQ(storage.values[key], copy);
    Tab reloaded(storage);
    reloaded.store.open();
    EXPECT_EQ(reloaded.store.read_int("save1", "Day", 0), 2);
    reloaded.store.close();
}

TEST(LocalStorageStore, UnreadableStorageReadsAsAFirstRun) {
    MapStore storage;
    storage.values[key] = "[save1]\nFirsttime=0\n";
    storage.unreadable = true;
    Tab tab(storage);
    tab.store.open();
    // The default differs from the stored 0, so getting 1 shows that the hidden value was not
    // used.
    EXPECT_EQ(tab.store.read_int("save1", "Firsttime", 1), 1);
    tab.store.close();
}

// A replace is one set of the key, with nothing beside it in storage; a full
// storage keeps the old value and says why.
TEST(LocalStorageFileOps, AReplaceIsOneSetOfItsKey) {
    MapStore storage;
    LocalStorageFileOps files(storage);
    EXPECT_EQ(files.replace("d/a", "abc").outcome, Replaced::yes);
    EXPECT_EQ(storage.values["d/a"], "abc");
    const FileStamp first = files.stat("d/a");
    EXPECT_EQ(files.replace("d/a", "abd").outcome, Replaced::yes);
    EXPECT_NE(files.stat("d/a"), first) << "a change of the same size is seen";
    EXPECT_EQ(storage.values.size(), 2u) << "the key and its change counter, nothing else";
    EXPECT_TRUE(files.temp_files("d", ".a.").empty());

    storage.full = true;
    const Replaced full = files.replace("d/a", "much longer text");
    EXPECT_EQ(full.outcome, Replaced::no);
    // The message joins the key with the storage's own error text, which MapStore picks by its
    // full flag.
    EXPECT_EQ(full.error, "cannot store d/a: QuotaExceededError");
    EXPECT_EQ(storage.values["d/a"], "abd");
    // Removing a key that was never stored counts as success, even while the storage is full.
    EXPECT_TRUE(files.remove("d/missing"));
}

}  // namespace
}  // namespace trevlo

#include "frontend/headless/data_commands.h"

#include <iostream>

#include "platform/ini_store.h"
#include "records/data_copy.h"

namespace trevlo {

namespace {

constexpr const char* name = "trevlo-squats: ";

// Writes the whole text to `path` at once: a file beside it, then renamed over it.
bool write_whole(FileOps& files, const std::string& path, const std::string& text, std::ostream& err) {
    const Replaced replaced = replace_whole_file(files, path, text);
    if (replaced.outcome == Replaced::no) {
        err << name << "cannot write " << path << ": " << replaced.error << '\n';
        return false;
    }
    return true;
}

// The data in use, or nothing (said on err) when there is none or it cannot be read.
bool data_in_use(FileOps& files, IniStore& store, std::string& text, std::ostream& err) {
    const FileStamp stamp = files.stat(store.path());
    if (!stamp.exists) {
        err << name << "no saved data yet in " << store.path() << '\n';
        return false;
    }
    std::string probe;
    if (!files.read_all(store.path(), probe)) {
        err << name << "cannot read " << store.path() << ": " << files.last_error() << '\n';
        return false;
    }
    text = store.text();
    return true;
}

}  // namespace

int run_backup(FileOps& files, const std::string& data_dir, const std::string& file, DataCommandStreams io) {
    IniStore store(files, data_dir);
    std::string text;
    if (!data_in_use(files, store, text, io.err)) return 1;
    if (!write_whole(files, file, text, io.err)) return 1;
    io.out << "Saved a copy of your data (" << describe(summarise_savedata(text)) << ") in " << file << '\n';
    return 0;
}

int run_export_csv(FileOps& files, const std::string& data_dir, const std::string& file, DataCommandStreams io) {
    IniStore store(files, data_dir);
    std::string text;
    if (!data_in_use(files, store, text, io.err)) return 1;
    if (!write_whole(files, file, training_log_csv(text), io.err)) return 1;
    io.out << "Wrote the training log (" << describe(summarise_savedata(text)) << ") to " << file << '\n';
    return 0;
}

int run_restore(FileOps& files, const std::string& data_dir, const std::string& file, bool confirmed,
                DataCommandStreams io) {
    const FileStamp stamp = files.stat(file);
    if (stamp.exists && stamp.size > savedata_size_limit) {
        io.err << name << "not restored: This file is too large to be Trevlo Squats data. Your data is unchanged.\n";
        return 1;
    }
    std::string copy;
    if (!files.read_all(file, copy)) {
        io.err << name << "cannot read " << file << ": " << files.last_error() << '\n';
        return 1;
    }
    const SavedataCheck check = check_savedata(copy);
    if (!check.ok) {
        io.err << name << "not restored: " << check.problem << " Your data is unchanged.\n";
        return 1;
    }
    IniStore store(files, data_dir);
    if (!confirmed) {
        const std::string current = files.stat(store.path()).exists ? describe(summarise_savedata(store.text()))
                                                                    : "none yet";
        io.out << "Replace the data in use (" << current << ") with " << file << " (" << describe(check.summary)
               << ")? [y/N] " << std::flush;
        std::string reply;
        std::getline(io.in, reply);
        if (reply != "y" && reply != "Y" && reply != "yes") {
            io.out << "Not restored; your data is unchanged.\n";
            return 1;
        }
    }
    if (!store.replace(copy)) {
        io.err << name << "not restored, your data is unchanged: " << files.last_error() << '\n';
        return 1;
    }
    io.out << "Restored " << file << ": " << describe(check.summary) << '\n';
    return 0;
}

}  // namespace trevlo

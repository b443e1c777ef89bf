#include "frontend/headless/data_commands.h"

#include <iostream>
#include <optional>

#include "platform/ini_store.h"
#include "records/data_copy.h"

namespace trevlo {

namespace {

constexpr const char* name = "trevlo-squats: ";

// Whether the folder `path` names its file in is `folder` or lies inside it:
// the real folders compared, from the nearest that exists up to the root, so
// that neither a subfolder nor a link or ".." leads a copy into it.
bool lies_in(FileOps& files, const std::string& path, const FileStamp& folder) {
    std::string at = folder_of(path);
    while (!files.stat(at).exists) {
        const std::string up = folder_of(at);
        if (up == at) return false;
        at = up;
    }
    FileStamp below;
    // Each ".." is one real folder up; the root is its own parent.
    for (int depth = 0; depth < 1024; ++depth, at += "/..") {
        const FileStamp here = files.stat(at);
        if (!here.exists) return false;
        if (here.device == folder.device && here.inode == folder.inode) return true;
        if (depth > 0 && here.device == below.device && here.inode == below.inode) return false;
        below = here;
    }
    return false;
}

// Why a copy may not go to `path`, if it may not: only a new file or a
// regular one is replaced, nothing in the data folder or below it, and
// standard output ("-") only when it is not the data file itself.
std::optional<std::string> refusal_of_target(FileOps& files, const std::string& data_dir, const std::string& path,
                                             const DataCommandStreams& io) {
    if (path == "-") {
        const FileStamp out = files.stat(io.out_file);
        const FileStamp data = files.stat(IniStore(files, data_dir).path());
        if (out.exists && data.exists && out.device == data.device && out.inode == data.inode)
            return "standard output is the data file " + IniStore(files, data_dir).path() + "; send it to another file";
        return std::nullopt;
    }
    if (auto why = refusal_of_path(files, path, LinkRule::refuse)) return why;
    const FileStamp data = files.stat(data_dir);
    if (data.exists && lies_in(files, path, data))
        return path + " is in the data folder " + data_dir + "; give a path outside it";
    return std::nullopt;
}

// Refuses the target in one line on err, before any data is read.
bool target_allowed(FileOps& files, const std::string& data_dir, const std::string& path, DataCommandStreams io) {
    const auto why = refusal_of_target(files, data_dir, path, io);
    if (why) io.err << name << "not written: " << *why << ".\n";
    return !why;
}

// Writes the whole text to `path` at once: a file beside it, then renamed
// over it; "-" is standard output. The temporary files a killed copy left
// beside it go first.
bool write_whole(FileOps& files, const std::string& data_dir, const std::string& path, const std::string& text,
                 DataCommandStreams io) {
    if (!target_allowed(files, data_dir, path, io)) return false;
    if (path == "-") {
        io.out << text << std::flush;
        if (io.out) return true;
        io.err << name << "cannot write to standard output\n";
        return false;
    }
    for (const std::string& stale : files.temp_files(folder_of(path), temp_prefix(path))) files.remove(stale);
    const Replaced replaced = write_named_file(files, path, text);
    if (replaced.outcome == Replaced::no) {
        io.err << name << "cannot write " << path << ": " << replaced.error << '\n';
        return false;
    }
    return true;
}

// The data in use as the app reads it; nothing (said on err) when there is
// none, unless `none_is_empty`, or when it cannot be read whole.
bool data_in_use(FileOps& files, const std::string& data_dir, std::string& text, std::ostream& err,
                 bool none_is_empty = false, const char* refused = "no copy made") {
    IniStore store(files, data_dir);
    std::string raw;
    switch (files.read_file(store.path(), raw, IniStore::max_file_bytes)) {
        case ReadResult::ok: text = savedata_as_read(raw); return true;
        case ReadResult::missing:
            if (files.kind(store.path()) == PathKind::link) {
                err << name << refused << ": the data file " << store.path() << " is a link to nothing\n";
                return false;
            }
            if (none_is_empty) {
                text.clear();
                return true;
            }
            err << name << "no saved data yet in " << store.path() << '\n';
            return false;
        case ReadResult::not_regular:
        case ReadResult::too_large:
        case ReadResult::failed: break;
    }
    err << name << refused << ": cannot read " << store.path() << ": " << files.last_error() << '\n';
    return false;
}

// Where the command's own words go: standard error when the copy itself goes to standard output.
std::ostream& said(const std::string& file, DataCommandStreams io) { return file == "-" ? io.err : io.out; }

}  // namespace

int run_backup(FileOps& files, const std::string& data_dir, const std::string& file, DataCommandStreams io) {
    if (!target_allowed(files, data_dir, file, io)) return 1;
    std::string text;
    if (!data_in_use(files, data_dir, text, io.err)) return 1;
    if (!write_whole(files, data_dir, file, text, io)) return 1;
    // The check's figures are the app's reading of the copy; only a copy it refuses is read again.
    const SavedataCheck check = check_savedata(text);
    said(file, io) << "Saved a copy of your data (" << describe(check.ok ? check.summary : summarise_savedata(text))
                   << ") in " << (file == "-" ? std::string("standard output") : file) << '\n';
    // A copy is made all the same: but one that restore refuses is said to be so.
    if (!check.ok)
        io.err << name << "note: restore refuses this copy as the data in use stands: " << check.problem << '\n';
    return 0;
}

int run_export_csv(FileOps& files, const std::string& data_dir, const std::string& file, DataCommandStreams io) {
    if (!target_allowed(files, data_dir, file, io)) return 1;
    std::string text;
    if (!data_in_use(files, data_dir, text, io.err)) return 1;
    if (!write_whole(files, data_dir, file, training_log_csv(text), io)) return 1;
    said(file, io) << "Wrote the training log (" << describe(summarise_savedata(text)) << ") to "
                   << (file == "-" ? std::string("standard output") : file) << '\n';
    return 0;
}

int run_progress(FileOps& files, const std::string& data_dir, const std::string& file, const ProgressPng& png,
                 DataCommandStreams io) {
    if (!target_allowed(files, data_dir, file, io)) return 1;
    std::string text;
    if (!data_in_use(files, data_dir, text, io.err, true, "no picture drawn")) return 1;
    std::string why;
    const std::optional<std::string> bytes = png(text, why);
    if (!bytes) {
        io.err << name << "cannot draw the progress picture: " << why << '\n';
        return 1;
    }
    if (!write_whole(files, data_dir, file, *bytes, io)) return 1;
    said(file, io) << "Wrote the picture of your progress (" << describe(summarise_savedata(text)) << ") to "
                   << (file == "-" ? std::string("standard output") : file) << '\n';
    return 0;
}

int run_restore(FileOps& files, const std::string& data_dir, const std::string& file, bool confirmed,
                DataCommandStreams io) {
    std::string copy;
    switch (files.read_file(file, copy, savedata_size_limit)) {
        case ReadResult::ok: break;
        case ReadResult::too_large:
            io.err << name
                   << "not restored: This file is too large to be Trevlo Squats data. Your data is unchanged.\n";
            return 1;
        case ReadResult::not_regular:
            io.err << name << "not restored: " << file << ": " << files.last_error() << ". Your data is unchanged.\n";
            return 1;
        case ReadResult::missing:
        case ReadResult::failed:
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
        // Data in use that cannot be read is said to be so, not shown as empty.
        std::string current = "none yet";
        std::string raw;
        switch (files.read_file(store.path(), raw, IniStore::max_file_bytes)) {
            case ReadResult::ok: current = describe(summarise_savedata(raw)); break;
            case ReadResult::missing: break;
            case ReadResult::not_regular:
            case ReadResult::too_large:
            case ReadResult::failed: current = "which cannot be read: " + files.last_error(); break;
        }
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
        io.err << name << "not restored, your data is unchanged: " << store.last_error() << '\n';
        return 1;
    }
    io.out << "Restored " << file << ": " << describe(check.summary) << '\n';
    return 0;
}

}  // namespace trevlo

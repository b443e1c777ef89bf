// FileOps over a key-value store (the browser's localStorage), so that the
// same IniStore keeps savedata.ini there as INI text. Each path is one key; a
// file is replaced by a single set of its key, which is in storage when the
// call returns. A change counter kept beside each key stands in for the
// file's stamp, so a write from another tab of the app is seen at the next
// open.
#pragma once

#include <optional>
#include <string>

#include "platform/file_ops.h"

namespace trevlo {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The value, or nothing when the key is missing or cannot be read.
    virtual std::optional<std::string> get(const std::string& key) = 0;
    virtual bool set(const std::string& key, const std::string& value) = 0;
    virtual bool remove(const std::string& key) = 0;
    // Why the last failing call failed.
    virtual std::string error() = 0;
};

class LocalStorageFileOps final : public FileOps {
public:
    explicit LocalStorageFileOps(KeyValueStore& store) : store_(store) {}

    FileStamp stat(const std::string& path) override;
    ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override;
    PathKind kind(const std::string& path) override;
    bool ensure_dir(const std::string& dir) override;
    // A single set of the key, which is in storage when the call returns.
    Replaced replace(const std::string& path, const std::string& text) override;
    bool remove(const std::string& path) override;
    // No temporary file is ever made, and keys are never links.
    std::vector<std::string> temp_files(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> save_target(const std::string& path) override { return path; }
    std::string last_error() const override { return error_; }

    // The key that holds a path's change counter.
    static std::string counter_key(const std::string& path) { return path + "@changes"; }

private:
    bool fail(const std::string& what);
    void bump(const std::string& path);
    std::uint64_t counter(const std::string& path);

    KeyValueStore& store_;
    std::string error_;
};

}  // namespace trevlo

// Files through POSIX. A whole file is replaced in steps: a temporary file
// beside it, written, synced, closed and renamed over it, then the folder
// synced. The steps are their own interface, so that a test can fail any one
// of them (or count them) and see what the replace does.
#pragma once

#include "platform/file_ops.h"

namespace trevlo {

struct TempFile {
    std::string path;
    int handle = -1;
};

class ReplaceSteps {
public:
    virtual ~ReplaceSteps() = default;
    // A new, empty file in dir, readable by its owner only, named prefix and
    // six letters or digits.
    virtual std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) = 0;
    virtual bool write(const TempFile& file, const char* data, std::size_t size) = 0;
    virtual bool sync(const TempFile& file) = 0;
    virtual bool close(const TempFile& file) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool sync_dir(const std::string& dir) = 0;
    virtual bool remove(const std::string& path) = 0;
    // Why the last failing step failed.
    virtual std::string last_error() const = 0;
};

// The steps on the real file system.
class PosixReplaceSteps final : public ReplaceSteps {
public:
    std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) override;
    bool write(const TempFile& file, const char* data, std::size_t size) override;
    bool sync(const TempFile& file) override;
    bool close(const TempFile& file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool sync_dir(const std::string& dir) override;
    bool remove(const std::string& path) override;
    std::string last_error() const override { return error_; }

private:
    bool fail(const std::string& what);
    // Success does not clear it, so it is meaningful only right after a failure that sets it;
    // stat, kind and temp_files report through their results alone.
    std::string error_;
};

// Replaces the file `path` with `text` in those steps. On a failure before
// the rename the temporary file is removed and `path` is as it was;
// not_flushed when only the folder's sync failed.
Replaced replace_in_steps(ReplaceSteps& steps, const std::string& path, const std::string& text);

class PosixFileOps final : public FileOps {
public:
    // Replaces through the real steps, or through `steps` (a test's).
    PosixFileOps() : steps_(&own_steps_) {}
    explicit PosixFileOps(ReplaceSteps& steps) : steps_(&steps) {}
    PosixFileOps(const PosixFileOps&) = delete;
    PosixFileOps& operator=(const PosixFileOps&) = delete;

    FileStamp stat(const std::string& path) override;
    ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override;
    PathKind kind(const std::string& path) override;
    bool ensure_dir(const std::string& dir) override;
    Replaced replace(const std::string& path, const std::string& text) override {
        return replace_in_steps(*steps_, path, text);
    }
    bool remove(const std::string& path) override;
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override;
    std::optional<std::string> save_target(const std::string& path) override;
    bool overwrite_in_place(const std::string& path, const std::string& text) override;
    bool may_write(const std::string& path) override;
    std::string last_error() const override { return error_; }

private:
    bool fail(const std::string& what);
    PosixReplaceSteps own_steps_;
    ReplaceSteps* steps_;
    std::string error_;
};

}  // namespace trevlo

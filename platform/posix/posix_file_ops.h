#pragma once

#include "platform/file_ops.h"

namespace trevlo {

class PosixFileOps final : public FileOps {
public:
    FileStamp stat(const std::string& path) override;
    ReadResult read_file(const std::string& path, std::string& out, std::uint64_t most) override;
    PathKind kind(const std::string& path) override;
    bool ensure_dir(const std::string& dir) override;
    std::optional<TempFile> create_temp(const std::string& dir, const std::string& prefix) override;
    bool write(const TempFile& file, const char* data, std::size_t size) override;
    bool sync(const TempFile& file) override;
    bool close(const TempFile& file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool sync_dir(const std::string& dir) override;
    bool remove(const std::string& path) override;
    std::vector<std::string> temp_files(const std::string& dir, const std::string& prefix) override;
    std::optional<std::string> save_target(const std::string& path) override;
    bool overwrite_in_place(const std::string& path, const std::string& text) override;
    std::string last_error() const override { return error_; }

private:
    bool fail(const std::string& what);
    std::string error_;
};

}  // namespace trevlo

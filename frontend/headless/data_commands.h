// The desktop's commands for a copy of the data: `backup FILE` and
// `export-csv FILE` write the data in use or its training log to FILE;
// `progress FILE` writes the progress picture as PNG;
// `restore FILE` checks a copy whole and, once confirmed, makes it the data
// in use. Each returns the process's exit status: 0 done, 1 refused or failed.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/shared/png_writers.h"
#include "platform/file_ops.h"

namespace trevlo {

struct DataCommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // The file `out` writes to, for the check that a copy sent to standard
    // output does not go into the data file itself.
    std::string out_file = "/dev/stdout";
};

int run_backup(FileOps& files, const std::string& data_dir, const std::string& file, DataCommandStreams io);
int run_export_csv(FileOps& files, const std::string& data_dir, const std::string& file, DataCommandStreams io);
// `progress FILE`: the picture of the data in use (an empty one when there
// is none yet) written to FILE.
int run_progress(FileOps& files, const std::string& data_dir, const std::string& file, const ProgressPng& png,
                 DataCommandStreams io);
// Asks on `in` before replacing the data in use, unless `confirmed`.
int run_restore(FileOps& files, const std::string& data_dir, const std::string& file, bool confirmed,
                DataCommandStreams io);

}  // namespace trevlo

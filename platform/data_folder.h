// Where the app keeps its data on this machine, and holding that folder for
// one copy of the app at a time.
#pragma once

#include <iosfwd>
#include <string>

#include "platform/folder_lock.h"

namespace trevlo {

// $XDG_DATA_HOME/trevlo-squats, else ~/.local/share/trevlo-squats.
std::string default_data_dir();

// Twelve hex digits that tell a data folder (as written) from another: in the
// names of what belongs to one folder's app outside it (the reminders' timer,
// the window's call socket).
std::string data_folder_tag(const std::string& dir);

// Takes the data folder for this run; false, having said so in one line on
// err, when another copy of the app is using it. A lock that cannot be taken
// at all is reported and the run goes on, so the user is never kept out.
bool hold_data_folder(FolderLock& lock, const std::string& dir, std::ostream& err);

}  // namespace trevlo

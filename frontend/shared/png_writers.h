// The pictures the command line writes as PNG, drawn by the desktop's
// renderer and asked for by the headless driver (`shot`) and the data
// commands (`progress FILE`): what each is handed, and how it answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/draw_list.h"

namespace trevlo {

// What the platform shows over the app, for screenshots.
struct Overlays {
    std::vector<std::pair<std::string, std::int64_t>> dialogs;  // prompt, default
    std::vector<std::string> messages;
    bool banner = false;
    bool interstitial = false;
};

// Writes a frame as a PNG; false with a reason when it cannot.
using ShotWriter =
    std::function<bool(const DrawList& frame, const Overlays& overlays, const std::string& path, std::string& error)>;

// The progress picture of a savedata.ini text as PNG bytes; none, with the
// reason in `error`, when it cannot be made.
using ProgressPng = std::function<std::optional<std::string>(std::string_view savedata, std::string& error)>;

}  // namespace trevlo

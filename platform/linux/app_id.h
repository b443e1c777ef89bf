// The app's id on Linux desktops: the name of its desktop entry, icon and
// metainfo, and the class of its window.
#pragma once

namespace trevlo {

inline constexpr const char* linux_app_id = "com.morvane.trevlosquats";

}  // namespace trevlo

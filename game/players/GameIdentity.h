#pragma once

namespace Zest {

// Who the game is on the desktop: its title (window, single-instance lock,
// settings file), the folder name its files live under in the user's data,
// config and cache folders and in share/, and its key in the settings.
inline constexpr const char* kGameTitle = "Meadow Mash";
inline constexpr const char* kGameFolder = "meadowmash";
inline constexpr const char* kGameSettingsKey = "Larkfield\\MeadowMash";

}  // namespace Zest

// Where the saved game lives: shared by the save system and its disk side, which includes
// nothing else of the save system. How long a save may be is saveLimits::MAX_SAVE_BYTES.
#pragma once

namespace saveSystem {

// The save folder: the saved game and the language file, relative to the working folder.
inline constexpr const char* SAVE_FOLDER = "gameData/save";

}  // namespace saveSystem

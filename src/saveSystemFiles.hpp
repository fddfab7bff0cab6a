// Where the saved game lives, and how long a save may be: shared by the save system and its
// disk side, which includes nothing else of the save system.
#pragma once

#include <cstddef>

namespace saveSystem {

// The save folder: the saved game and the language file, relative to the working folder.
inline constexpr const char* SAVE_FOLDER = "gameData/save";
// A save file longer than this is not a save of this game: it is not read into memory.
inline constexpr std::size_t MAX_SAVEFILE_BYTES = 64u << 20;

}  // namespace saveSystem

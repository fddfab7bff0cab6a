// The save folder on disk: writing a file whole or not at all, reading one back, and
// setting aside one that cannot be used. Only the save system includes this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saveSystem::disk {

// A save file name is a plain name inside the save folder: never a path that could lead
// a save elsewhere, and nothing that could read as markup when it is named to the player.
bool is_plain_file_name(std::string_view name);

// The save folder, made when missing (one level, as the game's data folder holds it).
void ensure_save_folder();

// Writes the whole file beside the old one, makes it durable, then puts it in the old
// one's place in one step: whatever stops the game on the way, the folder holds either the
// old save or the new one, never part of one.
bool replace_file(const std::string& path, const std::string& content);

// The whole file, or nothing when it cannot be read (not a file, no permission, too long).
std::optional<std::string> read_file(const std::string& path);

// Moves a save that cannot be read or decoded out of the way, under a name no other file
// has, so the next save does not destroy it. Returns the name it now has, or "" when it
// could not be moved.
std::string set_aside(const std::string& folder, const std::string& name);

}  // namespace saveSystem::disk

// The save folder on disk: writing a file whole or not at all, reading one back, setting
// aside one that cannot be used, and keeping the folder to one game at a time. Only the save
// system and start-up include this.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

namespace saveSystem::disk {

// A save file name is a plain name inside the save folder: never a path that could lead
// a save elsewhere, and nothing that could read as markup when it is named to the player.
bool is_plain_file_name(std::string_view name);

// The save folder, made when missing (one level, as the game's data folder holds it). What
// the system said when there is still no folder at the name.
std::error_code ensure_save_folder();

// Writes the whole file beside the old one, under a temporary name of this write's own,
// makes it durable, then puts it in the old one's place in one step: whatever stops the game
// on the way, the folder holds either the old file or the new one, never part of one. The
// name itself is replaced, never followed: a link or a pipe there gives way to the new file,
// and whatever a link led to stays as it was. Returns what the system said at the step that
// failed, or nothing when the file was written.
std::error_code replace_file(const std::string& path, const std::string& content);

// How reading a file went. Only regular files are read, and nothing waits: a pipe, a folder
// or a device at the name is unreadable at once.
enum class ReadOutcome {
    read,        // `content` holds the whole file
    missing,     // nothing at all at the name
    unreadable,  // something is there but could not be opened or read (permission, not a
                 // regular file, a link to nothing, an I/O error)
    tooLong,     // a regular file longer than the caller reads: not read into memory
};
struct FileRead {
    ReadOutcome outcome = ReadOutcome::missing;
    std::string content;
};
// Reads a file of at most `maxBytes`. Memory for it may run out: std::bad_alloc.
FileRead read_file(const std::string& path, std::size_t maxBytes);

// Moves a save that cannot be used out of the way, as "<name>.damaged", or ".damaged.2",
// ".damaged.3" and so on, the first name nothing has, so that the next save does not destroy
// it. Never replaces a file, however many are set aside already. Returns the name it now has,
// or "" when it could not be moved (it then stays where it was).
std::string set_aside(const std::string& folder, const std::string& name);

// ---------------------------------------------------------------- one game per folder

enum class FolderLock {
    held,         // this game holds the save folder until the process ends
    inUse,        // another running game holds it
    unavailable,  // it cannot be locked (no folder, no lock support): the game goes on without
};
struct FolderLockResult {
    FolderLock lock = FolderLock::unavailable;
    std::string why;  // for `unavailable`: what the system said
};

// Takes the advisory lock on the save folder for the rest of the process. The lock is the
// process's own: taken again on the same folder it is simply still held; taken on another
// folder (a test's working folder changes) the old one is let go first.
FolderLockResult lock_save_folder();

// With the folder locked, a temporary file of `name`'s (see replace_file) can only be the
// leftover of a write cut short (the save's, or the language file's): those are removed.
// Nothing else is touched.
void remove_cut_short_saves(const std::string& name);

}  // namespace saveSystem::disk

#include "saveSystemDisk.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform.hpp"
#include "saveFolder.hpp"

namespace saveSystem::disk {

namespace {

namespace fs = std::filesystem;

// Each write's temporary file is "<name>.tmp-" and six letters or digits of mkstemp's own.
constexpr std::string_view TEMPORARY_INFIX = ".tmp-";
constexpr std::string_view TEMPORARY_LETTERS = "XXXXXX";

bool write_all(int fd, const std::string& content) {
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Closes a descriptor however the function that opened it returns.
class OpenFile {
  public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

std::string folder_of(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool is_temporary_of(std::string_view file, std::string_view name) {
    if (!file.starts_with(name)) return false;
    file.remove_prefix(name.size());
    if (!file.starts_with(TEMPORARY_INFIX)) return false;
    file.remove_prefix(TEMPORARY_INFIX.size());
    if (file.size() != TEMPORARY_LETTERS.size()) return false;
    for (const char c : file) {
        const bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) return false;
    }
    return true;
}

enum class Move { moved, nameTaken, failed };

// Renames `from` to `to` only while nothing is at `to`.
Move move_without_replacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Move::moved;
    if (errno == EEXIST) return Move::nameTaken;
    if (errno != EINVAL && errno != ENOSYS) return Move::failed;
    // A file system that cannot rename without replacing. A second name made by a hard link
    // is refused when taken, as the rename would have been; then the first name goes.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());  // should it stay, the bytes are kept under both names
        return Move::moved;
    }
    if (errno == EEXIST) return Move::nameTaken;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return Move::failed;
    // No hard links either (or a folder at the name). Look, then rename: the folder is this
    // game's alone while it runs, so nothing else can take the name in between.
    struct stat there {};
    if (::lstat(to.c_str(), &there) == 0) return Move::nameTaken;
    if (errno != ENOENT) return Move::failed;
    return ::rename(from.c_str(), to.c_str()) == 0 ? Move::moved : Move::failed;
}

// The save folder this process has locked, if any. Its descriptor stays open, and so the lock
// held, until another folder is locked or the process ends.
struct HeldLock {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

HeldLock& held_lock() {
    static HeldLock lock;
    return lock;
}

void let_go(HeldLock& lock) {
    if (lock.fd >= 0) ::close(lock.fd);
    lock = HeldLock{};
}

std::string system_says(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::error_code ensure_save_folder() {
    std::error_code error;
    fs::create_directory(SAVE_FOLDER, error);
    return error;
}

std::error_code replace_file(const std::string& path, const std::string& content) {
    const auto failed = [] { return std::error_code(errno, std::generic_category()); };
    // Made before the file is put in place: once it is, nothing may fail for want of memory,
    // or a save made would be told as lost.
    const std::string folder = folder_of(path);
    // A name of this write's own: another write, even another game's, never touches it.
    std::string temporary = path;
    temporary.append(TEMPORARY_INFIX).append(TEMPORARY_LETTERS);
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failed();
    std::error_code error;
    if (!write_all(fd, content) || ::fsync(fd) != 0) error = failed();
    if (::close(fd) != 0 && !error) error = failed();
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = failed();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

FileRead read_file(const std::string& path, std::size_t maxBytes) {
    // Without blocking: opening a pipe would otherwise wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A link to nothing opens as nothing, yet it is something the player put at the name.
        struct stat link {};
        if (error == ENOENT && ::lstat(path.c_str(), &link) != 0 && errno == ENOENT)
            return {ReadOutcome::missing, {}};
        return {ReadOutcome::unreadable, {}};
    }
    const OpenFile file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {ReadOutcome::unreadable, {}};
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return {ReadOutcome::tooLong, {}};
    FileRead read{ReadOutcome::read, {}};
    read.content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            return {ReadOutcome::unreadable, {}};
        }
        if (got == 0) return read;
        read.content.append(chunk, static_cast<std::size_t>(got));
        // It grew while being read.
        if (read.content.size() > maxBytes) return {ReadOutcome::tooLong, {}};
    }
}

std::string set_aside(const std::string& folder, const std::string& name) {
    const std::string from = folder + "/" + name;
    for (unsigned long long n = 1;; ++n) {
        std::string keptAs = name + ".damaged";
        if (n > 1) keptAs.append(".").append(std::to_string(n));
        const std::string to = folder + "/" + keptAs;
        switch (move_without_replacing(from, to)) {
            case Move::moved:
                // Said should the game end without asking, memory run out or not.
                platform::remember_set_aside(to);
                return keptAs;
            case Move::nameTaken:
                continue;
            case Move::failed:
                return "";
        }
    }
}

FolderLockResult lock_save_folder() {
    HeldLock& held = held_lock();
    const int fd = ::open(SAVE_FOLDER, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        let_go(held);
        return {FolderLock::unavailable, system_says(error)};
    }
    if (held.fd >= 0 && held.device == info.st_dev && held.inode == info.st_ino) {
        ::close(fd);  // already ours: a second lock of the process would refuse the first
        return {FolderLock::held, {}};
    }
    let_go(held);
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return {FolderLock::inUse, {}};
        return {FolderLock::unavailable, system_says(error)};
    }
    held = HeldLock{fd, info.st_dev, info.st_ino};
    return {FolderLock::held, {}};
}

void remove_cut_short_saves(const std::string& name) {
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(SAVE_FOLDER, error), end; !error && it != end;
         it.increment(error)) {
        if (!is_temporary_of(it->path().filename().string(), name)) continue;
        // Only the files such a save makes; a link or a folder of that name is left alone.
        std::error_code kind;
        if (it->symlink_status(kind).type() == fs::file_type::regular)
            leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers) fs::remove(leftover, error);
}

}  // namespace saveSystem::disk

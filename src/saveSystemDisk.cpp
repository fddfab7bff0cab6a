#include "saveSystemDisk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "saveSystem.hpp"

namespace saveSystem::disk {

namespace {

namespace fs = std::filesystem;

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

void ensure_save_folder() {
    std::error_code ignored;
    fs::create_directory(SAVE_FOLDER, ignored);
}

bool replace_file(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    // A leftover of a save that was cut short, or anything else in the way, goes first.
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = write_all(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(SAVE_FOLDER, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

std::optional<std::string> read_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) <= MAX_SAVEFILE_BYTES) {
        std::string all;
        char chunk[1 << 16];
        bool ok = true;
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0) {
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            if (got == 0) break;
            all.append(chunk, static_cast<std::size_t>(got));
            if (all.size() > MAX_SAVEFILE_BYTES) {
                ok = false;
                break;
            }
        }
        if (ok) content = std::move(all);
    }
    ::close(fd);
    return content;
}

std::string set_aside(const std::string& folder, const std::string& name) {
    std::error_code ec;
    for (int n = 1; n <= 100; ++n) {
        const std::string keptAs = name + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
        const fs::path target = fs::path(folder) / keptAs;
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        fs::rename(fs::path(folder) / name, target, ec);
        return ec ? "" : keptAs;
    }
    return "";
}

}  // namespace saveSystem::disk

// A failing allocator for the played memory tests: preloaded into the release game
// (LD_PRELOAD=libfailing_allocator.so), it makes memory run out at a chosen allocation, the
// same one run after run, where under an address-space limit it runs out wherever the game's
// memory happens to cross the limit. It is never linked into the tests' program, nor built with
// the sanitizers, whose allocator would sit in its place.
//
// The model: memory runs out at the Nth allocation call, counted from 1 (malloc, calloc,
// realloc to a size, reallocarray, memalign, aligned_alloc, posix_memalign, valloc, pvalloc;
// operator new calls malloc). At call N the bytes live at that moment become the ceiling, and
// call N is refused; from then on every allocation that would take the live bytes past the
// ceiling is refused, and what is freed makes room again, as memory handed back does. So once
// memory has run out the game has exactly what it lets go: the reserve it holds back for that
// moment, and whatever unwinding frees. A refusal returns NULL with errno ENOMEM
// (posix_memalign returns ENOMEM) and leaves a block given to realloc as it was. The live bytes
// are counted as glibc's malloc_usable_size gives them; a request is checked against the
// ceiling by the bytes it asks for.
//
// MEMORY_STAYS_SHORT=1: memory stays short once it has run out, as when another process has
// taken it under strict overcommit, or an allocator keeps failing: from call N on every call
// that asks for a block or for more bytes is refused, whatever the game frees (a realloc
// within the block's usable bytes still goes through: it takes nothing). The reserve the game
// hands back then makes no room.
//
// MEMORY_RUNS_OUT_AT=<calls>: where memory runs out. One call ("1200"), and this process runs
// out there; or, with MEMORY_RUNS_OUT_COPIES set, a list of calls and ranges in increasing
// order ("300-450,900,2000-9000/50": 2000, 2050, ... up to 9000).
// MEMORY_RUNS_OUT_COPIES=<folder>: at each listed call the working folder (the game's folder:
// its files, folders and links, copied as they are then) is copied to <folder>/<N>/game and the
// process forked; in the copy, started in that folder, memory runs out at call N, with its
// standard output and error in <folder>/<N>/stdout and stderr; the process itself waits for it,
// writes the status it ended with (its exit status, or 128 + the signal that ended it, as a
// shell gives it) to <folder>/<N>/status, and goes on with nothing refused. So one run of a game
// tries every listed call, each in a game folder of its own, without starting the game again
// for each. A copy shares nothing it could change with the process: every regular file it has
// open is opened again for it (in its own folder when the file is in the game's folder), so
// standard input must be a regular file (a pipe would be read by both). A copy still running
// after 120 seconds is ended by SIGALRM. For a process of one thread, as the headless game is.
// Without MEMORY_RUNS_OUT_AT nothing is refused.
//
// ALLOCATIONS_LOG=<file> appends to that file, one line an event, tab-separated: how many
// allocation calls came before it, what it was, and its fields:
//   <calls> start                    the program's own start-up begins (its static
//                                    initialisers), once the libraries it loads have started
//   <calls> main                     its main begins
//   <calls> open <path>              a file opened (open, openat, fopen and their 64 forms)
//   <calls> rename <from> <to>       a file renamed (rename, renameat, renameat2)
//   <calls> new-handler              std::set_new_handler called (the game calls it as it
//                                    starts and as each save's reading and writing begins)
//   <calls> freed <path>             the block a file was read into let go: the first block
//                                    allocated after a regular file is opened for reading
//                                    (open, openat), before anything else is, as a reader
//                                    that takes room for the whole file at once allocates it
//   <N> runs-out <live bytes>        memory ran out: call N was refused
//   <calls> refused <bytes>          a later call refused, asking for that many bytes more
//   <N> copy-ended <status>          the copy in which memory ran out at call N ended so
//   <calls> exit                     the process is ending (exit, or main returning)
// A failure at call N falls before an event logged with <calls> >= N and after one logged with
// <calls> < N: a counting run (no failure) gives the calls of each phase of a game, such as a
// save written from the new-handler set as its writing begins to the rename of its temporary
// file, or read from the one set as its reading begins to the block its bytes were read into
// let go. A copy logs to <folder>/<N>/allocations.log.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>

extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* block, std::size_t bytes);
void __libc_free(void* block);
void* __libc_memalign(std::size_t alignment, std::size_t bytes);
void* __libc_valloc(std::size_t bytes);
void* __libc_pvalloc(std::size_t bytes);
}

namespace {

// Every piece of state is constant-initialised: the loader and the libraries allocate before
// any constructor of this library has run. Nothing here allocates, so an allocation never
// comes back into this code.
std::atomic<unsigned long long> calls{0};     // allocation calls so far
std::atomic<unsigned long long> nextTry{0};   // the next listed call; 0: none left
std::atomic<bool> ranOut{false};              // from the refused call on
std::atomic<bool> staysShort{false};          // MEMORY_STAYS_SHORT: what is freed makes no room
std::atomic<std::size_t> live{0};             // bytes handed out and not yet freed
std::atomic<std::size_t> ceiling{SIZE_MAX};   // the live bytes when memory ran out
std::atomic<int> logFd{-1};
std::atomic<bool> forking{false};             // calls now are the fork's, not the game's
enum : int { unread, reading, read };
std::atomic<int> settings{unread};

constexpr std::size_t PATH_BYTES = 4096;
constexpr unsigned COPY_SECONDS = 120;

// The settings, as read from the environment.
char calledAt[1 << 16];        // MEMORY_RUNS_OUT_AT, where the list is read from next
std::size_t listAt = 0;        // the place in calledAt of the next item
unsigned long long rangeLast = 0, rangeStep = 1;  // the range being walked
char copiesFolder[PATH_BYTES];  // MEMORY_RUNS_OUT_COPIES; empty: this process runs out
char gameFolder[PATH_BYTES];    // the working folder when the settings were read

// Ends the process at once, saying why on standard error: a setting that cannot be followed
// must not leave a sweep testing nothing.
[[noreturn]] void refuse_setting(const char* why) {
    const char head[] = "failing allocator: ";
    (void)!::write(2, head, sizeof head - 1);
    (void)!::write(2, why, std::strlen(why));
    (void)!::write(2, "\n", 1);
    ::_exit(125);
}

// ---------------------------------------------------------------- texts without allocating

// A number in decimal, written at the end of `digits`; where it starts.
const char* decimal(unsigned long long number, char (&digits)[24]) {
    char* start = digits + sizeof digits;
    *--start = '\0';
    do {
        *--start = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    return start;
}

// `parts` joined into `path`, which holds PATH_BYTES; false when they do not fit.
bool joined(char (&path)[PATH_BYTES], std::initializer_list<const char*> parts) {
    std::size_t length = 0;
    for (const char* part : parts) {
        const std::size_t more = std::strlen(part);
        if (length + more >= PATH_BYTES) return false;
        std::memcpy(path + length, part, more);
        length += more;
    }
    path[length] = '\0';
    return true;
}

// Reads a whole number at `text`, moving past it; false when none is there.
bool whole_number(const char*& text, unsigned long long& number) {
    if (*text < '0' || *text > '9') return false;
    number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (number > (ULLONG_MAX - 9) / 10) return false;
        number = number * 10 + static_cast<unsigned long long>(*text - '0');
    }
    return true;
}

// ---------------------------------------------------------------- the log

// Writes one line of the log: the count, the event and up to two more fields.
void log_event(unsigned long long count, const char* event, const char* first = nullptr,
               const char* second = nullptr) {
    const int fd = logFd.load();
    if (fd < 0) return;
    char digits[24];
    const char* const number = decimal(count, digits);
    char tab[] = "\t";
    char newline[] = "\n";
    iovec parts[8];  // the count, the event, two fields with their tabs, the end of the line
    int n = 0;
    const auto add = [&](const char* text, std::size_t length) {
        if (n == static_cast<int>(std::size(parts))) return;
        parts[n].iov_base = const_cast<char*>(text);
        parts[n].iov_len = length;
        ++n;
    };
    add(number, std::strlen(number));
    add(tab, 1);
    add(event, std::strlen(event));
    for (const char* field : {first, second}) {
        if (field == nullptr) continue;
        add(tab, 1);
        add(field, std::strlen(field));
    }
    add(newline, 1);
    (void)!::writev(fd, parts, n);
}

// Opens a file as open(2) does, seen by nothing: this library's own files are not the game's.
int open_quietly(int folder, const char* path, int flags, mode_t mode = 0) {
    // Every argument as the long the system call takes.
    return static_cast<int>(::syscall(SYS_openat, long{folder}, path, long{flags}, long{mode}));
}

int open_for_appending(const char* path) {
    return open_quietly(AT_FDCWD, path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// ---------------------------------------------------------------- blocks files are read into

// The file opened last, while the next allocation call may be the block it is read into.
char openedPath[PATH_BYTES];
std::atomic<bool> awaitingBlock{false};    // a regular file opened for reading, no call since
std::atomic<bool> blockIsTheFiles{false};  // the call in hand is the first after such an open

// The latest blocks files were read into, each with its file's path, until freed.
struct Watched {
    std::atomic<void*> block{nullptr};
    char path[PATH_BYTES];
};
constexpr unsigned WATCHED = 8;  // an older block is forgotten
Watched watched[WATCHED];
std::atomic<unsigned> nextWatched{0};
std::atomic<unsigned> watching{0};  // how many blocks are watched now

// Notes a file opened: a regular file opened for reading only awaits its block.
void note_opened(int fd, const char* path, int flags) {
    awaitingBlock.store(false);
    if (fd < 0 || (flags & O_ACCMODE) != O_RDONLY) return;
    const int saved = errno;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    errno = saved;
    if (regular && joined(openedPath, {path})) awaitingBlock.store(true);
}

void watch(void* block) {
    Watched& slot = watched[nextWatched.fetch_add(1) % WATCHED];
    if (slot.block.exchange(nullptr) != nullptr) watching.fetch_sub(1);
    std::strcpy(slot.path, openedPath);
    slot.block.store(block);
    watching.fetch_add(1);
}

// A block moved by realloc to `to`, or freed (`to` null): a watched one is followed, or its
// freeing logged.
void block_moves(void* from, void* to) {
    if (watching.load() == 0) return;
    for (Watched& slot : watched) {
        if (slot.block.load() != from) continue;
        if (to != nullptr) {
            slot.block.store(to);
            return;
        }
        slot.block.store(nullptr);
        watching.fetch_sub(1);
        log_event(calls.load(), "freed", slot.path);
        return;
    }
}

// ---------------------------------------------------------------- the calls listed

// Moves to the next listed call after `done`; false when the list is not well made.
bool advance(unsigned long long done) {
    if (done != 0 && done < rangeLast && rangeLast - done >= rangeStep) {
        nextTry.store(done + rangeStep);
        return true;
    }
    const char* at = calledAt + listAt;
    if (*at == '\0') {
        nextTry.store(0);
        return true;
    }
    if (done != 0 && *at++ != ',') return false;
    unsigned long long first = 0;
    if (!whole_number(at, first) || first <= done) return false;
    rangeLast = first;
    rangeStep = 1;
    if (*at == '-') {
        ++at;
        if (!whole_number(at, rangeLast) || rangeLast < first) return false;
        if (*at == '/') {
            ++at;
            if (!whole_number(at, rangeStep) || rangeStep == 0) return false;
        }
    }
    listAt = static_cast<std::size_t>(at - calledAt);
    nextTry.store(first);
    return true;
}

// Reads the settings from the environment, once: at the first allocation or file opened.
void read_settings() {
    if (settings.load(std::memory_order_acquire) == read) return;
    int expected = unread;
    if (!settings.compare_exchange_strong(expected, reading)) return;
    if (const char* path = ::getenv("ALLOCATIONS_LOG"); path != nullptr && *path != '\0') {
        const int fd = open_for_appending(path);
        if (fd < 0) refuse_setting("ALLOCATIONS_LOG cannot be opened");
        logFd.store(fd);
    }
    if (const char* folder = ::getenv("MEMORY_RUNS_OUT_COPIES"); folder != nullptr) {
        if (*folder == '\0' || !joined(copiesFolder, {folder}))
            refuse_setting("MEMORY_RUNS_OUT_COPIES is not a folder's path");
        if (::getcwd(gameFolder, sizeof gameFolder) == nullptr)
            refuse_setting("the working folder cannot be named");
    }
    if (const char* stays = ::getenv("MEMORY_STAYS_SHORT"); stays != nullptr && *stays != '\0') {
        if (std::strcmp(stays, "1") != 0) refuse_setting("MEMORY_STAYS_SHORT is not 1");
        staysShort.store(true);
    }
    if (const char* at = ::getenv("MEMORY_RUNS_OUT_AT"); at != nullptr) {
        if (std::strlen(at) >= sizeof calledAt) refuse_setting("MEMORY_RUNS_OUT_AT is too long");
        std::strcpy(calledAt, at);
        if (!advance(0) || nextTry.load() == 0)
            refuse_setting("MEMORY_RUNS_OUT_AT is not a list of allocation calls in increasing order");
        if (nextTry.load() <= calls.load())
            refuse_setting("MEMORY_RUNS_OUT_AT names a call made before it could be read");
        if (copiesFolder[0] == '\0' && std::strchr(calledAt, ',') != nullptr)
            refuse_setting("MEMORY_RUNS_OUT_AT names more than one call without MEMORY_RUNS_OUT_COPIES");
        if (copiesFolder[0] == '\0' && std::strchr(calledAt, '-') != nullptr)
            refuse_setting("MEMORY_RUNS_OUT_AT names more than one call without MEMORY_RUNS_OUT_COPIES");
    }
    settings.store(read, std::memory_order_release);
}

// ---------------------------------------------------------------- copies of the game

// Copies the regular file `from` (open for reading) into a new file `to` in `folder`.
bool copy_file(int from, int folder, const char* to, mode_t mode) {
    const int out = open_quietly(folder, to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (out < 0) return false;
    bool whole = true;
    for (;;) {
        const ssize_t moved = ::copy_file_range(from, nullptr, out, nullptr, 1 << 30, 0);
        if (moved > 0) continue;
        if (moved == 0) break;
        // A file system that cannot: what is left is read and written.
        char chunk[1 << 14];
        for (;;) {
            const ssize_t got = ::read(from, chunk, sizeof chunk);
            if (got == 0) break;
            if (got < 0 || ::write(out, chunk, static_cast<std::size_t>(got)) != got) {
                whole = false;
                break;
            }
        }
        break;
    }
    return ::close(out) == 0 && whole;
}

// The folder the copies are made in, left out of them should it be in the game's folder.
struct stat copiesFolderInfo {};

// Copies what the folder `from` holds into the folder `to`, both open: folders, regular files
// and links, nothing else. False when anything could not be copied.
bool copy_folder(int from, int to) {
    const int listed = open_quietly(from, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return false;
    bool whole = true;
    alignas(8) char entries[1 << 13];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, long{listed}, entries, long{sizeof entries});
        if (got <= 0) {
            whole = whole && got == 0;
            break;
        }
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            struct stat info {};
            if (::fstatat(from, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
                whole = false;
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                if (info.st_dev == copiesFolderInfo.st_dev && info.st_ino == copiesFolderInfo.st_ino)
                    continue;
                const int inner = open_quietly(from, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                bool made = inner >= 0 && ::mkdirat(to, name, info.st_mode & 07777) == 0;
                const int copy =
                    made ? open_quietly(to, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
                made = copy >= 0 && copy_folder(inner, copy);
                if (inner >= 0) ::close(inner);
                if (copy >= 0) ::close(copy);
                whole = whole && made;
            } else if (S_ISREG(info.st_mode)) {
                const int file = open_quietly(from, name, O_RDONLY | O_CLOEXEC);
                whole = whole && file >= 0 && copy_file(file, to, name, info.st_mode);
                if (file >= 0) ::close(file);
            } else if (S_ISLNK(info.st_mode)) {
                char target[PATH_BYTES];
                const ssize_t length = ::readlinkat(from, name, target, sizeof target - 1);
                if (length < 0) {
                    whole = false;
                    continue;
                }
                target[length] = '\0';
                whole = whole && ::symlinkat(target, to, name) == 0;
            }
        }
    }
    ::close(listed);
    return whole;
}

// In the copy, each regular file the process has open is opened again at the same place, so
// that nothing the copy reads or writes moves the process's own: a file of the game's folder
// is opened in the copy's folder, where the copy of it is; any other (standard input) is
// opened again as it is. The descriptor `keep` (the copy's own log) is left alone.
bool open_again_for_the_copy(const char* copyFolder, int keep) {
    const int listed = open_quietly(AT_FDCWD, "/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return false;
    bool whole = true;
    alignas(8) char entries[1 << 13];
    const std::size_t gameLength = std::strlen(gameFolder);
    for (;;) {
        const long got = ::syscall(SYS_getdents64, long{listed}, entries, long{sizeof entries});
        if (got <= 0) break;
        for (long at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] < '0' || name[0] > '9') continue;
            unsigned long long number = 0;
            if (!whole_number(name, number)) continue;
            const int fd = static_cast<int>(number);
            struct stat info {};
            if (fd == listed || fd == keep || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            char link[PATH_BYTES], path[PATH_BYTES], target[PATH_BYTES];
            char digits[24];
            if (!joined(link, {"/proc/self/fd/", decimal(number, digits)})) continue;
            const ssize_t length = ::readlink(link, target, sizeof target - 1);
            if (length < 0) {
                whole = false;
                continue;
            }
            target[length] = '\0';
            const bool inTheGame = std::strncmp(target, gameFolder, gameLength) == 0 &&
                                   target[gameLength] == '/';
            if (!joined(path, {inTheGame ? copyFolder : link, inTheGame ? target + gameLength : ""})) {
                whole = false;
                continue;
            }
            const int status = ::fcntl(fd, F_GETFL);
            const int closeOnExec = ::fcntl(fd, F_GETFD) & FD_CLOEXEC;
            const off_t place = ::lseek(fd, 0, SEEK_CUR);
            const int again =
                open_quietly(AT_FDCWD, path, status & (O_ACCMODE | O_APPEND | O_NONBLOCK));
            if (again < 0 || (place >= 0 && ::lseek(again, place, SEEK_SET) != place) ||
                ::dup3(again, fd, closeOnExec ? O_CLOEXEC : 0) < 0) {
                whole = false;
            }
            if (again >= 0) ::close(again);
        }
    }
    ::close(listed);
    return whole;
}

// Points descriptor `fd` at a new file `name` in `folder`.
bool redirect(int fd, const char* folder, const char* name) {
    char path[PATH_BYTES];
    if (!joined(path, {folder, "/", name})) return false;
    const int file = open_quietly(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    const bool done = ::dup2(file, fd) == fd;
    ::close(file);
    return done;
}

// The status a shell gives a process that ended so.
int shell_status(int waited) {
    if (WIFEXITED(waited)) return WEXITSTATUS(waited);
    if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
    return 255;
}

// Writes `text` and a line's end to the file `name` in `folder`.
void write_note(const char* folder, const char* name, const char* text) {
    char path[PATH_BYTES];
    if (!joined(path, {folder, "/", name})) return;
    const int file = open_quietly(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return;
    (void)!::write(file, text, std::strlen(text));
    (void)!::write(file, "\n", 1);
    ::close(file);
}

// Tries call `call` in a copy of the game: true in the copy, where memory runs out now; false
// in the process, once the copy has ended.
bool in_a_copy(unsigned long long call) {
    char folder[PATH_BYTES], game[PATH_BYTES], digits[24];
    const char* const number = decimal(call, digits);
    if (!joined(folder, {copiesFolder, "/", number}) || !joined(game, {folder, "/game"}))
        refuse_setting("MEMORY_RUNS_OUT_COPIES is too long a path");
    ::mkdir(copiesFolder, 0755);
    if (::stat(copiesFolder, &copiesFolderInfo) != 0 || ::mkdir(folder, 0755) != 0 ||
        ::mkdir(game, 0755) != 0)
        refuse_setting("a folder for a copy cannot be made in MEMORY_RUNS_OUT_COPIES");
    const int from = open_quietly(AT_FDCWD, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int to = open_quietly(AT_FDCWD, game, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool copied = from >= 0 && to >= 0 && copy_folder(from, to);
    if (from >= 0) ::close(from);
    if (to >= 0) ::close(to);
    if (!copied) refuse_setting("the game's folder cannot be copied");
    // What the libraries do at a fork (their handlers may allocate) is no call of the game's.
    forking.store(true);
    const pid_t copy = ::fork();
    forking.store(false);
    if (copy < 0) refuse_setting("the game cannot be forked");
    if (copy == 0) {
        const int oldLog = logFd.exchange(-1);
        char logPath[PATH_BYTES];
        const int log = joined(logPath, {folder, "/allocations.log"})
                            ? open_for_appending(logPath) : -1;
        if (oldLog >= 0) ::close(oldLog);
        if (::chdir(game) != 0 || !open_again_for_the_copy(game, log) ||
            !redirect(1, folder, "stdout") || !redirect(2, folder, "stderr"))
            refuse_setting("a copy of the game cannot be set up");
        logFd.store(log);
        nextTry.store(0);
        ::alarm(COPY_SECONDS);
        return true;
    }
    int waited = 0;
    while (::waitpid(copy, &waited, 0) < 0) {
        if (errno != EINTR) refuse_setting("a copy of the game cannot be waited for");
    }
    const char* const status = decimal(static_cast<unsigned>(shell_status(waited)), digits);
    write_note(folder, "status", status);
    log_event(call, "copy-ended", status);
    return false;
}

// ---------------------------------------------------------------- counting

std::size_t usable(void* block) {
    return block == nullptr ? 0 : ::malloc_usable_size(block);
}

// Takes `bytes` more into the live bytes, unless memory has run out and they would go past the
// ceiling, or it stays short and the call asks for memory (`asks`: a block, or more bytes).
// False: refused, with errno ENOMEM.
bool within_ceiling(std::size_t bytes, bool asks) {
    // glibc refuses these itself.
    if (bytes > static_cast<std::size_t>(PTRDIFF_MAX)) {
        errno = ENOMEM;
        return false;
    }
    std::size_t now = live.load();
    do {
        if (ranOut.load()) {
            const std::size_t top = ceiling.load();
            if ((staysShort.load() && asks) || now > top || bytes > top - now) {
                char digits[24];
                log_event(calls.load(), "refused", decimal(bytes, digits));
                errno = ENOMEM;
                return false;
            }
        }
    } while (!live.compare_exchange_weak(now, now + bytes));
    return true;
}

// Counts an allocation call asking for `bytes` more and takes them into the live bytes, unless
// memory runs out at this call or they would go past the ceiling (within_ceiling). False:
// refused, with errno ENOMEM.
bool take(std::size_t bytes, bool asks = true) {
    read_settings();
    if (forking.load()) return within_ceiling(bytes, asks);
    const unsigned long long call = calls.fetch_add(1) + 1;
    const bool afterAnOpen = awaitingBlock.exchange(false);
    blockIsTheFiles.store(false);
    if (call == nextTry.load()) {
        const int saved = errno;
        const bool runsOutHere = copiesFolder[0] == '\0' || in_a_copy(call);
        if (!runsOutHere && !advance(call)) refuse_setting("MEMORY_RUNS_OUT_AT is not well made");
        errno = saved;
        if (runsOutHere) {
            const std::size_t now = live.load();
            ceiling.store(now);
            ranOut.store(true);
            nextTry.store(0);
            char digits[24];
            log_event(call, "runs-out", decimal(now, digits));
            errno = ENOMEM;
            return false;
        }
    }
    if (!within_ceiling(bytes, asks)) return false;
    blockIsTheFiles.store(afterAnOpen);
    return true;
}

// Settles the live bytes once glibc has answered a request taken for `asked` bytes: the block's
// usable bytes replace them, or, refused after all, nothing does.
void* settle(void* block, std::size_t asked) {
    live.fetch_add(usable(block));
    live.fetch_sub(asked);
    if (blockIsTheFiles.exchange(false) && block != nullptr) watch(block);
    return block;
}

void* aligned(std::size_t alignment, std::size_t bytes) {
    if (!take(bytes)) return nullptr;
    return settle(__libc_memalign(alignment, bytes), bytes);
}

// ---------------------------------------------------------------- files and the start

// The real function behind an interposed one that is not a plain system call.
template <typename Function>
Function next(std::atomic<Function>& found, const char* name) {
    Function function = found.load();
    if (function == nullptr) {
        function = reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
        found.store(function);
    }
    return function;
}

using Fopen = FILE* (*)(const char*, const char*);
std::atomic<Fopen> realFopen{nullptr};
std::atomic<Fopen> realFopen64{nullptr};

FILE* opened_stream(std::atomic<Fopen>& real, const char* name, const char* path,
                    const char* mode) {
    read_settings();
    log_event(calls.load(), "open", path);
    awaitingBlock.store(false);
    const Fopen function = next(real, name);
    if (function == nullptr) {
        errno = ENOSYS;
        return nullptr;
    }
    return function(path, mode);
}

int opened(int folder, const char* path, int flags, mode_t mode) {
    read_settings();
    log_event(calls.load(), "open", path);
    const int fd = open_quietly(folder, path, flags, mode);
    note_opened(fd, path, flags);
    return fd;
}

// The mode an open call passes after its flags, when they ask for one.
mode_t mode_after(int flags, va_list rest) {
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? va_arg(rest, mode_t) : 0;
}

int renamed(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    read_settings();
    log_event(calls.load(), "rename", from, to);
    return static_cast<int>(
        ::syscall(SYS_renameat2, long{fromFolder}, from, long{toFolder}, to, long{flags}));
}

using Main = int (*)(int, char**, char**);
using StartMain = int (*)(Main, int, char**, void (*)(), void (*)(), void (*)(), void*);
std::atomic<StartMain> realStartMain{nullptr};
Main programMain = nullptr;

int logged_main(int count, char** arguments, char** environment) {
    log_event(calls.load(), "main");
    return programMain(count, arguments, environment);
}

__attribute__((destructor)) void log_exit() {
    log_event(calls.load(), "exit");
}

}  // namespace

extern "C" {

void* malloc(std::size_t bytes) {
    if (!take(bytes)) return nullptr;
    return settle(__libc_malloc(bytes), bytes);
}

void* calloc(std::size_t count, std::size_t bytes) {
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, bytes, &total)) total = SIZE_MAX;
    if (!take(total)) return nullptr;
    return settle(__libc_calloc(count, bytes), total);
}

void free(void* block) {
    if (block == nullptr) return;
    block_moves(block, nullptr);
    live.fetch_sub(usable(block));
    __libc_free(block);
}

void* realloc(void* block, std::size_t bytes) {
    if (block == nullptr) return malloc(bytes);
    const std::size_t old = usable(block);
    if (bytes == 0) {
        // glibc frees the block and returns NULL: no allocation.
        block_moves(block, nullptr);
        live.fetch_sub(old);
        return __libc_realloc(block, 0);
    }
    const std::size_t more = bytes > old ? bytes - old : 0;
    if (!take(more, more > 0)) return nullptr;
    void* const moved = __libc_realloc(block, bytes);
    if (moved == nullptr) return settle(nullptr, more);  // the block stays, and stays counted
    block_moves(block, moved);
    live.fetch_add(usable(moved));
    live.fetch_sub(old + more);
    if (blockIsTheFiles.exchange(false)) watch(moved);
    return moved;
}

void* reallocarray(void* block, std::size_t count, std::size_t bytes) {
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, bytes, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(block, total);
}

void* memalign(std::size_t alignment, std::size_t bytes) {
    return aligned(alignment, bytes);
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes) {
    return aligned(alignment, bytes);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t bytes) {
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    const int saved = errno;
    void* const block = aligned(alignment, bytes);
    errno = saved;
    if (block == nullptr) return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(std::size_t bytes) {
    if (!take(bytes)) return nullptr;
    return settle(__libc_valloc(bytes), bytes);
}

void* pvalloc(std::size_t bytes) {
    if (!take(bytes)) return nullptr;
    return settle(__libc_pvalloc(bytes), bytes);
}

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = mode_after(flags, rest);
    va_end(rest);
    return opened(AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = mode_after(flags, rest);
    va_end(rest);
    return opened(folder, path, flags, mode);
}

// The same functions here, where every file offset is 64 bits wide.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat64(int folder, const char* path, int flags, ...) __attribute__((alias("openat")));

FILE* fopen(const char* path, const char* mode) {
    return opened_stream(realFopen, "fopen", path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    return opened_stream(realFopen64, "fopen64", path, mode);
}

int rename(const char* from, const char* to) {
    return renamed(AT_FDCWD, from, AT_FDCWD, to, 0);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    return renamed(fromFolder, from, toFolder, to, 0);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return renamed(fromFolder, from, toFolder, to, flags);
}

// The program's start: its static initialisers, then its main, each marked in the log.
int __libc_start_main(Main main, int count, char** arguments, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void* stackEnd) {
    read_settings();
    log_event(calls.load(), "start");
    const StartMain real = next(realStartMain, "__libc_start_main");
    if (real == nullptr) refuse_setting("the program's start cannot be found");
    programMain = main;
    return real(logged_main, count, arguments, init, fini, rtldFini, stackEnd);
}

}  // extern "C"

namespace {
using SetNewHandler = std::new_handler (*)(std::new_handler) noexcept;
std::atomic<SetNewHandler> realSetNewHandler{nullptr};
}  // namespace

// Setting the new-handler, logged: the game sets it as it starts and as each save's reading and
// writing begins.
std::new_handler std::set_new_handler(std::new_handler handler) noexcept {
    // Named from the global namespace: this body is looked up in std's first.
    ::read_settings();
    ::log_event(::calls.load(), "new-handler");
    const SetNewHandler real = ::next(::realSetNewHandler, "_ZSt15set_new_handlerPFvvE");
    if (real == nullptr) ::refuse_setting("std::set_new_handler cannot be found");
    return real(handler);
}

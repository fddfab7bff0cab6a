/*
 * Test helpers for the game, most of them scoped objects that change one piece of process-wide
 * state in their constructor and put it back in their destructor: the exit handler, the working
 * directory, the effective user, standard input and the installed terminal. PlayedWindow drives
 * played tests: it installs a terminal whose observer, Keys, answers each read the game starts
 * with the next queued entry of key events, fed to a headless backend or to the SDL event queue.
 * World builds seeded maps and a player the way the game does, for tests to act on. The remaining
 * helpers read and write files, hand scripted numbers to the game, compare what the terminal
 * shows, and stand in for a second game or a stuck pipe.
 */
#include "support/gameTestSupport.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string>
#include <system_error>

#include "cellterm/cellterm.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "cellterm/utf8.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"

namespace testSupport {

namespace fs = std::filesystem;

// The installed handler turns any exit the game asks for into an ExitCalled exception carrying the
// status, so a test can catch it and the process goes on; the handler that was in place is kept to
// put back.
ExitTrap::ExitTrap()
    : previous_(platform::set_exit_handler([](int status) { throw ExitCalled{status}; })) {}

ExitTrap::~ExitTrap() {
    // Putting back what was there before lets traps nest, as long as they end in reverse order.
    platform::set_exit_handler(std::move(previous_));
}

TempGameDir::TempGameDir() : previous_(fs::current_path()) {
    // mkdtemp rewrites the trailing XXXXXX in place to name a new folder, which is why it gets the
    // string's writable data.
    std::string pattern = (fs::temp_directory_path() / "marevanta-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    path_ = pattern;
    // Only fonts and graphics are linked from the source tree, so other files the game writes
    // under gameData land in the temporary folder.
    const fs::path source = fs::path(MAREVANTA_SOURCE_DIR) / "gameData";
    fs::create_directories(path_ / "gameData");
    fs::create_directory_symlink(source / "fonts", path_ / "gameData" / "fonts");
    fs::create_directory_symlink(source / "graphics", path_ / "gameData" / "graphics");
    // The working directory changes last, after every step that can throw, so a constructor that
    // fails leaves the process where it was.
    fs::current_path(path_);
    // A game of its own: what another test's game set aside is no concern of this one's.
    platform::remember_set_aside("");
}

TempGameDir::~TempGameDir() {
    // Every step uses the error_code overloads, so the destructor never throws; a step that fails
    // just leaves things behind.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // Put permissions back where a test took them, so the folder can go.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // Links are passed over because fs::permissions follows them and would change folders in
        // the source tree.
        if (!it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    // The walk does not visit the starting folder itself, so the root gets its rights back here.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

// A file that cannot be opened gives nullopt, which keeps a missing file apart from an empty one.
std::optional<std::string> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_bytes(const fs::path& path, std::string_view bytes) {
    // A bare file name has no parent and is written in the current folder; an existing file is cut
    // to the new bytes.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorted names let a test compare a folder with an exact list whatever order the directory gives;
// a folder that cannot be read throws.
std::vector<std::string> folder_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

OrdinaryUser::OrdinaryUser(const TempGameDir& dir) {
    // Only a root process switches; for anyone else the constructor returns at once, leaving every
    // flag as declared.
    if (::geteuid() != 0) return;
    // Read and enter rights for others let the switched-to user reach the files inside the game
    // folder.
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    // The font and the pictures are links into the source tree, which may sit in a folder
    // only its owner can enter (a clone under a private temporary folder): copies instead.
    for (const char* folder : {"fonts", "graphics"}) {
        const fs::path link = dir.path() / "gameData" / folder;
        if (!fs::is_symlink(link)) continue;
        const fs::path source = fs::read_symlink(link);
        fs::remove(link);
        // The link is removed first, since copy will not replace it, and recursive brings the
        // folder's contents along.
        fs::copy(source, link, fs::copy_options::recursive);
    }
    constexpr uid_t NOBODY = 65534;
    // The group goes first: once the effective user is no longer root, setegid is no longer
    // allowed. Each flag records a step that took, so the destructor undoes just those.
    regrouped_ = ::setegid(NOBODY) == 0;
    switched_ = regrouped_ && ::seteuid(NOBODY) == 0;
    ok_ = switched_;
}

OrdinaryUser::~OrdinaryUser() {
    // Reverse order: the user becomes root again before the group, which only root may set. A
    // failure aborts instead of leaving later tests under the wrong identity.
    if (switched_ && ::seteuid(0) != 0) std::abort();
    if (regrouped_ && ::setegid(0) != 0) std::abort();
}

// Each draw is counted and answered with one end of the range chosen by bound_: uniform_int(1, 6)
// gives 6 under Bound::high, 1 under Bound::low; a range with high <= low gives low.
int BoundRandom::uniform_int(int low, int high) {
    ++draws_;
    if (high <= low) return low;
    return bound_ == Bound::low ? low : high;
}

// Queued answers go out in order, clamped into the range: with {9} queued, uniform_int(1, 6) gives
// 6. An empty queue, or high <= low, gives low without using an answer.
int QueuedRandom::uniform_int(int low, int high) {
    ++draws_;
    if (answers_.empty() || high <= low) return low;
    const int answer = answers_.front();
    answers_.pop_front();
    return std::clamp(answer, low, high);
}

// The font path is absolute under the source tree, so these settings work from any working
// directory, including a TempGameDir.
terminalManager::TerminalSettings settings_in(const std::string& lang) {
    terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    settings.font = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
    settings.lang = lang;
    return settings;
}

// Gathers capture group 1 of every match, line by line, so a pattern spanning lines finds nothing.
// No match at all throws, so a pattern that stopped matching fails loudly instead of comparing two
// empty lists.
std::vector<std::string> declared_in(const std::string& path, const std::string& pattern) {
    const std::string file = MAREVANTA_SOURCE_DIR "/src/" + path;
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    const std::regex declaration(pattern);
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        for (std::sregex_iterator match(line.begin(), line.end(), declaration), end;
             match != end; ++match)
            names.push_back((*match)[1]);
    }
    if (names.empty()) throw std::runtime_error("nothing declared in " + file + " matches " + pattern);
    return names;
}

// Reports each name found in one list but not the other, both ways, as non-fatal failures so every
// mismatch shows in one run; order and duplicates play no part.
void expect_same_names(const std::vector<std::string>& declared, const std::string& declaredWhere,
                       const std::vector<std::string>& tested, const std::string& testedWhere) {
    const auto holds = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const std::string& name : declared) {
        if (!holds(tested, name))
            ADD_FAILURE() << name << " is declared in " << declaredWhere << " but missing from "
                          << testedWhere;
    }
    for (const std::string& name : tested) {
        if (!holds(declared, name))
            ADD_FAILURE() << name << " stands in " << testedWhere << " but is not declared in "
                          << declaredWhere;
    }
}

terminalManager::TerminalSettings roomy_settings_in(const std::string& lang) {
    terminalManager::TerminalSettings settings = settings_in(lang);
    settings.windowWidth = "3000";
    settings.textBufferSize = 500;
    return settings;
}

void small_text_window(terminalManager::TerminalSettings& settings) {
    settings.delay = 0;
    settings.turnDelay = 0;
    // The width, kept as a string, is read before the indent is zeroed: width "80" with indent 2
    // becomes "78" with indent 0, so the text area keeps its size.
    settings.windowWidth = std::to_string(std::stoi(settings.windowWidth) - settings.indentLeft);
    settings.indentLeft = 0;
    settings.textBufferSize = 4;
    // Relies on the buffer size just set: with textStartingLine 10 the height becomes "16".
    settings.windowHeight = std::to_string(settings.textStartingLine + settings.textBufferSize + 2);
}

// The original standard input is copied first so the destructor can put it back.
StdinScript::StdinScript(const std::string& input) : kept_(::dup(STDIN_FILENO)) {
    // A file, not a pipe: a script of any length is all there at once, then its end.
    std::FILE* file = std::tmpfile();
    // The script is written, flushed and rewound before it replaces standard input, so reading
    // starts at its first byte; any step that fails throws.
    if (kept_ < 0 || file == nullptr ||
        std::fwrite(input.data(), 1, input.size(), file) != input.size() ||
        std::fflush(file) != 0 || ::lseek(::fileno(file), 0, SEEK_SET) != 0 ||
        ::dup2(::fileno(file), STDIN_FILENO) != STDIN_FILENO)
        throw std::runtime_error("cannot put a script on standard input");
    // Standard input now holds its own descriptor to the file, so closing the stream does not end
    // the script.
    std::fclose(file);
}

StdinScript::~StdinScript() {
    ::dup2(kept_, STDIN_FILENO);
    ::close(kept_);
}

// One Text event per code point, each with that code point's UTF-8 bytes: "né" gives "n" and then
// the two bytes of "é".
std::vector<cellterm::InputEvent> keys_typing(std::string_view utf8) {
    std::vector<cellterm::InputEvent> keys;
    for (char32_t c : cellterm::utf8::decode(utf8)) {
        std::string key;
        cellterm::utf8::append(key, c);
        keys.push_back({cellterm::InputEvent::Kind::Text, key});
    }
    return keys;
}

// Queues the SDL event a real key or the close button would give; false when SDL does not take it.
// Text is cut to fit SDL's fixed text field.
bool push_to_window(const cellterm::InputEvent& key) {
    using Kind = cellterm::InputEvent::Kind;
    SDL_Event event{};
    const auto key_down = [&](SDL_Keycode sym) {
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = sym;
    };
    switch (key.kind) {
        case Kind::Text:
            event.type = SDL_TEXTINPUT;
            SDL_strlcpy(event.text.text, key.text.c_str(), sizeof event.text.text);
            break;
        case Kind::Enter:
            key_down(SDLK_RETURN);
            break;
        case Kind::Backspace:
            key_down(SDLK_BACKSPACE);
            break;
        case Kind::Escape:
            key_down(SDLK_ESCAPE);
            break;
        case Kind::CloseRequest:
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
    }
    return SDL_PushEvent(&event) == 1;
}

// Observer told by the terminal each time a read begins; each Entry holds keys pressed when its
// read starts and keys typed ahead after them.
struct PlayedWindow::Keys : cellterm::Observer {
    using Event = cellterm::InputEvent;
    struct Entry {
        std::vector<Event> atRead;
        std::vector<Event> ahead;
    };

    Kind kind;
    // Not owned: the terminal owns the backend once it is built.
    cellterm::testing::HeadlessBackend* script = nullptr;  // for Kind::headless
    std::deque<Entry> entries;
    // Counts every read start, the one that finds nothing lined up included.
    int reads = 0;

    static void add_line(std::vector<Event>& keys, std::string_view utf8) {
        const std::vector<Event> typed = keys_typing(utf8);
        keys.insert(keys.end(), typed.begin(), typed.end());
        keys.push_back({Event::Kind::Enter, {}});
    }

    void on_read_start(int, int, std::string_view, int) override {
        ++reads;
        // A read with nothing left throws ScriptExhausted instead of waiting for keys that will
        // never come.
        if (entries.empty())
            throw cellterm::testing::ScriptExhausted("a read came with nothing lined up for it");
        // Each entry serves exactly one read, in order, its atRead keys before its ahead keys.
        const Entry entry = std::move(entries.front());
        entries.pop_front();
        for (const Event& key : entry.atRead) press(key, false);
        for (const Event& key : entry.ahead) press(key, true);
    }

    void press(const Event& key, bool ahead) {
        // Only the headless backend keeps the ahead mark; in a window both kinds just join the SDL
        // queue in order.
        if (kind == Kind::headless) {
            if (ahead)
                script->push_ahead(key);
            else
                script->push(key);
            return;
        }
        if (!push_to_window(key)) throw std::runtime_error(SDL_GetError());
    }
};

// keys_ is shared with the terminal, which keeps it as its observer.
PlayedWindow::PlayedWindow(Kind kind, const terminalManager::TerminalSettings& settings)
    : keys_(std::make_shared<Keys>()) {
    keys_->kind = kind;
    std::unique_ptr<cellterm::Backend> backend;
    if (kind == Kind::headless) {
        auto script = std::make_unique<cellterm::testing::HeadlessBackend>();
        // The pointer is taken before ownership moves into the terminal.
        keys_->script = script.get();
        backend = std::move(script);
    } else {
        backend = cellterm::make_sdl_backend_for_tests(false);
    }
    auto terminal = std::make_unique<cellterm::Terminal>(std::move(backend));
    terminal->set_observer(keys_);
    // The terminal is installed before it is opened, and the one it replaces is kept for the
    // destructor.
    previous_ = cellterm::install(std::move(terminal));
    terminalManager::open_and_configure_terminal(settings);
}

PlayedWindow::~PlayedWindow() {
    // The played terminal is closed before the previous one goes back in.
    cellterm::close();
    cellterm::install(std::move(previous_));
}

// Each call lines up one read: the characters, then Enter.
PlayedWindow& PlayedWindow::line(std::string_view utf8) {
    keys_->entries.emplace_back();
    Keys::add_line(keys_->entries.back().atRead, utf8);
    return *this;
}

PlayedWindow& PlayedWindow::escape() {
    keys_->entries.push_back({{{cellterm::InputEvent::Kind::Escape, {}}}, {}});
    return *this;
}

PlayedWindow& PlayedWindow::close_window() {
    keys_->entries.push_back({{{cellterm::InputEvent::Kind::CloseRequest, {}}}, {}});
    return *this;
}

// Adds typed-ahead keys to the last entry, making one if none is queued: line("a").then_ahead("b")
// answers one read with "a" and types "b" ahead.
PlayedWindow& PlayedWindow::then_ahead(std::string_view utf8) {
    if (keys_->entries.empty()) keys_->entries.emplace_back();
    Keys::add_line(keys_->entries.back().ahead, utf8);
    return *this;
}

int PlayedWindow::reads() const {
    return keys_->reads;
}

// Entries not yet used; 0 at the end of a test means every scripted read came.
std::size_t PlayedWindow::lined_up() const {
    return keys_->entries.size();
}

bool PlayedWindow::is_open() const {
    return cellterm::is_open();
}

std::string font_path() {
    const std::string shipped = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
    if (fs::exists(shipped)) return shipped;
    // The fallback path is returned without checking that it exists.
    return "/usr/share/fonts/opentype/unifont/unifont.otf";
}

// The surface wraps the pixel vector without copying it, 4 bytes per 32-bit pixel per row, and is
// freed before the vector goes; any failure gives false.
bool save_png(const cellterm::SdlBackend& backend, const std::string& path) {
    std::vector<std::uint32_t> pixels = backend.read_pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), backend.frame_width(), backend.frame_height(), 32, backend.frame_width() * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// A fixed seed makes every World build the same maps; currentZone is set to the player's zone
// before the player is made and added to its creatures.
World::World(const std::string& lang) : terminalSettings(settings_in(lang)), generalSettings(lang) {
    generalSettings.randomSource = platform::make_seeded_random_source(20261214);
    currentMap = mapGenerator::gen_complete_maps(terminalSettings, generalSettings);
    const auto [x, y] = generalSettings.player_coordinates;
    mapManager::update_currentZone(currentZone, zone_at(x, y));
    player = creatureData::gen_player(terminalSettings);
    currentZone.hasCreatures->push_back(player);
}

// Only a successful load looks the player up again in the loaded zone; any other result leaves
// player as it was.
saveSystem::LoadResult World::load_saved_game() {
    const saveSystem::LoadResult result =
        saveSystem::load(currentZone, currentMap, generalSettings, terminalSettings, textBuffer);
    if (result == saveSystem::LoadResult::loaded)
        player = std::dynamic_pointer_cast<classes::player>(
            entityChecks::get_player_noindex(currentZone));
    return result;
}

void World::open_panels(cellterm::testing::HeadlessSession& session) {
    terminalManager::open_and_configure_terminal(terminalSettings);
    session.register_tiles(0x1100, 72, 2, 1);
    ::testing::internal::CaptureStderr();
    generalSettings.tilesetDict = mapManager::load_tileset();
    ::testing::internal::GetCapturedStderr();
    cellterm::composition(cellterm::TK_ON);
}

classes::zone& World::zone_at(int x, int y) {
    // at() throws std::out_of_range for coordinates off the map; x picks the outer vector.
    return *currentMap.zone_map.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
}

void World::place_player_at(int x, int y) {
    auto& beings = *currentZone.hasCreatures;
    // The player is taken out of the current zone's list before currentZone is replaced, every
    // copy of it, then added to the target zone.
    beings.erase(std::remove(beings.begin(), beings.end(), classes::CreaturePtr(player)),
                 beings.end());
    zone_at(x, y).hasCreatures->push_back(player);
    generalSettings.player_coordinates = {x, y};
    mapManager::update_currentZone(currentZone, zone_at(x, y));
}

// The printer GoogleTest uses for Shown in failure messages: each line quoted on its own line,
// then the delays.
void PrintTo(const Shown& shown, std::ostream* os) {
    *os << "lines {";
    for (const auto& line : shown.lines) *os << "\n  \"" << line << "\"";
    *os << "} delays {";
    for (int d : shown.delays) *os << ' ' << d;
    *os << " }";
}

Shown shown_by(cellterm::testing::HeadlessSession& session,
               const std::function<void(terminalManager::TextBuffer&)>& show) {
    // Only delays added while show runs are returned; earlier ones in the session are cut off by
    // this count.
    const std::size_t before = session.delays().size();
    terminalManager::TextBuffer lines;
    show(lines);
    const auto& delays = session.delays();
    return {lines, {delays.begin() + static_cast<std::ptrdiff_t>(before), delays.end()}};
}

// Each border cell must hold exactly one layer, the named tile in white, on black; a tile name
// missing from tiles throws from at().
void expect_panel_frame(const cellterm::testing::HeadlessSession& session,
                        const std::map<std::string, int>& tiles, int top, int bottom) {
    const cellterm::color_t white = cellterm::color_from_name("white");
    const cellterm::color_t black = cellterm::color_from_name("black");
    const auto piece = [&](int x, int y, const std::string& tile) {
        const cellterm::Cell& cell = session.scene().at(x, y);
        const cellterm::Layer expected{static_cast<char32_t>(tiles.at(tile)), white};
        EXPECT_EQ(cell.layers, std::vector<cellterm::Layer>{expected})
            << tile << " at (" << x << ", " << y << ")";
        EXPECT_EQ(cell.bg, black) << tile << " at (" << x << ", " << y << ")";
    };
    piece(2, top, "frameTopLeft");
    piece(30, top, "frameTopRight");
    piece(2, bottom, "frameBotLeft");
    piece(30, bottom, "frameBotRight");
    for (int y = top + 1; y < bottom; ++y) {
        piece(2, y, "frameMidLeft");
        piece(30, y, "frameMidRight");
    }
    // Every second column from 4 to 28: 13 centre pieces on each edge.
    for (int x = 4; x <= 28; x += 2) {
        piece(x, top, "frameTopCenter");
        piece(x, bottom, "frameBotCenter");
    }
}

// Lines are joined by newlines with none at the end; an empty buffer gives "".
std::string joined(const terminalManager::TextBuffer& textBuffer) {
    std::string all;
    for (std::size_t i = 0; i < textBuffer.size(); ++i) {
        if (i > 0) all += '\n';
        all += textBuffer[i];
    }
    return all;
}

// nullopt only when the save file cannot be read; otherwise whatever decode_savegame makes of its
// text.
std::optional<saveSystem::SavedGame> saved_game(const classes::generalSettings& generalSettings) {
    const std::optional<std::string> text = read_bytes(saveSystem::savefile_path(generalSettings));
    if (!text) return std::nullopt;
    return saveSystem::decode_savegame(*text);
}

// Makes typed text fit a test name: ASCII letters and digits stay, space becomes _, each
// parenthesis becomes "paren", listed accented letters become plain, anything else becomes u and
// the hex code point. "sí (2)" gives "si_paren2paren"; "?" gives "u3F".
std::string name_of_typed(std::string_view typed) {
    if (typed.empty()) return "empty";
    // The accented letters the game's words and answers use, with their plain letters.
    static const std::map<std::string_view, char> plain = {
        {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
        {"Á", 'A'}, {"É", 'E'}, {"Í", 'I'}, {"Ó", 'O'}, {"Ú", 'U'}, {"Ü", 'U'}, {"Ñ", 'N'}};
    std::string name;
    std::size_t at = 0;
    while (at < typed.size()) {
        const auto byte = static_cast<unsigned char>(typed[at]);
        // byte < 0x80 keeps only ASCII here; bytes of longer UTF-8 sequences go on to decode_next.
        if (std::isalnum(byte) && byte < 0x80) {
            name += typed[at++];
            continue;
        }
        if (byte == ' ') {
            name += '_';
            ++at;
            continue;
        }
        if (byte == '(' || byte == ')') {
            name += "paren";
            ++at;
            continue;
        }
        const std::size_t start = at;
        const char32_t code = cellterm::utf8::decode_next(typed, at);
        // decode_next has moved at past the code point, so the lookup uses exactly its bytes.
        if (const auto letter = plain.find(typed.substr(start, at - start));
            letter != plain.end()) {
            name += letter->second;
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "u%X", static_cast<unsigned>(code));
            name += hex;
        }
    }
    return name;
}

bool free_to_lock(const fs::path& folder) {
    // A separate open gives its own lock owner, so a lock held by OtherGame in this same process
    // also makes this fail; closing right away releases a lock that was taken.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

// Holds an exclusive lock on the folder for its lifetime, as a running game would; holds_ tells
// whether it got it.
OtherGame::OtherGame(const fs::path& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    holds_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

OtherGame::~OtherGame() {
    if (fd_ >= 0) ::close(fd_);
}

// Shared by the breaker and its watcher thread, so it lasts as long as either.
struct PipeHangBreaker::State {
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    bool broke = false;
};

PipeHangBreaker::PipeHangBreaker(fs::path pipe) : state_(std::make_shared<State>()) {
    watcher_ = std::thread([state = state_, pipe = std::move(pipe)] {
        std::unique_lock<std::mutex> lock(state->mutex);
        // The predicate covers a stop that comes before the wait begins and any spurious wake-up.
        if (state->stopped.wait_for(lock, std::chrono::seconds(30), [&] { return state->done; }))
            return;
        // Still not done: the game is waiting. A reader and writer that comes and goes lets a
        // wait at either end of the pipe end (opening both ways never blocks); it stays a
        // moment, so that a writer let through finds a reader for what it writes.
        state->broke = true;
        // The lock stays held through the one-second pause, so stop() waits until the watcher is
        // finished.
        const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            ::close(fd);
        }
    });
}

bool PipeHangBreaker::stop() {
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->done = true;
    }
    state_->stopped.notify_all();
    if (watcher_.joinable()) watcher_.join();
    return state_->broke;
}

PipeHangBreaker::~PipeHangBreaker() {
    // Stopping here joins the thread even when a test never called stop, since destroying a
    // joinable std::thread ends the program.
    stop();
}

}  // namespace testSupport

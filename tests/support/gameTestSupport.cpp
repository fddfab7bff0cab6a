#include "support/gameTestSupport.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

#include "cellterm/cellterm.hpp"
#include "cellterm/sdl_backend.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"

namespace testSupport {

namespace fs = std::filesystem;

ExitTrap::ExitTrap()
    : previous_(platform::set_exit_handler([](int status) { throw ExitCalled{status}; })) {}

ExitTrap::~ExitTrap() {
    platform::set_exit_handler(std::move(previous_));
}

TempGameDir::TempGameDir() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "marevanta-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder");
    path_ = pattern;
    const fs::path source = fs::path(MAREVANTA_SOURCE_DIR) / "gameData";
    fs::create_directories(path_ / "gameData");
    fs::create_directory_symlink(source / "fonts", path_ / "gameData" / "fonts");
    fs::create_directory_symlink(source / "graphics", path_ / "gameData" / "graphics");
    fs::current_path(path_);
}

TempGameDir::~TempGameDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // Put permissions back where a test took them, so the folder can go.
    for (auto it = fs::recursive_directory_iterator(path_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (!it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

OrdinaryUser::OrdinaryUser(const TempGameDir& dir) {
    if (::geteuid() != 0) return;
    fs::permissions(dir.path(), fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    constexpr uid_t NOBODY = 65534;
    regrouped_ = ::setegid(NOBODY) == 0;
    switched_ = regrouped_ && ::seteuid(NOBODY) == 0;
    ok_ = switched_;
}

OrdinaryUser::~OrdinaryUser() {
    if (switched_ && ::seteuid(0) != 0) std::abort();
    if (regrouped_ && ::setegid(0) != 0) std::abort();
}

int BoundRandom::uniform_int(int low, int high) {
    ++draws_;
    if (high <= low) return low;
    return bound_ == Bound::low ? low : high;
}

int QueuedRandom::uniform_int(int low, int high) {
    ++draws_;
    if (answers_.empty() || high <= low) return low;
    const int answer = answers_.front();
    answers_.pop_front();
    return std::clamp(answer, low, high);
}

terminalManager::TerminalSettings settings_in(const std::string& lang) {
    terminalManager::TerminalSettings settings = terminalManager::default_terminal_settings();
    settings.font = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
    settings.lang = lang;
    return settings;
}

void small_text_window(terminalManager::TerminalSettings& settings) {
    settings.delay = 0;
    settings.turnDelay = 0;
    settings.windowWidth = std::to_string(std::stoi(settings.windowWidth) - settings.indentLeft);
    settings.indentLeft = 0;
    settings.textBufferSize = 4;
    settings.windowHeight = std::to_string(settings.textStartingLine + settings.textBufferSize + 2);
}

StdinScript::StdinScript(const std::string& input)
    : in_(input), old_(std::cin.rdbuf(in_.rdbuf())) {}

StdinScript::~StdinScript() {
    std::cin.rdbuf(old_);
}

std::string font_path() {
    const std::string shipped = MAREVANTA_SOURCE_DIR "/gameData/fonts/marevanta_mono.ttf";
    if (fs::exists(shipped)) return shipped;
    return "/usr/share/fonts/opentype/unifont/unifont.otf";
}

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

World::World(const std::string& lang) : terminalSettings(settings_in(lang)), generalSettings(lang) {
    generalSettings.randomSource = platform::make_seeded_random_source(20261214);
    currentMap = mapGenerator::gen_complete_maps(terminalSettings, generalSettings);
    const auto [x, y] = generalSettings.player_coordinates;
    mapManager::update_currentZone(currentZone, zone_at(x, y));
    player = creatureData::gen_player(terminalSettings);
    currentZone.hasCreatures->push_back(player);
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
    return *currentMap.zone_map.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
}

void World::place_player_at(int x, int y) {
    auto& beings = *currentZone.hasCreatures;
    beings.erase(std::remove(beings.begin(), beings.end(), classes::CreaturePtr(player)),
                 beings.end());
    zone_at(x, y).hasCreatures->push_back(player);
    generalSettings.player_coordinates = {x, y};
    mapManager::update_currentZone(currentZone, zone_at(x, y));
}

void PrintTo(const Shown& shown, std::ostream* os) {
    *os << "lines {";
    for (const auto& line : shown.lines) *os << "\n  \"" << line << "\"";
    *os << "} delays {";
    for (int d : shown.delays) *os << ' ' << d;
    *os << " }";
}

Shown shown_by(cellterm::testing::HeadlessSession& session,
               const std::function<void(terminalManager::TextBuffer&)>& show) {
    const std::size_t before = session.delays().size();
    terminalManager::TextBuffer lines;
    show(lines);
    const auto& delays = session.delays();
    return {lines, {delays.begin() + static_cast<std::ptrdiff_t>(before), delays.end()}};
}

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
    for (int x = 4; x <= 28; x += 2) {
        piece(x, top, "frameTopCenter");
        piece(x, bottom, "frameBotCenter");
    }
}

std::string joined(const terminalManager::TextBuffer& textBuffer) {
    std::string all;
    for (std::size_t i = 0; i < textBuffer.size(); ++i) {
        if (i > 0) all += '\n';
        all += textBuffer[i];
    }
    return all;
}

struct PipeHangBreaker::State {
    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    bool broke = false;
};

PipeHangBreaker::PipeHangBreaker(fs::path pipe) : state_(std::make_shared<State>()) {
    watcher_ = std::thread([state = state_, pipe = std::move(pipe)] {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (state->stopped.wait_for(lock, std::chrono::seconds(30), [&] { return state->done; }))
            return;
        // Still not done: the game is waiting. A writer that comes and goes lets a wait for
        // one end (opening for writing without blocking works while a reader waits).
        state->broke = true;
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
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
    stop();
}

}  // namespace testSupport

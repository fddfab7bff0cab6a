// What the game's tests share: a working folder of their own (the game saves
// relative to it), a trap for the end of the process, sources of chance that
// answer what a test needs, a freshly built island with the player on it, a small
// window for long runs, standard input of a test's own, and the font and pictures
// of a real window.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cellterm/headless.hpp"
#include "classes.hpp"
#include "platform.hpp"
#include "saveSystem.hpp"
#include "userInterface/terminalManager.hpp"

namespace cellterm {
class SdlBackend;
}

namespace testSupport {

// Thrown instead of ending the process while an ExitTrap is alive.
struct ExitCalled {
    int status;
};

// Makes platform::exit_process throw ExitCalled for the trap's lifetime.
class ExitTrap {
  public:
    ExitTrap();
    ~ExitTrap();
    ExitTrap(const ExitTrap&) = delete;
    ExitTrap& operator=(const ExitTrap&) = delete;

  private:
    platform::ExitHandler previous_;
};

// A new empty folder made the working folder for the object's lifetime, holding
// gameData/fonts and gameData/graphics (links to the project's) and no gameData/save,
// so the game finds its data and saves where no other test looks. Removed afterwards.
class TempGameDir {
  public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // gameData/save inside it.
    std::filesystem::path save_folder() const { return path_ / "gameData" / "save"; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The bytes of the file at `path`, or nothing when it cannot be opened.
std::optional<std::string> read_bytes(const std::filesystem::path& path);
// Makes or replaces the file at `path`, and any folder missing on its way, holding `bytes`.
void write_bytes(const std::filesystem::path& path, std::string_view bytes);
// The names of what the folder holds, sorted.
std::vector<std::string> folder_names(const std::filesystem::path& folder);

// Root may write anywhere, whatever a folder's permissions say: while this lives, a test run
// as root acts as an ordinary user (user and group "nobody", so that the root group's bits of
// the test's files do not apply), who can enter the test's folder and read the game's font and
// pictures there. Others stay themselves.
class OrdinaryUser {
  public:
    explicit OrdinaryUser(const TempGameDir& dir);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    // False when a test run as root could not become the ordinary user.
    bool ok() const { return ok_; }

  private:
    bool regrouped_ = false;
    bool switched_ = false;
    bool ok_ = true;
};

// Always answers the low bound, or always the high one: damage and flight forced to
// the ends of their ranges.
class BoundRandom : public platform::RandomSource {
  public:
    enum class Bound { low, high };
    explicit BoundRandom(Bound bound) : bound_(bound) {}
    int uniform_int(int low, int high) override;
    int draws() const { return draws_; }

  private:
    Bound bound_;
    int draws_ = 0;
};

// Answers the queued numbers in order, each kept within the bounds asked; the low
// bound once the queue is empty. Counts the draws.
class QueuedRandom : public platform::RandomSource {
  public:
    QueuedRandom() = default;
    explicit QueuedRandom(std::deque<int> answers) : answers_(std::move(answers)) {}
    void push(int answer) { answers_.push_back(answer); }
    int uniform_int(int low, int high) override;
    int draws() const { return draws_; }

  private:
    std::deque<int> answers_;
    int draws_ = 0;
};

// Default settings in a language, with the project's font wherever the test runs.
terminalManager::TerminalSettings settings_in(const std::string& lang);

// ---- lists kept in one place

// The names a source file of the game declares, in the order they stand: the first group of
// `pattern` wherever it matches on a line of src/`path`. Throws std::runtime_error, naming
// the file, when it cannot be read or declares nothing, so that a check built on it never
// passes by reading nothing.
std::vector<std::string> declared_in(const std::string& path, const std::string& pattern);

// Fails naming each of `declared` that `tested` leaves out, and each of `tested` that is not
// declared; `declaredWhere` and `testedWhere` say where each list stands, for the message.
void expect_same_names(const std::vector<std::string>& declared, const std::string& declaredWhere,
                       const std::vector<std::string>& tested, const std::string& testedWhere);

// The same with a text area so wide that no message wraps and so long that none scrolls
// out: each entry of the text area is one whole message (with the blank the text layer
// leaves after its last word) or one line of dots.
terminalManager::TerminalSettings roomy_settings_in(const std::string& lang);

// The text area alone, four lines tall, on a window just big enough for it, with no pauses:
// every line is still wrapped, scrolled and drawn, on a screen that is quick to show. The
// panels are still drawn, beyond the window's edge. Only the settings change; the window
// takes its size from them when it is next set.
void small_text_window(terminalManager::TerminalSettings& settings);

// Standard input (the descriptor itself, as the game reads it) holding `input`, then its
// end, for as long as it lives.
class StdinScript {
  public:
    explicit StdinScript(const std::string& input);
    ~StdinScript();
    StdinScript(const StdinScript&) = delete;
    StdinScript& operator=(const StdinScript&) = delete;

  private:
    int kept_;  // the standard input to put back
};

// A terminal of either kind, opened with `settings` and installed for the object's lifetime:
// the headless one, or a real window drawn by SDL with its offscreen driver. The keys lined up
// are pressed as each read starts, one entry per read, through the headless script or SDL's
// event queue as the window's keyboard and close button fill it: the same play on either.
// A read with nothing lined up throws ScriptExhausted.
class PlayedWindow {
  public:
    enum class Kind { headless, window };
    PlayedWindow(Kind kind, const terminalManager::TerminalSettings& settings);
    ~PlayedWindow();
    PlayedWindow(const PlayedWindow&) = delete;
    PlayedWindow& operator=(const PlayedWindow&) = delete;

    // --- what is pressed at the next read: one entry per read
    PlayedWindow& line(std::string_view utf8);  // the text, then Enter
    PlayedWindow& escape();
    PlayedWindow& close_window();
    // A line typed right after the last entry's keys, while the game answers them: keys typed
    // ahead of whatever read comes next.
    PlayedWindow& then_ahead(std::string_view utf8);

    int reads() const;
    std::size_t lined_up() const;  // entries not pressed yet
    bool is_open() const;

    struct Keys;

  private:
    std::shared_ptr<Keys> keys_;
    std::unique_ptr<cellterm::Terminal> previous_;
};

// The keys that type `utf8`: one text key a character, as the tests press them.
std::vector<cellterm::InputEvent> keys_typing(std::string_view utf8);

// Puts `key` on SDL's event queue as the window's keyboard or close button would; false when
// SDL refuses it (the reason in SDL_GetError()).
bool push_to_window(const cellterm::InputEvent& key);

// The project's font for a real window, or a system font where the project has none.
std::string font_path();
// Saves the backend's last frame as a PNG picture at `path`; false when it cannot (the
// reason is in IMG_GetError()).
bool save_png(const cellterm::SdlBackend& backend, const std::string& path);

// A new game's state without its screens: the island built in `lang`, the current zone
// mirroring the start zone (1, 2), the player appended to it, the tile table not loaded.
// Chance comes from a source seeded with a fixed number.
struct World {
    terminalManager::TerminalSettings terminalSettings;
    terminalManager::TextBuffer textBuffer;
    classes::generalSettings generalSettings{"spanish"};
    classes::terrainMap currentMap;
    classes::zone currentZone;
    std::shared_ptr<classes::player> player;

    explicit World(const std::string& lang);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Moves the player to (x, y) as the game would: out of its zone's beings, appended to
    // the new zone's, the coordinates set and the current zone refilled. No message.
    void place_player_at(int x, int y);
    // Opens the window with the world's settings and fills the tile table, as a new game
    // does before it first draws its panels; the tiles need no picture, and a sheet that
    // cannot be read is not reported.
    void open_panels(cellterm::testing::HeadlessSession& session);
    // The island's zone at (x, y).
    classes::zone& zone_at(int x, int y);
    // Loads the game saved on disk over this world, as the load command does, its words going
    // to `textBuffer`; once loaded, `player` is the loaded castaway.
    saveSystem::LoadResult load_saved_game();
};

// What a step showed: the lines it added to an empty text area and every pause it took,
// the text display's own included. Steps that show the same are equal.
struct Shown {
    terminalManager::TextBuffer lines;
    std::vector<int> delays;
    bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& shown, std::ostream* os);
// Runs `show` on an empty text area of the session's terminal and records what it showed.
Shown shown_by(cellterm::testing::HeadlessSession& session,
               const std::function<void(terminalManager::TextBuffer&)>& show);

// Checks the frame of a side panel from row `top` to row `bottom` as the panels draw it:
// corners in columns 2 and 30, sides between them and the top and bottom edges every
// second column, each piece its tile of `tiles` in white on black.
void expect_panel_frame(const cellterm::testing::HeadlessSession& session,
                        const std::map<std::string, int>& tiles, int top, int bottom);

// The text buffer as one string, lines joined with "\n": for reading what was shown.
std::string joined(const terminalManager::TextBuffer& textBuffer);

// The game in the save file, read from disk and decoded as a load would: nothing when there
// is no file or it does not decode.
std::optional<saveSystem::SavedGame> saved_game(const classes::generalSettings& generalSettings);

// A typed text spelt as a test's name, which may hold only letters, digits and "_": ASCII
// letters and digits stay, an accented letter loses its accent ("Sí" gives "Si"), a blank
// becomes "_", a parenthesis "paren", an empty text "empty", and anything else "u" and its
// code point in hexadecimal. Capitals stay capitals, so "sí" and "SÍ" keep apart.
std::string name_of_typed(std::string_view typed);

// Whether a game could take the save folder `folder` now: tries the lock another game would
// take, and lets it go at once.
bool free_to_lock(const std::filesystem::path& folder);

// Another game, holding the lock on a save folder for as long as it lives.
class OtherGame {
  public:
    explicit OtherGame(const std::filesystem::path& folder);
    ~OtherGame();
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;
    bool holds() const { return holds_; }

  private:
    int fd_;
    bool holds_ = false;
};

// Keeps a test that opens a named pipe from hanging for ever should the game wait for the
// pipe's writer or reader: when the test has not stopped it after a generous while (far longer
// than any use of the pipe takes), it counts the game as waiting and opens the pipe for reading
// and writing for a moment, which lets such a wait end.
class PipeHangBreaker {
  public:
    explicit PipeHangBreaker(std::filesystem::path pipe);
    ~PipeHangBreaker();
    PipeHangBreaker(const PipeHangBreaker&) = delete;
    PipeHangBreaker& operator=(const PipeHangBreaker&) = delete;
    // Stops watching; true when the game had been found waiting on the pipe.
    bool stop();

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread watcher_;
};

}  // namespace testSupport

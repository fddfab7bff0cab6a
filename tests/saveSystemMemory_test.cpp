// Memory running out inside the writing or the reading of a save, through the game's own
// new-handler: the save tells it as its outcome and the game plays on. Under AddressSanitizer
// the allocator never calls the handler: the tests' own operator new (support/failingNew.hpp)
// fails the chosen call as the standard library's does, by calling it.
//
// Each scenario runs in a child process. Were memory running out there to end the game, as it
// does outside a save, the child would end with the game's status and line, which the test's
// failure then shows; otherwise the child ends with status 0 only when every check held, and
// says on standard error what did not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cellterm/headless.hpp"
#include "platform.hpp"
#include "saveSystem.hpp"
#include "saveSystemDisk.hpp"
#include "support/failingNew.hpp"
#include "support/gameTestSupport.hpp"

namespace saveSystem {
namespace {

namespace fs = std::filesystem;
using cellterm::testing::HeadlessSession;
using classes::Coordinates;
using testSupport::folder_names;
using testSupport::NewFails;
using testSupport::news_made_by;
using testSupport::read_bytes;
using testSupport::TempGameDir;
using testSupport::World;

constexpr const char* SAVEFILE = "gameData/save/savefile1.dat";
constexpr const char* KEPT_AS = "gameData/save/savefile1.dat.damaged";

// What the game says, as its catalogue words it in English.
constexpr std::string_view NOT_SAVED =
    "Error: the game could not be saved in gameData/save (out of memory). The earlier saved "
    "game, if any, is left untouched.";
constexpr std::string_view NOT_READ =
    "Error: the saved game could not be read; it stays at gameData/save/savefile1.dat. The game "
    "goes on as it was.";

// Why a child did not end with status 0.
constexpr const char* WHY_NOT_ZERO =
    "The child ends with status 0 only when every check held: what failed is on its standard "
    "error above. Status 71 with \"Marevanta: memory ran out\" there is the game ended for want "
    "of memory where the save should have told its failure and played on.";

// What a scenario found wrong, said on standard error as it is found. A scenario stops after
// the first try that finds anything: the tries after it would start from another state than
// the one their calls were counted in.
class Findings {
  public:
    // Said before each try, so that a game ended there shows where.
    void now(std::string where) {
        where_ = std::move(where);
        std::cerr << "-- " << where_ << '\n';
    }
    void expect(bool held, std::string_view what) {
        if (held) return;
        ++failed_;
        std::cerr << "FAILED (" << where_ << "): " << what << '\n';
    }
    bool any() const { return failed_ > 0; }
    int status() const { return any() ? 1 : 0; }

  private:
    std::string where_ = "setting up";
    int failed_ = 0;
};

// `count` calls spread evenly from `first` to `last`, both of them among them.
std::vector<std::uint64_t> spread(std::uint64_t first, std::uint64_t last, std::uint64_t count) {
    std::vector<std::uint64_t> calls;
    for (std::uint64_t i = 0; i < count; ++i)
        calls.push_back(first + (last - first) * i / (count - 1));
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    return calls;
}

// The text area's lines joined, without the blank the text layer leaves after a message.
std::string said(const World& world) {
    std::string text = testSupport::joined(world.textBuffer);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A game in English whose text area holds each message as one line.
struct Game {
    HeadlessSession session;
    TempGameDir dir;
    World world{"english"};

    Game() { world.terminalSettings = testSupport::roomy_settings_in("english"); }
    bool save_now() {
        return save(world.currentMap, world.generalSettings, world.terminalSettings,
                    world.textBuffer);
    }
    std::string encoded() const { return encode_savegame(world.currentMap, world.generalSettings); }
};

// ---------------------------------------------------------------- scenarios, in a child

// Saves short of memory at calls spread over encoding the game and at every call after it
// (claiming the folder, and writing the file in disk::replace_file): each says it could not be
// saved, keeps the old save and leaves nothing beside it; a save with memory to spare then
// succeeds and reads back as the game.
int saves_short_of_memory() {
    Findings findings;
    Game game;
    World& world = game.world;
    if (!game.save_now()) {
        findings.expect(false, "the first save, with memory to spare");
        return findings.status();
    }
    const std::string old = read_bytes(SAVEFILE).value();
    // Played on since then: what each save below tries to write.
    world.place_player_at(3, 1);
    world.generalSettings.statistics.creatures_killed = 12;
    const std::string wanted = game.encoded();
    // Where to run out: the calls of this very save, made with memory to spare.
    const std::uint64_t encoding = news_made_by([&] { game.encoded(); });
    const std::uint64_t whole = news_made_by([&] { game.save_now(); });
    testSupport::write_bytes(SAVEFILE, old);
    findings.expect(encoding < whole, "a save encodes the game, then allocates on its way to disk");
    std::vector<std::uint64_t> calls = spread(1, encoding, 6);
    for (std::uint64_t call = encoding + 1; call <= whole; ++call) calls.push_back(call);

    for (const std::uint64_t call : calls) {
        findings.now("a save, memory running out at its call " + std::to_string(call) + " of " +
                     std::to_string(whole) + " (" +
                     (call <= encoding ? "encoding the game" : "on its way to the disk") + ")");
        world.textBuffer.clear();
        findings.expect(platform::holds_memory_reserve(), "a reserve is held before it");
        bool saved = true;
        {
            const NewFails fails(call);
            saved = game.save_now();
            findings.expect(fails.came(), "memory ran out in it");
            findings.expect(!fails.handler_returned(), "the game's new-handler never returns");
        }
        findings.expect(!platform::holds_memory_reserve(),
                        "the game's new-handler handed the reserve back");
        findings.expect(!saved, "the save says it failed");
        findings.expect(said(world) == NOT_SAVED, "the text area says \"" + std::string(NOT_SAVED) +
                                                       "\", not \"" + said(world) + "\"");
        findings.expect(read_bytes(SAVEFILE) == old, "the old save is kept byte for byte");
        findings.expect(folder_names(game.dir.save_folder()) ==
                            std::vector<std::string>{"savefile1.dat"},
                        "nothing is left beside it");

        // The game goes on, and saves with memory to spare.
        world.textBuffer.clear();
        findings.expect(game.save_now(), "the next save, with memory to spare, succeeds");
        findings.expect(world.textBuffer.empty(), "and says nothing");
        findings.expect(platform::holds_memory_reserve(), "it takes the reserve again");
        const std::optional<std::string> written = read_bytes(SAVEFILE);
        findings.expect(written == wanted, "it writes the game");
        const std::optional<SavedGame> back = testSupport::saved_game(world.generalSettings);
        findings.expect(back && back->settings.player_coordinates == Coordinates{3, 1} &&
                            encode_savegame(back->currentMap, back->settings) == wanted,
                        "what it wrote loads back as the game");
        testSupport::write_bytes(SAVEFILE, old);
        if (findings.any()) break;
    }
    return findings.status();
}

// A game saved at (3, 1), and what its reading allocates: before its guard (claiming the
// folder), then reading the file, then decoding it.
struct SavedAndCounted {
    Game game;
    std::string saved;
    std::uint64_t claiming = 0;
    std::uint64_t reading = 0;  // up to the end of reading the file
    std::uint64_t whole = 0;    // up to the end of decoding it

    explicit SavedAndCounted(Findings& findings) {
        World& world = game.world;
        world.place_player_at(3, 1);
        findings.expect(game.save_now(), "the save, with memory to spare");
        saved = read_bytes(SAVEFILE).value_or("");
        // The first reading also builds what the decoder keeps for every reading after it.
        findings.expect(decode_savegame(saved).has_value(), "the save decodes");
        claiming = news_made_by([] {
            disk::ensure_save_folder();
            disk::lock_save_folder();
        });
        bool read = false;
        whole = news_made_by([&] {
            read = read_save(world.generalSettings, AfterAFailure::theGameGoesOn).game.has_value();
        });
        findings.expect(read, "the save, read with memory to spare");
        reading = whole - news_made_by([&] { decode_savegame(saved); });
        findings.expect(claiming < reading && reading < whole,
                        "reading a save claims the folder, reads the file, then decodes it");
    }

    // Every call of reading the file, and calls spread over decoding it.
    std::vector<std::uint64_t> calls() const {
        std::vector<std::uint64_t> chosen;
        for (std::uint64_t call = claiming + 1; call <= reading; ++call) chosen.push_back(call);
        for (const std::uint64_t call : spread(reading + 1, whole, 6)) chosen.push_back(call);
        return chosen;
    }
    std::string where(std::string_view what, std::uint64_t call) const {
        return std::string(what) + ", memory running out at its call " + std::to_string(call) +
               " of " + std::to_string(whole) + " (" +
               (call <= reading ? "reading the file" : "decoding it") + ")";
    }
};

// The load command short of memory at calls spread over reading the file and decoding it: each
// says the save could not be read and stays at its name, leaves it there byte for byte, sets
// nothing aside and changes nothing in the running game; a load with memory to spare then
// loads it.
int loads_short_of_memory() {
    Findings findings;
    SavedAndCounted counted(findings);
    Game& game = counted.game;
    World& world = game.world;
    for (const std::uint64_t call : counted.calls()) {
        findings.now(counted.where("a load", call));
        // Played on since the save.
        world.place_player_at(5, 7);
        world.generalSettings.statistics.books_read += 1;
        const std::string before = game.encoded();
        const auto beings = world.currentZone.hasCreatures;
        const auto things = world.currentZone.hasItems;
        const auto* const zone = world.currentMap.zone_map.at(5).at(7).get();
        world.textBuffer.clear();
        findings.expect(platform::holds_memory_reserve(), "a reserve is held before it");
        LoadResult result = LoadResult::loaded;
        {
            const NewFails fails(call);
            result = load(world.currentZone, world.currentMap, world.generalSettings,
                          world.terminalSettings, world.textBuffer);
            findings.expect(fails.came(), "memory ran out in it");
            findings.expect(!fails.handler_returned(), "the game's new-handler never returns");
        }
        findings.expect(!platform::holds_memory_reserve(),
                        "the game's new-handler handed the reserve back");
        findings.expect(result == LoadResult::unreadable, "the load says the save is unreadable");
        findings.expect(said(world) == NOT_READ, "the text area says \"" + std::string(NOT_READ) +
                                                      "\", not \"" + said(world) + "\"");
        findings.expect(read_bytes(SAVEFILE) == counted.saved,
                        "the save stays at its name byte for byte");
        findings.expect(folder_names(game.dir.save_folder()) ==
                            std::vector<std::string>{"savefile1.dat"},
                        "nothing is set aside");
        findings.expect(platform::set_aside_this_run().empty(), "nothing is remembered as set aside");
        findings.expect(world.generalSettings.player_coordinates == Coordinates{5, 7} &&
                            world.currentZone.hasCreatures == beings &&
                            world.currentZone.hasItems == things &&
                            world.currentMap.zone_map.at(5).at(7).get() == zone,
                        "the player stays where the running game has them");
        findings.expect(game.encoded() == before, "the running game is as it was");

        // A load with memory to spare loads it.
        world.textBuffer.clear();
        findings.expect(world.load_saved_game() == LoadResult::loaded,
                        "the next load, with memory to spare, loads the save");
        findings.expect(said(world) == "The game has been loaded.", "and says so");
        findings.expect(world.generalSettings.player_coordinates == Coordinates{3, 1} &&
                            game.encoded() == counted.saved,
                        "the saved game runs, as it was saved");
        if (findings.any()) break;
    }
    return findings.status();
}

// Continuing at start-up short of memory at the same calls: the save is set aside, and the
// outcome says so; once it is back at its name, a reading with memory to spare loads it.
int continuing_short_of_memory() {
    Findings findings;
    SavedAndCounted counted(findings);
    const classes::generalSettings& settings = counted.game.world.generalSettings;
    for (const std::uint64_t call : counted.calls()) {
        findings.now(counted.where("continuing", call));
        platform::remember_set_aside("");
        findings.expect(platform::holds_memory_reserve(), "a reserve is held before it");
        SaveRead read;
        {
            const NewFails fails(call);
            read = read_save(settings, AfterAFailure::aNewGameBegins);
            findings.expect(fails.came(), "memory ran out in it");
            findings.expect(!fails.handler_returned(), "the game's new-handler never returns");
        }
        findings.expect(!platform::holds_memory_reserve(),
                        "the game's new-handler handed the reserve back");
        findings.expect(read.result == LoadResult::unreadable, "the save is unreadable");
        findings.expect(!read.game.has_value(), "no game comes of it");
        findings.expect(read.keptAs == KEPT_AS, "it is set aside as " + std::string(KEPT_AS) +
                                                    ", not \"" + read.keptAs + "\"");
        findings.expect(read_bytes(KEPT_AS) == counted.saved, "set aside byte for byte");
        findings.expect(!fs::exists(fs::symlink_status(SAVEFILE)), "nothing is left at its name");
        findings.expect(platform::set_aside_this_run() == KEPT_AS,
                        "the game remembers where it set it aside");

        std::error_code moved;
        fs::rename(KEPT_AS, SAVEFILE, moved);
        findings.expect(!moved, "the save is put back at its name");
        const SaveRead again = read_save(settings, AfterAFailure::aNewGameBegins);
        findings.expect(again.result == LoadResult::loaded && again.game &&
                            again.game->settings.player_coordinates == Coordinates{3, 1},
                        "read again with memory to spare, the saved game comes back");
        if (findings.any()) break;
    }
    return findings.status();
}

// ---------------------------------------------------------------- the tests

// The failure the scenarios rely on reaches the game's own handler: outside a save it ends the
// game at once, with its status and line; inside one it hands the reserve back and throws.
TEST(MemoryShortInASave, TheFailureGoesThroughTheGamesOwnHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            hold_memory_reserve();
            const NewFails fails(1);
            void* volatile block = ::operator new(64);
            ::operator delete(block);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), "^Marevanta: memory ran out");
    EXPECT_EXIT(
        {
            if (!hold_memory_reserve()) std::_Exit(2);
            bool thrown = false;
            {
                const platform::MemoryMayRunOut guard;
                const NewFails fails(1);
                try {
                    void* volatile block = ::operator new(64);
                    ::operator delete(block);
                } catch (const std::bad_alloc&) {
                    thrown = true;
                }
            }
            std::_Exit(thrown && !platform::holds_memory_reserve() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "1: not thrown, or the reserve not handed back; 2: no reserve held";
}

TEST(MemoryShortInASave, ASaveSaysItCouldNotBeSavedAndTheGamePlaysOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(saves_short_of_memory()), ::testing::ExitedWithCode(0), "")
        << WHY_NOT_ZERO;
}

TEST(MemoryShortInASave, ALoadLeavesTheSaveAtItsNameAndTheGameAsItWas) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(loads_short_of_memory()), ::testing::ExitedWithCode(0), "")
        << WHY_NOT_ZERO;
}

TEST(MemoryShortInASave, ContinuingSetsTheSaveAsideAndSaysSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(continuing_short_of_memory()), ::testing::ExitedWithCode(0), "")
        << WHY_NOT_ZERO;
}

}  // namespace
}  // namespace saveSystem

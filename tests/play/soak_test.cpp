// A long game of chance: 100,000 commands drawn from the game's own words, aimed at what
// stands around the castaway, played through the round loop with a fixed seed. The castaway
// roams the whole island, fights, steals, trades, dies and goes on; nothing may crash or
// hang, and at the end a save and a load give back the same game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "game.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "textUtils.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"

namespace {

using cellterm::testing::HeadlessSession;
using cellterm::testing::ReadCall;
using cellterm::testing::ScriptExhausted;
using testSupport::ExitCalled;

constexpr int COMMANDS = 100000;
constexpr std::uint64_t SEED = 20261214;

// The game's words, both languages, the closing commands left out.
const std::vector<std::string> verbs{
    "saltar", "jump",   "ayuda",  "help",     "mirar",  "look",   "ver",    "check",
    "coger",  "take",   "pick",   "instalar", "soltar", "drop",   "tirar",  "guardar",
    "save",   "cargar", "load",   "ir",       "go",     "huir",   "flee",   "leer",
    "read",   "abrir",  "hablar", "talk",     "ask",    "atacar", "attack", "matar",
    "hit",    "robar",  "steal",  "usar",     "use",    "dar",    "give",   "ofrecer"};
const std::vector<std::string> directions{"n",    "s",     "e",     "o",     "w",    "norte", "sur",
                                          "este", "oeste", "north", "south", "east", "west"};
const std::vector<std::string> fillers{"el", "la",  "al",   "a",  "the", "to",   "at",
                                       "up", "con", "with", "mi", "my",  "hacia"};
const std::vector<std::string> others{
    "manos",   "hands", "mejoras", "upgrades", "alrededor", "around",      "luna",  "moon",
    "partida", "game",  "yo",      "myself",   "xyzzy",     "[color=red]", "ÁRBOL", ""};

// Makes the typed lines: mostly commands aimed at the things and beings at hand.
class Player {
  public:
    explicit Player(std::uint64_t seed) : random_(seed) {}

    std::string line(const classes::zone& here) {
        const int kind = pick(10);
        if (kind < 3) return from(directions);
        std::string typed = from(verbs);
        if (kind == 3) return typed;
        if (pick(3) == 0) typed += " " + from(fillers);
        typed += " " + (kind == 4 ? from(others) : name_at(here));
        return typed;
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    const std::string& from(const std::vector<std::string>& list) {
        return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
    }
    // A noun or keyword of something in the zone, in a hand or installed.
    std::string name_at(const classes::zone& here) {
        std::vector<const classes::NameForms*> names;
        std::vector<const classes::Keywords*> keywords;
        const auto add_thing = [&](const classes::ItemPtr& thing) {
            names.push_back(&thing->name);
            keywords.push_back(&thing->keywords);
        };
        for (const auto& thing : *here.hasItems) add_thing(thing);
        for (const auto& being : *here.hasCreatures) {
            names.push_back(&being->name);
            keywords.push_back(&being->keywords);
            for (const auto& thing : being->holding) add_thing(thing);
            if (auto player = std::dynamic_pointer_cast<classes::player>(being))
                for (const auto& upgrade : player->upgrades) add_thing(upgrade);
        }
        const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(names.size())));
        const classes::Keywords& words = *keywords[at];
        if (!words.empty() && pick(3) == 0)
            return words[static_cast<std::size_t>(pick(static_cast<int>(words.size())))];
        return textUtils::lower(names[at]->noun);
    }

    std::mt19937_64 random_;
};

// A new game as start-up makes it, able to walk every kind of ground so that chance can take
// it anywhere, with pauses at 0 and a source of chance seeded the same way every time.
std::unique_ptr<game::GameState> new_game(const std::string& lang, std::uint64_t seed) {
    auto state = std::make_unique<game::GameState>();
    state->terminalSettings = testSupport::settings_in(lang);
    auto& ts = state->terminalSettings;
    testSupport::small_text_window(ts);
    state->generalSettings.selected_language = lang;
    state->generalSettings.randomSource = platform::make_seeded_random_source(seed);
    cellterm::set("window: size=" + ts.windowWidth + "x" + ts.windowHeight);
    specialScreens::new_game(*state);
    auto player = std::dynamic_pointer_cast<classes::player>(
        entityChecks::get_player_noindex(state->currentZone));
    for (auto key : classes::UnlockedAbilities::keys) *player->unlocked_abilities.find(key) = true;
    // Every move and every death saves. A file name the game refuses makes those saves fail
    // at once, before the island is written out (the player is told and plays on), which
    // keeps the soak quick; the real save comes at the end.
    state->generalSettings.savefile_name = "no/save";
    return state;
}

TEST(SoakSlow, AHundredThousandCommandsOfChanceThenASaveAndALoadGiveTheSameGame) {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    auto session = std::make_unique<HeadlessSession>();
    std::unique_ptr<game::GameState> state = new_game("spanish", SEED);
    Player player(SEED);

    // What the going-on question looks like in the text area, in each language.
    std::string goOnEs, goOnEn;
    {
        HeadlessSession quiet;
        terminalManager::TextBuffer es, en;
        localization::spec_scre_ask_if_continue_1(testSupport::settings_in("spanish"), es);
        localization::spec_scre_ask_if_continue_1(testSupport::settings_in("english"), en);
        goOnEs = es.back();
        goOnEn = en.back();
    }

    int typed = 0, deaths = 0, games = 1, endings = 0, moves = 0;
    classes::Coordinates last{-1, -1};
    const auto answer = [&](const ReadCall&, HeadlessSession& s) {
        game::GameState& g = *state;
        const auto [x, y] = g.generalSettings.player_coordinates;
        const auto [width, height] = g.generalSettings.map_dimensions;
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height);
        ASSERT_EQ(g.currentZone.hasCreatures,
                  g.currentMap.zone_map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                      ->hasCreatures);
        // The panels are drawn in one turn out of eight, with whatever the castaway then
        // is and holds; the other turns spend their time on the commands themselves.
        const bool drawn = typed % 8 == 0;
        classes::DisplayFlags& flags = g.generalSettings.should_display_dict;
        flags.map = flags.map_border = flags.map_player_icon = drawn;
        flags.statUI = flags.statUI_border = drawn;
        if (g.generalSettings.player_coordinates != last) ++moves;
        last = g.generalSettings.player_coordinates;
        const std::string& shown = g.textBuffer.empty() ? "" : g.textBuffer.back();
        if (shown == goOnEs || shown == goOnEn) {  // dead: go on
            ++deaths;
            s.line("s");
        } else if (g.currentZone.has_special_screen) {  // the Goddess's room: the ending
            s.line(shown.find("(y/n)") != std::string::npos ||
                           shown.find("(s/n)") != std::string::npos
                       ? "n"
                       : "close");
        } else if (typed < COMMANDS) {
            ++typed;
            s.line(player.line(g.currentZone));
        }
        // Past the last command nothing is typed, and the next read ends the run.
    };
    session->on_read(answer);

    for (;;) {
        try {
            game::run_rounds(*state);
        } catch (const ScriptExhausted&) {
            break;
        } catch (const ExitCalled& exit) {
            // Only the ending closes the game here; then a new one begins.
            ASSERT_EQ(exit.status, 0);
            ASSERT_TRUE(state->currentZone.has_special_screen)
                << "the game ended after command " << typed << ":\n"
                << testSupport::joined(state->textBuffer);
            ++endings;
            ++games;
            session.reset();  // the ending closed its window; the next game has its own
            session = std::make_unique<HeadlessSession>();
            session->on_read(answer);
            state = new_game(games % 2 == 0 ? "english" : "spanish", SEED + games);
        }
    }
    EXPECT_EQ(typed, COMMANDS);
    RecordProperty("deaths", deaths);
    RecordProperty("endings", endings);
    RecordProperty("moves", moves);
    // Chance took the castaway across the island and into fights it lost.
    EXPECT_GT(moves, 1000);
    EXPECT_GT(deaths, 0);
    EXPECT_GT(state->generalSettings.statistics.zones_visited, 20);

    // The game as it stands, saved and loaded into a fresh game, comes back the same.
    game::GameState& g = *state;
    g.generalSettings.savefile_name = "savefile1.dat";
    ASSERT_TRUE(
        saveSystem::save(g.currentMap, g.generalSettings, g.terminalSettings, g.textBuffer));
    game::GameState loaded;
    loaded.terminalSettings = testSupport::settings_in("english");
    loaded.generalSettings.selected_language = "english";
    loaded.currentMap =
        mapGenerator::gen_complete_maps(loaded.terminalSettings, loaded.generalSettings);
    ASSERT_EQ(saveSystem::load(loaded.currentZone, loaded.currentMap, loaded.generalSettings,
                               loaded.terminalSettings, loaded.textBuffer),
              saveSystem::LoadResult::loaded);
    // The island, written out by the game's own encoder, is the same text, every field and
    // every list in its order. (The round's list of beings is the running game's, which a
    // load keeps; it is left out of both.)
    classes::generalSettings written = g.generalSettings;
    written.turnList.clear();
    const std::string before = saveSystem::encode_savegame(g.currentMap, written);
    const std::string after = saveSystem::encode_savegame(loaded.currentMap, written);
    const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    EXPECT_TRUE(before == after) << "the loaded island differs from byte "
                                 << (differ.first - before.begin()) << ": ..."
                                 << std::string(differ.first,
                                                std::min(differ.first + 200, before.end()));
    EXPECT_EQ(loaded.generalSettings.selected_language, g.generalSettings.selected_language);
    EXPECT_EQ(loaded.terminalSettings.lang, g.terminalSettings.lang);
    EXPECT_EQ(loaded.generalSettings.player_coordinates, g.generalSettings.player_coordinates);
    EXPECT_EQ(loaded.generalSettings.map_dimensions, g.generalSettings.map_dimensions);
    EXPECT_EQ(loaded.generalSettings.respawn_coordinates, g.generalSettings.respawn_coordinates);
    EXPECT_EQ(loaded.generalSettings.statistics, g.generalSettings.statistics);
    EXPECT_EQ(loaded.currentZone.name, g.currentZone.name);
    EXPECT_EQ(loaded.currentZone.description, g.currentZone.description);
    const auto [x, y] = loaded.generalSettings.player_coordinates;
    EXPECT_EQ(loaded.currentZone.hasCreatures,
              loaded.currentMap.zone_map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                  ->hasCreatures);
}

}  // namespace

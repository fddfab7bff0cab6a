// The round loop: every being of the player's zone takes its turn in the zone's order,
// the player's turn is the prompt, and both panels are drawn again after every turn.
// Played on a headless terminal that lets the test look at (and wipe) the panels at each
// refresh and each prompt; a run ends when the typed lines run out.
#include "game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/headless.hpp"
#include "cellterm/terminal.hpp"
#include "combat.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "support/gameTestSupport.hpp"
#include "turnSystem.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/statUI.hpp"

namespace game {
namespace {

using cellterm::testing::HeadlessBackend;
using cellterm::testing::OnExhausted;
using cellterm::testing::ScriptExhausted;
using testSupport::BoundRandom;

// The panels take the columns left of the text area.
constexpr int PANELS_WIDTH = 34;
constexpr int MAP_ROWS_END = 16;  // the map panel above, the status panel from this row on

// What the window showed at one moment of the run.
struct Moment {
    bool read;  // a prompt (else a refresh of the text area)
    bool mapShown;
    bool statusShown;
    std::string lastLine;  // the text area's last line then
    classes::Coordinates playerAt;
    int health;
    int turnIndex;
    bool hasInputAction;
    std::vector<std::string> turnList;  // the nouns of the round's list
};

// A headless window whose every refresh and prompt is noted, and whose panels are wiped
// right after each, so a later moment shows them only if they were drawn again since.
class WatchedWindow {
  public:
    WatchedWindow() {
        auto backend = std::make_unique<HeadlessBackend>(OnExhausted::Throw);
        backend_ = backend.get();
        auto terminal = std::make_unique<cellterm::Terminal>(std::move(backend));
        terminal_ = terminal.get();
        terminal->set_observer(std::make_shared<Watcher>(*this));
        terminal->open();
        previous_ = cellterm::install(std::move(terminal));
    }
    ~WatchedWindow() {
        terminal_->set_observer(nullptr);
        cellterm::install(std::move(previous_));
    }
    WatchedWindow(const WatchedWindow&) = delete;
    WatchedWindow& operator=(const WatchedWindow&) = delete;

    void type(const std::string& line) {
        backend_->push({cellterm::InputEvent::Kind::Text, line});
        backend_->push({cellterm::InputEvent::Kind::Enter, {}});
    }

    std::function<Moment(bool read)> describe;  // reads the game at a moment
    std::vector<Moment> moments;

  private:
    struct Watcher : cellterm::Observer {
        explicit Watcher(WatchedWindow& window) : window(window) {}
        void on_refresh() override { window.note(false); }
        void on_read_start(int, int, std::string_view, int) override { window.note(true); }
        WatchedWindow& window;
    };

    bool drawn(int fromRow, int toRow) const {
        const cellterm::Grid& scene = terminal_->scene();
        for (int y = fromRow; y < std::min(toRow, scene.height()); ++y)
            for (int x = 0; x < PANELS_WIDTH; ++x)
                if (!scene.at(x, y).layers.empty()) return true;
        return false;
    }
    void note(bool read) {
        if (!describe) return;
        Moment moment = describe(read);
        moment.mapShown = drawn(0, MAP_ROWS_END);
        moment.statusShown = drawn(MAP_ROWS_END, terminal_->scene().height());
        moments.push_back(std::move(moment));
        terminal_->clear_area(0, 0, PANELS_WIDTH, terminal_->scene().height());
    }

    HeadlessBackend* backend_ = nullptr;
    cellterm::Terminal* terminal_ = nullptr;
    std::unique_ptr<cellterm::Terminal> previous_;
};

// A game set up as start-up leaves it, with the player moved to (x, y) and the beings
// `before` standing ahead of it in that zone.
class Round : public ::testing::Test {
  protected:
    void set_up(const std::string& lang, int x, int y, const classes::CreatureList& before = {}) {
        state.terminalSettings = testSupport::settings_in(lang);
        state.terminalSettings.textBufferSize = 400;
        state.generalSettings.selected_language = lang;
        state.generalSettings.randomSource = chance;
        state.currentMap =
            mapGenerator::gen_complete_maps(state.terminalSettings, state.generalSettings);
        state.generalSettings.player_coordinates = {x, y};
        mapManager::update_currentZone(state.currentZone, zone_at(x, y));
        auto& beings = *state.currentZone.hasCreatures;
        beings.clear();
        for (const auto& being : before) beings.push_back(being);
        player = creatureData::gen_player(state.terminalSettings);
        beings.push_back(player);
        state.generalSettings.tilesetDict = mapManager::load_tileset();
        cellterm::set("window: size=102x30");
        window->describe = [this](bool read) {
            Moment m{};
            m.read = read;
            m.lastLine = state.textBuffer.empty() ? "" : state.textBuffer.back();
            m.playerAt = state.generalSettings.player_coordinates;
            m.health = player->health;
            m.turnIndex = state.generalSettings.current_turn_index;
            m.hasInputAction = state.generalSettings.hasInputAction;
            for (const auto& being : state.generalSettings.turnList)
                m.turnList.push_back(being->name.noun);
            return m;
        };
    }

    classes::zone& zone_at(int x, int y) {
        return *state.currentMap.zone_map.at(static_cast<std::size_t>(x))
                    .at(static_cast<std::size_t>(y));
    }

    // Plays rounds until the typed lines run out.
    void play(const std::vector<std::string>& lines) {
        for (const auto& line : lines) window->type(line);
        EXPECT_THROW(run_rounds(state), ScriptExhausted);
    }

    std::vector<Moment> prompts() const {
        std::vector<Moment> kept;
        for (const Moment& m : window->moments)
            if (m.read) kept.push_back(m);
        return kept;
    }

    // The moments at which a being's attack began: its timed dots' first line.
    std::vector<Moment> attack_starts() const {
        std::vector<Moment> kept;
        for (const Moment& m : window->moments)
            if (!m.read && m.lastLine == ".") kept.push_back(m);
        return kept;
    }

    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    std::unique_ptr<WatchedWindow> window = std::make_unique<WatchedWindow>();
    std::shared_ptr<BoundRandom> chance = std::make_shared<BoundRandom>(BoundRandom::Bound::low);
    GameState state;
    std::shared_ptr<classes::player> player;
};

// An aggressive being of the zone, as a fight or a theft leaves it.
classes::CreaturePtr angry(classes::CreaturePtr being) {
    being->isAgressive = true;
    return being;
}

TEST_F(Round, ThePlayerAloneIsPromptedEachRoundWithBothPanelsDrawnFirst) {
    set_up("spanish", 6, 2);  // a meadow where nobody else stands
    play({"saltar", "xyzzy", "jump"});
    const std::vector<Moment> reads = prompts();
    ASSERT_EQ(reads.size(), 4u);  // the fourth finds no line left
    for (const Moment& m : reads) {
        EXPECT_TRUE(m.mapShown);
        EXPECT_TRUE(m.statusShown);
        EXPECT_FALSE(m.hasInputAction);  // cleared at the end of every turn of the player
        EXPECT_EQ(m.turnIndex, 0);
        EXPECT_EQ(m.turnList, std::vector<std::string>{"Náufrago"});
    }
    EXPECT_TRUE(attack_starts().empty());
}

TEST_F(Round, AComplaintGivesThePromptBackAtOnceAndNobodyActs) {
    set_up("english", 2, 4,
           {angry(creatureData::gen_marshLizard(testSupport::settings_in("english")))});
    const int blow = 3;  // the lizard's power 5 against the player's defence 2, at the low end
    play({"xyzzy", "jump"});
    const std::vector<Moment> reads = prompts();
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0].health, 10 - blow);      // the lizard struck before the first prompt
    EXPECT_EQ(reads[1].health, 10 - blow);      // the complaint used no turn
    EXPECT_EQ(reads[2].health, 10 - 2 * blow);  // the jump did, and the lizard struck again
    EXPECT_EQ(attack_starts().size(), 2u);
    for (const Moment& m : reads) EXPECT_TRUE(m.mapShown && m.statusShown);
}

TEST_F(Round, AggressiveBeingsAttackOnceEachInZoneOrderWithThePanelsDrawnBetween) {
    const auto ts = testSupport::settings_in("english");
    const auto lizard = angry(creatureData::gen_marshLizard(ts));
    const auto bee = creatureData::gen_bee(ts);  // peaceful: passes its turn
    const auto insect = angry(creatureData::gen_ionoinsect(ts));
    set_up("english", 2, 4, {lizard, bee, insect});
    chance = std::make_shared<BoundRandom>(BoundRandom::Bound::high);
    state.generalSettings.randomSource = chance;
    const terminalManager::TextBuffer before = state.textBuffer;
    play({});

    // The lizard's blow, then the insect's, each after its dots; the bee does nothing.
    BoundRandom high(BoundRandom::Bound::high);
    const int lizardBlow = combat::get_damage(*lizard, *player, state.currentZone, high);
    const int insectBlow = combat::get_damage(*insect, *player, state.currentZone, high);
    ASSERT_GT(lizardBlow, 1);
    ASSERT_GT(insectBlow, 1);
    cellterm::testing::HeadlessSession quiet;  // the replay draws on a window of its own
    terminalManager::TextBuffer expected = before;
    terminalManager::display_loading_dots(state.terminalSettings, expected);
    localization::creat_act_attack_2(state.terminalSettings, expected, *lizard, lizardBlow);
    terminalManager::display_loading_dots(state.terminalSettings, expected);
    localization::creat_act_attack_2(state.terminalSettings, expected, *insect, insectBlow);
    EXPECT_EQ(state.textBuffer, expected);
    EXPECT_EQ(player->health, 10 - lizardBlow - insectBlow);

    // The second attack began with both panels drawn again since the first one ended (the
    // bee's turn between them shows nothing of its own).
    const std::vector<Moment> starts = attack_starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].turnIndex, 0);
    EXPECT_EQ(starts[1].turnIndex, 2);
    EXPECT_TRUE(starts[1].mapShown);
    EXPECT_TRUE(starts[1].statusShown);
    // Nothing draws them in the middle of an attack: the wipe holds until the turn ends.
    const auto& all = window->moments;
    const auto second = std::find_if(all.begin(), all.end(), [](const Moment& m) {
        return !m.read && m.lastLine == "." && m.turnIndex == 2;
    });
    ASSERT_NE(second, all.begin());
    EXPECT_FALSE(std::prev(second)->mapShown);
    const std::vector<Moment> reads = prompts();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_TRUE(reads[0].mapShown && reads[0].statusShown);
    EXPECT_EQ(reads[0].turnIndex, 3);
}

TEST_F(Round, APlayerKilledByTheFirstAttackerIsSparedTheSecondAndPlaysOnAtTheRespawn) {
    const auto ts = testSupport::settings_in("spanish");
    const auto crocodile = creatureData::gen_crocodile(ts);  // violent: aggressive from the start
    // Violent too, so the calming that follows a death leaves it aggressive.
    const auto insect = creatureData::gen_ionoinsect(ts);
    set_up("spanish", 1, 5, {crocodile, insect});
    player->health = 1;
    play({"s", "saltar"});  // yes, go on; then a jump at the respawn

    const std::vector<Moment> reads = prompts();
    ASSERT_EQ(reads.size(), 3u);  // the going-on question, two prompts
    // The insect, second in the round, never struck: nothing was shown in its turn.
    EXPECT_TRUE(std::none_of(window->moments.begin(), window->moments.end(),
                             [](const Moment& m) { return m.turnIndex == 1; }));
    const classes::Coordinates respawn = state.generalSettings.respawn_coordinates;
    EXPECT_EQ(reads[1].playerAt, respawn);
    EXPECT_EQ(reads[1].health, player->maxHealth);
    // The first prompt at the respawn still belongs to the old round; the next round is
    // built from the respawn zone's beings.
    EXPECT_EQ(reads[1].turnList,
              (std::vector<std::string>{crocodile->name.noun, insect->name.noun, "Náufrago"}));
    std::vector<std::string> atRespawn;
    for (const auto& being : *zone_at(respawn.first, respawn.second).hasCreatures)
        atRespawn.push_back(being->name.noun);
    EXPECT_EQ(reads[2].turnList, atRespawn);
    EXPECT_EQ(reads[2].health, player->maxHealth);
}

TEST_F(Round, ABeingInTheZoneEnteredAttacksBeforeTheFirstPromptThere) {
    const auto ts = testSupport::settings_in("english");
    set_up("english", 1, 4);  // the marsh north of the crocodile's
    play({"go south"});
    const std::vector<Moment> reads = prompts();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].health, 10);
    EXPECT_EQ(reads[1].playerAt, (classes::Coordinates{1, 5}));
    const auto crocodile = zone_at(1, 5).hasCreatures->front();
    BoundRandom low(BoundRandom::Bound::low);
    EXPECT_EQ(reads[1].health, 10 - combat::get_damage(*crocodile, *player, zone_at(1, 5), low));
    ASSERT_EQ(attack_starts().size(), 1u);
    EXPECT_EQ(attack_starts()[0].playerAt, (classes::Coordinates{1, 5}));
}

TEST_F(Round, KillingABeingEndsTheRoundAndTheNextIsBuiltWithoutIt) {
    const auto ts = testSupport::settings_in("english");
    const auto bee = creatureData::gen_bee(ts);  // one point of health
    const auto lizard = angry(creatureData::gen_marshLizard(ts));
    set_up("english", 2, 4, {bee, lizard});
    chance = std::make_shared<BoundRandom>(BoundRandom::Bound::high);
    state.generalSettings.randomSource = chance;
    play({"attack bee"});
    const std::vector<Moment> reads = prompts();
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].turnList, (std::vector<std::string>{"bee", "marsh lizard", "Castaway"}));
    EXPECT_EQ(reads[1].turnList, (std::vector<std::string>{"marsh lizard", "Castaway"}));
    EXPECT_EQ(state.generalSettings.statistics.creatures_killed, 1);
    EXPECT_EQ(attack_starts().size(), 2u);  // once in each round
}

// The player is known by its noun alone, whatever the language in force; anything else
// is a being that takes its turn as a being.
struct Noun {
    const char* noun;
    const char* lang;  // in force
    bool isPlayer;
};

class PlayerNoun : public Round, public ::testing::WithParamInterface<Noun> {};

TEST_P(PlayerNoun, DecidesWhoIsPrompted) {
    const Noun& n = GetParam();
    const auto ts = testSupport::settings_in("english");
    const auto other = creatureData::gen_bee(ts);
    set_up(n.lang, 6, 2, {other});
    other->name.noun = n.noun;
    play({"jump"});
    const std::vector<Moment> reads = prompts();
    ASSERT_FALSE(reads.empty());
    // A being taken for the player is prompted at its own place in the round.
    EXPECT_EQ(reads[0].turnIndex, n.isPlayer ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Round, PlayerNoun,
    ::testing::Values(Noun{"Castaway", "spanish", true}, Noun{"Náufrago", "english", true},
                      Noun{"Castaway", "english", true}, Noun{"castaway", "english", false},
                      Noun{"Naufrago", "spanish", false}, Noun{"NÁUFRAGO", "spanish", false},
                      Noun{"Castaway ", "english", false}),
    [](const auto& info) {
        return testSupport::name_of_typed(info.param.noun) + "_in_" + info.param.lang;
    });

}  // namespace
}  // namespace game

#include "userInterface/inputParser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"
#include "saveSystem.hpp"
#include "support/gameTestSupport.hpp"
#include "textUtils.hpp"
#include "userInterface/localization.hpp"

namespace inputParser {
namespace {

namespace fs = std::filesystem;
namespace loc = localization;
using cellterm::testing::HeadlessSession;
using localization::Named;
using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;
using testSupport::ExitCalled;
using testSupport::ExitTrap;
using testSupport::TempGameDir;
using testSupport::World;

// ---------------------------------------------------------------- splitting and mending

TEST(SplitInput, CutsAtRunsOfWhiteSpaceAndLowersEveryWord) {
    const struct {
        const char* typed;
        Words words;
    } cases[] = {
        {"", {}},
        {"    ", {}},
        {" \t \r\n", {}},
        {"  Coger el   PALO  ", {"coger", "el", "palo"}},
        {"MIRAR\tal\tNORTE", {"mirar", "al", "norte"}},
        // Accents are kept and lowered with their letters.
        {"ATACAR NÁUFRAGO", {"atacar", "náufrago"}},
        {"Mirar ÁREA Ñandú", {"mirar", "área", "ñandú"}},
        // Punctuation stays part of its word.
        {"coger palo.", {"coger", "palo."}},
        {"[color=red]Palo[/color] ]]", {"[color=red]palo[/color]", "]]"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_input(c.typed), c.words) << '"' << c.typed << '"';
}

TEST(SplitInput, KeepsBytesThatAreNotTextAsTheyAre) {
    const std::string typed = std::string("A\xff\xfe") + " " + std::string("\xc3", 1);
    EXPECT_EQ(split_input(typed), (Words{"a\xff\xfe", "\xc3"}));
}

TEST(MendInput, JoinsEveryWordFromTheIndexOnWithSingleBlanks) {
    const Words four{"mirar", "hacia", "el", "norte"};
    const struct {
        int initIndex;
        Words mended;
    } cases[] = {
        {1, {"mirar", "hacia el norte"}},
        {2, {"mirar", "hacia", "el norte"}},
        {3, four},  // one word at the index: the list comes back equal
        {0, {"mirar hacia el norte"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mend_input(four, c.initIndex), c.mended) << c.initIndex;
        EXPECT_EQ(four, (Words{"mirar", "hacia", "el", "norte"}));  // the input is untouched
    }
}

TEST(MendInput, AnIndexOutsideTheListLeavesItAsItIs) {
    const Words two{"coger", "palo"};
    EXPECT_EQ(mend_input(two, 2), two);
    EXPECT_EQ(mend_input(two, 7), two);
    EXPECT_EQ(mend_input(two, -3), (Words{"coger palo"}));
    EXPECT_EQ(mend_input({}, 1), Words{});
}

// ---------------------------------------------------------------- a stage for typed lines

// The start zone cleared and set with a known cast: on the floor a stick, the broken
// Moon, a dead tree, an old book, a propeller and the Champion's two-handed sword; a cow,
// the Thief holding an oil lamp, and the player holding a dagger, with the decoder key
// installed (so books can be read). Two hands, one of them free. The Lightkeeper waits
// aside, for the lines that need a character before the Thief.
struct Stage {
    TempGameDir dir;
    HeadlessSession session;
    World world;
    std::map<std::string, std::shared_ptr<classes::Entity>> cast;

    explicit Stage(const std::string& lang) : world(lang) {
        TerminalSettings& ts = world.terminalSettings;
        ts.delay = 0;
        ts.turnDelay = 0;
        const auto stick = itemData::gen_stick(ts);
        const auto moon = itemData::gen_brokenMoon(ts);
        const auto tree = itemData::gen_deadTree(ts);
        const auto book = bookData::gen_oldBook(ts);
        const auto propeller = upgradeData::gen_propeller(ts);
        const auto sword = weaponData::gen_championsSword(ts);
        const auto dagger = weaponData::gen_dagger(ts);
        const auto lamp = itemData::gen_oilLamp(ts);
        const auto key = upgradeData::gen_decoderKey(ts);
        const auto cow = creatureData::gen_dairyCow(ts);
        const auto thief = npcData::gen_thief(ts);
        const auto keeper = npcData::gen_lightkeeper(ts);
        cast = {{"stick", stick},
                {"moon", moon},
                {"tree", tree},
                {"book", book},
                {"propeller", propeller},
                {"sword", sword},
                {"dagger", dagger},
                {"lamp", lamp},
                {"key", key},
                {"cow", cow},
                {"thief", thief},
                {"keeper", keeper},
                {"player", world.player}};
        *world.currentZone.hasItems = {stick, moon, tree, book, propeller, sword};
        *world.currentZone.hasCreatures = {cow, thief, world.player};
        thief->holding = {lamp};
        thief->updateFreeHands();
        world.player->holding = {dagger};
        world.player->updateFreeHands();
        world.player->upgrades = {key};
        world.player->unlocked_abilities.read_books = true;
        // The Thief and the Lightkeeper of this stage are the island's only ones, as in any
        // game: a saved stage must be a world a game can reach.
        for (auto& column : world.currentMap.zone_map)
            for (auto& place : column) {
                if (place->hasCreatures == world.currentZone.hasCreatures) continue;
                std::erase_if(*place->hasCreatures, [&](const classes::CreaturePtr& being) {
                    return being->name.noun == thief->name.noun ||
                           being->name.noun == keeper->name.noun;
                });
            }
    }

    TerminalSettings& ts() { return world.terminalSettings; }
    TextBuffer& tb() { return world.textBuffer; }
    classes::player& player() { return *world.player; }
    classes::ItemList& floor() { return *world.currentZone.hasItems; }
    classes::CreatureList& beings() { return *world.currentZone.hasCreatures; }
    const classes::Entity& entity(const std::string& who) const { return *cast.at(who); }
    classes::ItemPtr item(const std::string& who) const {
        return std::dynamic_pointer_cast<classes::itemBase>(cast.at(who));
    }
    classes::CreaturePtr being(const std::string& who) const {
        return std::dynamic_pointer_cast<classes::creatureBase>(cast.at(who));
    }
    std::shared_ptr<classes::npc> character(const std::string& who) const {
        return std::dynamic_pointer_cast<classes::npc>(cast.at(who));
    }
    std::string noun(const std::string& who) const { return Named(entity(who)).name().noun; }
    // Moves a thing from wherever it is into a being's hands.
    void give_to(const std::string& holder, const std::string& what) {
        const classes::ItemPtr thing = item(what);
        for (classes::ItemList* list : {&floor(), &being("thief")->holding, &player().holding})
            list->erase(std::remove(list->begin(), list->end(), thing), list->end());
        being(holder)->holding.push_back(thing);
        being("thief")->updateFreeHands();
        player().updateFreeHands();
    }
    void run(const std::string& line) {
        understand_input(split_input(line), ts(), tb(), world.currentZone, world.currentMap,
                         world.generalSettings);
    }
};

std::vector<std::string> nouns(const classes::ItemList& things) {
    std::vector<std::string> all;
    for (const auto& thing : things) all.push_back(thing->name.noun);
    return all;
}

// What a command may change, by the nouns of the things and beings involved.
struct Snapshot {
    std::vector<std::string> floor, beings, hands, upgrades, thiefHands;
    int numberOfHands = 0, freeHands = 0, health = 0, maxHealth = 0, booksRead = 0;
    classes::UnlockedAbilities abilities;
    bool operator==(const Snapshot&) const = default;

    explicit Snapshot(Stage& s)
        : floor(nouns(s.floor())),
          hands(nouns(s.player().holding)),
          thiefHands(nouns(s.being("thief")->holding)),
          numberOfHands(s.player().number_of_hands),
          freeHands(s.player().number_of_free_hands),
          health(s.player().health),
          maxHealth(s.player().maxHealth),
          booksRead(s.world.generalSettings.statistics.books_read),
          abilities(s.player().unlocked_abilities) {
        for (const auto& b : s.beings()) beings.push_back(b->name.noun);
        for (const auto& u : s.player().upgrades) upgrades.push_back(u->name.noun);
    }
};

void PrintTo(const Snapshot& x, std::ostream* os) {
    const auto list = [os](const char* label, const std::vector<std::string>& items) {
        *os << label << " {";
        for (const auto& i : items) *os << i << "; ";
        *os << "} ";
    };
    list("floor", x.floor);
    list("beings", x.beings);
    list("hands", x.hands);
    list("upgrades", x.upgrades);
    list("thief holds", x.thiefHands);
    *os << "hands " << x.numberOfHands << " free " << x.freeHands << " health " << x.health << "/"
        << x.maxHealth << " books read " << x.booksRead << " abilities";
    for (auto key : classes::UnlockedAbilities::keys)
        if (*x.abilities.find(key)) *os << " " << key;
}

using Shows = std::function<void(Stage&, TextBuffer&)>;
using Change = std::function<void(Stage&, Snapshot&)>;
using Prepare = std::function<void(Stage&)>;

using Plain = void (*)(const loc::TS&, loc::TB&);
using About = void (*)(const loc::TS&, loc::TB&, const Named&);
using AboutTwo = void (*)(const loc::TS&, loc::TB&, const Named&, const Named&);

Shows says(Plain message) {
    return [message](Stage& s, TextBuffer& tb) { message(s.ts(), tb); };
}
Shows says(About message, std::string who) {
    return [message, who](Stage& s, TextBuffer& tb) { message(s.ts(), tb, s.entity(who)); };
}
Shows says(AboutTwo message, std::string who, std::string other) {
    return [message, who, other](Stage& s, TextBuffer& tb) {
        message(s.ts(), tb, s.entity(who), s.entity(other));
    };
}
const Shows nothing = [](Stage&, TextBuffer&) {};
const Shows look_around = [](Stage& s, TextBuffer& tb) {
    loc::act_look_around_2(s.ts(), tb, s.world.currentZone,
                           entityChecks::list_entities_in_zone(s.ts(), s.world.currentZone));
};
// The neighbour's name, in the direction's word of the language in force.
Shows looks_toward(std::string word, int x, int y) {
    return [word, x, y](Stage& s, TextBuffer& tb) {
        loc::act_look_direction_1(s.ts(), tb, word, s.world.zone_at(x, y).name);
    };
}
const Shows thief_and_lamp = [](Stage& s, TextBuffer& tb) {
    loc::act_look_at_object_3(s.ts(), tb, s.entity("thief"),
                              entityChecks::list_items_in_hands(s.ts(), *s.being("thief")));
};
const Shows player_and_dagger = [](Stage& s, TextBuffer& tb) {
    loc::act_look_at_object_3(s.ts(), tb, s.entity("player"),
                              entityChecks::list_items_in_hands(s.ts(), s.player()));
};
const Shows hands_with_one_free = [](Stage& s, TextBuffer& tb) {
    loc::act_check_hands_3(s.ts(), tb, entityChecks::list_items_in_hands(s.ts(), s.player()), 1);
};
const Shows upgrades_list = [](Stage& s, TextBuffer& tb) {
    loc::act_check_upgrades_2(s.ts(), tb);
    for (const auto& u : s.player().upgrades) loc::act_check_upgrades_3(s.ts(), tb, *u);
};
const Shows installs_propeller = [](Stage& s, TextBuffer& tb) {
    loc::act_take_upgrade_1(s.ts(), tb,
                            dynamic_cast<const classes::upgrade&>(s.entity("propeller")));
};
Shows reads(bool inHands) {
    return [inHands](Stage& s, TextBuffer& tb) {
        const auto& book = dynamic_cast<const classes::book&>(s.entity("book"));
        if (inHands)
            loc::act_read_2(s.ts(), tb, book);
        else
            loc::act_read_1(s.ts(), tb, book);
    };
}
// A line of the game's own words, as the text area shows it.
Shows shows_line(std::string text) {
    return [text](Stage& s, TextBuffer& tb) {
        terminalManager::display_text_in_terminal(s.ts(), tb, text);
    };
}
const Shows spanish_save_hint =
    shows_line("¿Quieres guardar el juego? Si es así, escribe \"guardar\" o \"guardar partida\".");
const Shows spanish_load_hint =
    shows_line("¿Quieres cargar el juego? Si es así, escribe \"cargar\" o \"cargar partida\".");

void erase(std::vector<std::string>& list, const std::string& noun) {
    list.erase(std::remove(list.begin(), list.end(), noun), list.end());
}
Change to_hands(std::string what) {
    return [what](Stage& s, Snapshot& x) {
        erase(x.floor, s.noun(what));
        x.hands.push_back(s.noun(what));
        x.freeHands -= s.item(what)->neededHands;
    };
}
Change to_floor(std::string what) {
    return [what](Stage& s, Snapshot& x) {
        erase(x.hands, s.noun(what));
        x.floor.push_back(s.noun(what));
        x.freeHands += s.item(what)->neededHands;
    };
}
// The propeller: 2 more health and maximum, no hand, walking on water.
const Change propeller_installed = [](Stage& s, Snapshot& x) {
    erase(x.floor, s.noun("propeller"));
    x.upgrades.push_back(s.noun("propeller"));
    x.maxHealth += 2;
    x.health += 2;
    x.abilities.walk_on_water = true;
};
const Change one_more_book_read = [](Stage&, Snapshot& x) { x.booksRead += 1; };

// What a line must have done, checked on the stage after it: to the one it names, to the
// beings it must leave alone, or to the disk.
using Effect = std::function<void(Stage&)>;

// What a line comes to: a complaint, which carries nothing out and uses no turn, or a
// command carried out, named as command_words() names it, which uses the turn unless it is
// saving or loading.
struct Outcome {
    std::string_view command;  // empty for a complaint
};
const Outcome complaint{};
Outcome carried_out(std::string_view command) {
    return {command};
}

// The game's rules let only saving and loading leave the player's turn unused. Written here,
// not read from the rows of command_words(): a row marked Turn::neverUsed by mistake would
// otherwise excuse its command from the turn it forgets.
constexpr std::string_view kCommandsLeavingTheTurn[] = {"save", "load"};

bool leaves_the_turn(std::string_view command) {
    return std::find(std::begin(kCommandsLeavingTheTurn), std::end(kCommandsLeavingTheTurn),
                     command) != std::end(kCommandsLeavingTheTurn);
}

// What a command carried out must call, for the failures to say.
std::string must_use_the_turn(std::string_view command) {
    return "carrying out \"" + std::string(command) +
           "\" must use the player's turn: after its action, line.used_turn(); only saving and "
           "loading leave the turn unused";
}

// Whether the outcome uses the player's turn.
bool uses_turn(const Outcome& outcome) {
    if (outcome.command.empty()) return false;
    for (const CommandWords& command : command_words())
        if (command.command == outcome.command) return !leaves_the_turn(command.command);
    ADD_FAILURE() << "a line is carried out by \"" << outcome.command
                  << "\", which command_words() does not list";
    return false;
}

// A line typed in a game of `lang` on the stage, and what comes of it: what is shown,
// which command it carries out, if any, and what changes. A command carried out by an
// action of another part of the game (go, attack, steal, talk, give) is known here by
// the turn it uses and its effect on the one it names: what else it shows and changes
// is that action's own business.
struct LineCase {
    std::string lang;
    std::string line;
    Shows shows;
    Outcome outcome;
    Change change = nullptr;
    Prepare prepare = nullptr;
    bool othersAction = false;
    Effect effect = nullptr;
};

const Prepare no_key = [](Stage& s) {
    s.player().upgrades.clear();
    s.player().unlocked_abilities.read_books = false;
};
const Prepare empty_hands = [](Stage& s) {
    s.player().holding.clear();
    s.player().updateFreeHands();
};
const Prepare full_hands = [](Stage& s) { s.give_to("player", "stick"); };
const Prepare alone = [](Stage& s) { s.beings() = {s.world.player}; };
const Prepare on_west_shore = [](Stage& s) { s.world.place_player_at(0, 2); };

// Two characters in the zone, the Lightkeeper first: a line naming the Thief must reach him.
const Prepare keeper_first = [](Stage& s) {
    s.beings().insert(s.beings().begin(), s.being("keeper"));
};
// A player deft enough that any theft goes unnoticed.
const Prepare deft_hands = [](Stage& s) { s.player().skill = 30; };
// Chance at its highest: even a weak blow hurts.
const Prepare sure_blows = [](Stage& s) {
    s.world.generalSettings.randomSource =
        std::make_shared<testSupport::BoundRandom>(testSupport::BoundRandom::Bound::high);
};
Prepare both(Prepare first, Prepare second) {
    return [first, second](Stage& s) {
        first(s);
        second(s);
    };
}

// The player walked one zone east, where it now stands last.
const Effect moved_east = [](Stage& s) {
    EXPECT_EQ(s.world.generalSettings.player_coordinates, (classes::Coordinates{2, 2}));
    EXPECT_EQ(s.world.zone_at(2, 2).hasCreatures->back(), s.world.player);
};
// The named being took a blow; every other being of the zone is whole and calm.
Effect struck(std::string who) {
    return [who](Stage& s) {
        for (const auto& being : s.beings()) {
            if (being == s.world.player) continue;
            SCOPED_TRACE(being->name.noun);
            if (being == s.being(who)) {
                EXPECT_LT(being->health, being->maxHealth);
            } else {
                EXPECT_EQ(being->health, being->maxHealth);
                EXPECT_FALSE(being->isAgressive);
            }
        }
    };
}
// The named character went on in its talk; the Lightkeeper before it did not.
Effect talked_to(std::string who) {
    return [who](Stage& s) {
        EXPECT_GT(s.character(who)->dialogueCounter, 0);
        EXPECT_EQ(s.character("keeper")->dialogueCounter, 0);
    };
}
// The thing left its holder's hands for the player's (an upgrade for the player's upgrades).
Effect stolen(std::string what, std::string from) {
    return [what, from](Stage& s) {
        const auto count = [&](const auto& list) {
            return std::count(list.begin(), list.end(), s.item(what));
        };
        EXPECT_EQ(count(s.being(from)->holding), 0);
        if (std::dynamic_pointer_cast<classes::upgrade>(s.item(what))) {
            const auto& upgrades = s.player().upgrades;
            EXPECT_EQ(std::count(upgrades.begin(), upgrades.end(),
                                 std::dynamic_pointer_cast<classes::upgrade>(s.item(what))),
                      1);
        } else {
            EXPECT_EQ(count(s.player().holding), 1);
        }
    };
}
// The Thief took the lamp from the player's hands; the Lightkeeper before him got nothing.
const Effect lamp_handed_to_thief = [](Stage& s) {
    const auto lamp = s.item("lamp");
    const auto& thiefs = s.being("thief")->holding;
    EXPECT_EQ(std::count(thiefs.begin(), thiefs.end(), lamp), 1);
    const auto& mine = s.player().holding;
    EXPECT_EQ(std::count(mine.begin(), mine.end(), lamp), 0);
    EXPECT_TRUE(s.being("keeper")->holding.empty());
    EXPECT_EQ(s.character("keeper")->dialogueCounter, 0);
};
// The save file holds the stage: the player on its cell with the dagger in hand and the
// decoder key installed, which no new game has.
const Effect stage_saved = [](Stage& s) {
    const auto saved = testSupport::saved_game(s.world.generalSettings);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->settings.player_coordinates, (classes::Coordinates{1, 2}));
    const auto player = entityChecks::get_player_noindex(*saved->currentMap.zone_map[1][2]);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(nouns(player->holding), std::vector<std::string>{s.noun("dagger")});
    const auto upgrades = std::dynamic_pointer_cast<classes::player>(player)->upgrades;
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_EQ(upgrades[0]->name.noun, s.noun("key"));
};
const Effect nothing_saved = [](Stage& s) {
    EXPECT_FALSE(fs::exists(saveSystem::savefile_path(s.world.generalSettings)));
};

LineCase others(std::string lang, std::string line, std::string_view command, Effect effect,
                Prepare prepare = nullptr) {
    return {std::move(lang), std::move(line),    nothing, carried_out(command),
            nullptr,         std::move(prepare), true,    std::move(effect)};
}
// Saving announces itself in the language in force and writes the stage; loading with no
// save says so in the same words in both; other words after either get the Spanish hints.
LineCase saving(const std::string& lang, std::string line) {
    const Shows announced =
        shows_line(lang == "spanish" ? "Se ha guardado la partida." : "The game has been saved.");
    return {lang,    std::move(line), announced, carried_out("save"),
            nullptr, nullptr,         false,     stage_saved};
}
LineCase hint(std::string lang, std::string line, Shows shows) {
    return {std::move(lang), std::move(line), std::move(shows), complaint, nullptr,
            nullptr,         false,           nothing_saved};
}
LineCase nothing_to_load(std::string lang, std::string line) {
    LineCase row = hint(std::move(lang), std::move(line), shows_line("Error: no savegame found."));
    row.outcome = carried_out("load");
    return row;
}

const std::string ES = "spanish";
const std::string EN = "english";

// The Thief at the asking step of his talk, the lamp in the player's hands, the Lightkeeper
// before him: handing the lamp over is the Thief's next step.
const Prepare thief_asks_for_lamp = both(keeper_first, [](Stage& s) {
    s.give_to("player", "lamp");
    auto thief = s.character("thief");
    thief->dialogueCounter = thief->talk_times_for_action - 1;
});
// "no" answers the question closing asks.
const Prepare answers_no = [](Stage& s) { s.session.line("no"); };
const Shows close_cancelled = [](Stage& s, TextBuffer& tb) {
    loc::act_close_1(s.ts(), tb);
    loc::act_close_2(s.ts(), tb);
};
const Effect window_closed = [](Stage& s) { EXPECT_FALSE(s.session.is_open()); };

// The same line begun by each of several words of one command (`rest.line` is what follows
// the word), each with the row's outcome.
void each_word(std::vector<LineCase>& lines, std::initializer_list<const char*> words,
               const LineCase& rest) {
    for (const char* word : words) {
        LineCase row = rest;
        row.line = word + rest.line;
        lines.push_back(std::move(row));
    }
}

std::vector<LineCase> typed_lines() {
    using namespace localization;
    std::vector<LineCase> lines = {
        // Nothing, and what the game does not understand.
        {ES, "", says(ip_nothing_error_1), complaint},
        {ES, "    ", says(ip_nothing_error_1), complaint},
        {EN, "xyzzy", says(ip_noInput_error_1), complaint},
        {ES, "palo coger", says(ip_noInput_error_1), complaint},
        {ES, "n ya", says(ip_noInput_error_1), complaint},
        {ES, "manos", says(ip_noInput_error_1), complaint},
        // The one-word commands, alone and with extra words.
        {ES, "saltar", says(act_jump_1), carried_out("jump")},
        {EN, "JUMP", says(act_jump_1), carried_out("jump")},
        {ES, "saltar alto", says(ip_jump_error_1), complaint},
        {ES, "Ayuda", says(act_help_1), carried_out("help")},
        {EN, "help", says(act_help_1), carried_out("help")},
        {EN, "help me", says(ip_help_error_1), complaint},
        {ES, "cerrar ya", says(ip_close_error_1), complaint},
        {EN, "quit the game", says(ip_close_error_1), complaint},
        // Looking around, at the moon and in a direction.
        {ES, "mirar", look_around, carried_out("look")},
        {ES, "mirar alrededor", look_around, carried_out("look")},
        {ES, "mirar el paisaje", look_around, carried_out("look")},
        {ES, "ver ÁREA", look_around, carried_out("look")},
        {EN, "look around", look_around, carried_out("look")},
        {EN, "inspect the zone", look_around, carried_out("look")},
        // The moon in the sky, though a thing called "luna" lies here.
        {ES, "mirar la luna rota", says(ip_look_moon), complaint},
        {ES, "mirar luna", says(ip_look_moon), complaint},
        {ES, "observar marevanta", says(ip_look_moon), complaint},
        {EN, "look at the moon", says(ip_look_moon), complaint},
        {EN, "look at broken moon", says(ip_look_moon), complaint},
        {ES, "mirar al norte", looks_toward("norte", 1, 1), carried_out("look")},
        {ES, "mirar hacia el norte", looks_toward("norte", 1, 1), carried_out("look")},
        {ES, "look e", looks_toward("este", 2, 2), carried_out("look")},
        {EN, "mirar o", looks_toward("west", 0, 2), carried_out("look")},
        {EN, "look towards the south", looks_toward("south", 1, 3), carried_out("look")},
        {ES, "mirar al oeste",
         [](Stage& s, TextBuffer& tb) { loc::ip_look_direction_error_1(s.ts(), tb, "oeste"); },
         complaint, nullptr, on_west_shore},
        {EN, "look w",
         [](Stage& s, TextBuffer& tb) { loc::ip_look_direction_error_1(s.ts(), tb, "west"); },
         complaint, nullptr, on_west_shore},
        // Looking at things and beings, wherever they are.
        {ES, "mirar el palo", says(act_look_at_object_1, "stick"), carried_out("look")},
        {ES, "mirar la vaca", says(act_look_at_object_2, "cow"), carried_out("look")},
        {ES, "mirar al ladrón", thief_and_lamp, carried_out("look")},
        {ES, "mirar ladron", thief_and_lamp, carried_out("look")},
        {ES, "mirar mi puñal", says(act_look_at_object_4, "dagger"), carried_out("look")},
        {ES, "mirar el candil", says(act_look_at_object_5, "lamp", "thief"), carried_out("look")},
        {ES, "mirar la clave", says(act_look_at_object_6, "key"), carried_out("look")},
        {ES, "mirar naufrago", player_and_dagger, carried_out("look")},
        {EN, "look at the dagger", says(act_look_at_object_4, "dagger"), carried_out("look")},
        {EN, "look at the cow", says(act_look_at_object_2, "cow"), carried_out("look")},
        {ES, "mirar el unicornio", says(ip_look_error_1), complaint},
        {ES, "mirar dagger", says(ip_look_error_1), complaint},  // the entities speak Spanish
        // Checking hands and upgrades.
        {ES, "mirar mis manos", hands_with_one_free, carried_out("check")},
        {ES, "check hands", hands_with_one_free, carried_out("check")},
        {ES, "mirar a mis manos", hands_with_one_free, carried_out("check")},
        {EN, "check my inventory", hands_with_one_free, carried_out("check")},
        {ES, "comprobar mejoras", upgrades_list, carried_out("check")},
        {EN, "look at my upgrades", upgrades_list, carried_out("check")},
        {ES, "ver mis manos", says(ip_noInput_error_1), complaint},
        {EN, "look at the upgrade", says(ip_check_error_1), complaint},
        {ES, "mirar las manos", says(ip_check_error_1), complaint},
        {ES, "mirar mis dos manos", says(ip_check_error_1), complaint},
        // Taking, and installing an upgrade lying here.
        {ES, "coger el palo", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")},
        {ES, "Coger  el   PALO", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")},
        {ES, "coger palo", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")},
        {ES, "take palo", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")},
        {ES, "agarrar a la espada", says(act_take_1, "sword"), carried_out("take"),
         to_hands("sword"), empty_hands},
        {EN, "pick up the stick", says(act_take_1, "stick"), carried_out("take"),
         to_hands("stick")},
        {EN, "pick up stick", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")},
        {EN, "coger stick", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")},
        {ES, "coger la hélice", installs_propeller, carried_out("take"), propeller_installed},
        {ES, "instalar helice", installs_propeller, carried_out("take"), propeller_installed},
        {ES, "coger la hélice", installs_propeller, carried_out("take"), propeller_installed,
         full_hands},
        {EN, "install the propeller", installs_propeller, carried_out("take"), propeller_installed},
        {ES, "coger la espada", says(ip_take_error_2), complaint},
        {ES, "coger el palo", says(ip_take_error_2), complaint, nullptr,
         [](Stage& s) { s.give_to("player", "lamp"); }},
        {ES, "coger la vaca", says(ip_take_error_3, "cow"), complaint},
        {ES, "coger a la vaca", says(ip_take_error_3, "cow"), complaint},
        {ES, "coger yo", says(ip_take_error_3, "player"), complaint},
        {ES, "coger el árbol", says(ip_take_error_4, "tree"), complaint},
        {ES, "coger la luna", says(ip_take_error_4, "moon"), complaint},
        {ES, "coger el candil", says(ip_take_error_5, "lamp", "thief"), complaint},
        {ES, "coger el puñal", says(ip_take_error_6, "dagger"), complaint},
        {ES, "coger la clave", says(ip_take_error_8, "key"), complaint},
        {ES, "coger", says(ip_take_error_7), complaint},
        {ES, "coger el unicornio", says(ip_take_error_1), complaint},
        {EN, "take palo", says(ip_take_error_1), complaint},
        // Dropping.
        {ES, "soltar el puñal", says(act_drop_1, "dagger"), carried_out("drop"),
         to_floor("dagger")},
        {ES, "dejar mi puñal", says(act_drop_1, "dagger"), carried_out("drop"), to_floor("dagger")},
        {EN, "drop my dagger", says(act_drop_1, "dagger"), carried_out("drop"), to_floor("dagger")},
        {ES, "soltar la clave", says(ip_drop_error_2, "key"), complaint},
        {ES, "desinstalar clave decodificadora", says(ip_drop_error_2, "key"), complaint},
        {ES, "soltar el palo", says(ip_drop_error_1), complaint},  // it lies here, not in hand
        {ES, "soltar", says(ip_drop_error_3), complaint},
        // Saving and loading use no turn; other words get the Spanish hints.
        saving(ES, "guardar"),
        saving(ES, "guardar partida"),
        saving(EN, "SAVE GAME"),
        saving(EN, "save file"),
        hint(ES, "guardar el juego", spanish_save_hint),
        hint(EN, "guardar el juego", spanish_save_hint),
        hint(EN, "save my game", spanish_save_hint),
        hint(ES, "guardar palo", spanish_save_hint),
        nothing_to_load(ES, "cargar"),
        nothing_to_load(EN, "load game"),
        hint(ES, "cargar la partida", spanish_load_hint),
        hint(EN, "load the game", spanish_load_hint),
        // Going: the last word decides; refusals use no turn.
        {ES, "ir", says(ip_go_error_2), complaint},
        {ES, "ir norte ya", says(ip_go_error_2), complaint},
        {EN, "go", says(ip_go_error_2), complaint},
        {ES, "ir al norte", says(ip_go_error_terrain_1), complaint},  // the ocean
        {ES, "n", says(ip_go_error_terrain_1), complaint},
        {EN, "walk n", says(ip_go_error_terrain_1), complaint},
        {ES, "ir oeste", says(ip_go_error_1), complaint, nullptr, on_west_shore},
        {EN, "w", says(ip_go_error_1), complaint, nullptr, on_west_shore},
        others(ES, "ir al este", "go", moved_east),
        others(ES, "e", "go", moved_east),
        others(EN, "go to the east", "go", moved_east),
        others(ES, "huir este", "go", moved_east),
        others(EN, "ir e", "go", moved_east),
        // Reading: where the book lies or in hand, once the key is installed.
        {ES, "leer el libro", reads(false), carried_out("read"), one_more_book_read},
        {EN, "read the book", reads(false), carried_out("read"), one_more_book_read},
        {ES, "leer el libro", reads(true), carried_out("read"), one_more_book_read,
         [](Stage& s) { s.give_to("player", "book"); }},
        {ES, "leer el libro", says(ip_read_error_5, "book"), complaint, nullptr, no_key},
        {ES, "leer el libro", says(ip_read_error_3, "book", "thief"), complaint, nullptr,
         [](Stage& s) { s.give_to("thief", "book"); }},
        {ES, "leer el palo", says(ip_read_error_2, "stick"), complaint},
        {ES, "leer la vaca", says(ip_read_error_2, "cow"), complaint},
        {ES, "leer", says(ip_read_error_4), complaint},
        {ES, "leer el unicornio", says(ip_read_error_1), complaint},
        // Talking.
        others(ES, "hablar con el ladrón", "talk", talked_to("thief"), keeper_first),
        others(EN, "talk to the thief", "talk", talked_to("thief"), keeper_first),
        {ES, "hablar con la vaca", says(ip_talk_2, "cow"), complaint},
        {ES, "hablar yo", says(ip_talk_2, "player"), complaint},
        {ES, "hablar con el ladrón", says(ip_talk_3, "thief"), complaint, nullptr,
         [](Stage& s) { s.being("thief")->isAgressive = true; }},
        {ES, "hablar", says(ip_talk_4), complaint},
        {ES, "hablar con el unicornio", says(ip_talk_1), complaint},
        // Attacking.
        others(ES, "atacar al ladrón", "attack", struck("thief")),
        others(EN, "kick the thief", "attack", struck("thief")),
        others(ES, "atacar a la vaca", "attack", struck("cow"), sure_blows),
        {ES, "atacar a vaca", says(ip_attack_error_1), complaint},  // "a" alone is no filler
        {ES, "atacar yo", says(ip_attack_error_2), complaint},
        {ES, "atacar jugadora", says(ip_attack_error_2), complaint},  // a keyword, no self word
        {EN, "attack me", says(ip_attack_error_2), complaint},
        {ES, "atacar el palo", says(ip_attack_error_3, "stick"), complaint},
        {ES, "atacar", says(ip_attack_4), complaint},
        // Stealing.
        others(ES, "robar el candil", "steal", stolen("lamp", "thief"), deft_hands),
        others(ES, "robar la hélice", "steal", stolen("propeller", "thief"),
               both(deft_hands,
                    [](Stage& s) {
                        // An upgrade is installed at once, so full hands do not matter.
                        s.give_to("thief", "propeller");
                        s.give_to("player", "stick");
                    })),
        {ES, "robar la hélice", says(ip_steal_error_3), complaint},
        {ES, "robar el candil", says(ip_steal_error_5), complaint, nullptr, full_hands},
        {ES, "robar el árbol", says(ip_steal_error_4, "tree"), complaint},
        {ES, "robar la vaca", says(ip_steal_error_2, "cow"), complaint},
        {ES, "robar el puñal", says(ip_steal_error_6, "dagger"), complaint},
        {ES, "robar la clave", says(ip_steal_error_7, "key"), complaint},
        {ES, "robar", says(ip_steal_error_8), complaint},
        {ES, "robar el unicornio", says(ip_steal_error_1), complaint},
        // Using re-dispatches as the command it becomes.
        {ES, "usar la vaca", says(ip_talk_2, "cow"), complaint},
        // A weapon in hand is used on the zone's first being, here the cow.
        others(ES, "usar al ladrón", "use", talked_to("thief"), keeper_first),
        others(ES, "usar el puñal", "use", struck("cow"), sure_blows),
        others(EN, "use my dagger", "use", struck("cow"), sure_blows),
        {ES, "usar el puñal", says(ip_use_error_2), complaint, nullptr, alone},
        {ES, "usar el libro", reads(false), carried_out("use"), one_more_book_read},
        {ES, "usar el palo", says(act_take_1, "stick"), carried_out("use"), to_hands("stick")},
        {ES, "usar el árbol", says(act_look_at_object_1, "tree"), carried_out("use")},
        {ES, "usar el palo", says(act_drop_1, "stick"), carried_out("use"), to_floor("stick"),
         [](Stage& s) { s.give_to("player", "stick"); }},
        {ES, "usar la clave", says(ip_drop_error_2, "key"), complaint},
        {ES, "usar el candil", says(ip_take_error_5, "lamp", "thief"), complaint},
        {ES, "usar", says(ip_use_error_3), complaint},
        {ES, "usar el unicornio", says(ip_use_error_1), complaint},
        // Giving is talking to whoever asks for the thing, at the asking step.
        others(ES, "dar el candil", "give", lamp_handed_to_thief, thief_asks_for_lamp),
        {ES, "dar el candil", says(ip_give_error_5, "lamp", "thief"), complaint, nullptr,
         both(keeper_first, [](Stage& s) { s.give_to("player", "lamp"); })},
        {ES, "dar el candil", says(ip_give_error_7), complaint, nullptr,
         [](Stage& s) {
             s.give_to("player", "lamp");
             s.beings() = {s.world.player};
         }},
        {ES, "dar el puñal", says(ip_give_error_6), complaint},
        {ES, "dar el candil", says(ip_give_error_4), complaint},  // the Thief holds it
        {ES, "dar el palo", says(ip_give_error_4), complaint},    // it lies here
        {ES, "dar la vaca", says(ip_give_error_2, "cow"), complaint},
        {ES, "dar la clave", says(ip_give_error_3, "key"), complaint},
        {ES, "dar palo a la bruja", says(ip_give_error_1), complaint},
        {ES, "dar", says(ip_give_error_8), complaint},
        // The hidden command closes the window; the next prompt ends the game.
        {EN, "closenow", nothing, carried_out("closenow"), nullptr, nullptr, false, window_closed},
    };
    // Closing asks first: answered no, the game goes on, and the question used the turn.
    each_word(lines, {"cerrar", "salir"},
              {ES, "", close_cancelled, carried_out("close"), nullptr, answers_no});
    each_word(lines, {"close", "exit", "quit"},
              {EN, "", close_cancelled, carried_out("close"), nullptr, answers_no});
    // Every other word of each command, carried out.
    each_word(lines, {"observar", "inspeccionar", "comprobar", "percibir"},
              {ES, " el palo", says(act_look_at_object_1, "stick"), carried_out("look")});
    each_word(lines, {"observe", "check", "see", "perceive"},
              {EN, " the stick", says(act_look_at_object_1, "stick"), carried_out("look")});
    each_word(lines, {"equipar", "sujetar", "aceptar"},
              {ES, " el palo", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")});
    each_word(
        lines, {"grab", "equip", "hold", "accept"},
        {EN, " the stick", says(act_take_1, "stick"), carried_out("take"), to_hands("stick")});
    each_word(
        lines,
        {"desequipar", "quitar", "quitarme", "quitarse", "quitarte", "desinstalar", "tirar",
         "lanzar"},
        {ES, " el puñal", says(act_drop_1, "dagger"), carried_out("drop"), to_floor("dagger")});
    each_word(
        lines, {"release", "remove", "uninstall", "throw", "launch"},
        {EN, " the dagger", says(act_drop_1, "dagger"), carried_out("drop"), to_floor("dagger")});
    each_word(lines, {"andar", "caminar", "moverse", "correr", "escapar"},
              others(ES, " al este", "go", moved_east));
    each_word(lines, {"walk", "move", "run", "escape", "flee"},
              others(EN, " east", "go", moved_east));
    each_word(lines, {"reproducir", "decodificar", "descodificar", "abrir", "desbloquear"},
              {ES, " el libro", reads(false), carried_out("read"), one_more_book_read});
    each_word(lines, {"play", "decode", "open", "unlock"},
              {EN, " the book", reads(false), carried_out("read"), one_more_book_read});
    each_word(lines, {"conversar", "cotillear", "discutir", "dialogar"},
              others(ES, " con el ladrón", "talk", talked_to("thief"), keeper_first));
    each_word(lines, {"preguntar", "decir"},
              others(ES, " al ladrón", "talk", talked_to("thief"), keeper_first));
    each_word(lines, {"speak", "ask", "chat", "gossip", "converse", "discuss", "dialogue"},
              others(EN, " to the thief", "talk", talked_to("thief"), keeper_first));
    each_word(lines,
              {"golpear", "pegar", "matar", "disparar", "machacar", "aplastar", "petar", "aporrear",
               "destruir", "aniquilar", "reventar"},
              others(ES, " al ladrón", "attack", struck("thief"), sure_blows));
    each_word(lines, {"attack", "hit", "punch", "kill", "shoot"},
              others(EN, " the thief", "attack", struck("thief"), sure_blows));
    each_word(lines, {"mangar", "sisar", "hurtar", "choricear", "chorizar"},
              others(ES, " el candil", "steal", stolen("lamp", "thief"), deft_hands));
    each_word(lines, {"steal", "rob", "snatch", "thieve"},
              others(EN, " the lamp", "steal", stolen("lamp", "thief"), deft_hands));
    each_word(
        lines, {"interaccionar", "interactuar"},
        {ES, " con el palo", says(act_take_1, "stick"), carried_out("use"), to_hands("stick")});
    each_word(
        lines, {"interact"},
        {EN, " with the stick", says(act_take_1, "stick"), carried_out("use"), to_hands("stick")});
    each_word(lines, {"regalar", "ofrecer", "entregar"},
              others(ES, " el candil", "give", lamp_handed_to_thief, thief_asks_for_lamp));
    each_word(lines, {"give", "gift", "offer"},
              others(EN, " the lamp", "give", lamp_handed_to_thief, thief_asks_for_lamp));
    return lines;
}

TEST(UnderstandInput, EveryTypedLineGetsItsOneOutcome) {
    for (const LineCase& c : typed_lines()) {
        SCOPED_TRACE("\"" + c.line + "\" in a game in " + c.lang);
        Stage stage(c.lang);
        if (c.prepare) c.prepare(stage);
        TextBuffer expected;
        c.shows(stage, expected);
        Snapshot after(stage);
        if (c.change) c.change(stage, after);

        stage.run(c.line);

        if (uses_turn(c.outcome)) {
            EXPECT_TRUE(stage.world.generalSettings.hasInputAction)
                << must_use_the_turn(c.outcome.command);
        } else {
            EXPECT_FALSE(stage.world.generalSettings.hasInputAction)
                << (c.outcome.command.empty() ? std::string("a complaint")
                                              : "\"" + std::string(c.outcome.command) + "\"")
                << " used the player's turn";
        }
        if (c.effect) c.effect(stage);
        if (c.othersAction) continue;
        EXPECT_EQ(stage.tb(), expected);
        EXPECT_EQ(Snapshot(stage), after);
    }
}

// Every word a command starts with begins a line above that carries that command out, and
// the test above holds the line to the turn it must use: every command carried out uses it,
// but saving and loading. So a command that forgets to use its turn fails, however many of
// its complaints the lines hold, and so does a word that reaches another command.
TEST(UnderstandInput, EveryCommandWordBeginsALineThatCarriesItsCommandOut) {
    // By first word: the commands the lines it begins carry out (none, if all are complaints).
    std::map<std::string, std::set<std::string_view>> carriedOut;
    for (const LineCase& c : typed_lines()) {
        const Words words = split_input(c.line);
        if (words.empty()) continue;
        std::set<std::string_view>& commands = carriedOut[words.front()];
        if (!c.outcome.command.empty()) commands.insert(c.outcome.command);
    }
    std::string lacking;
    for (const CommandWords& command : command_words()) {
        for (const std::string_view word : command.words) {
            const auto begun = carriedOut.find(std::string(word));
            std::string lines = "begins no line";
            if (begun != carriedOut.end()) {
                if (begun->second.contains(command.command)) continue;
                lines = "begins only complaints";
                if (!begun->second.empty()) {
                    lines = "begins lines carrying out";
                    for (const std::string_view other : begun->second)
                        lines += " " + std::string(other);
                    lines += ", not " + std::string(command.command);
                }
            }
            lacking += "\n  \"" + std::string(word) + "\" (" + std::string(command.command) +
                       ", carried out " +
                       (leaves_the_turn(command.command) ? "using no turn" : "using the turn") +
                       "): " + lines;
        }
    }
    EXPECT_TRUE(lacking.empty()) << "command words no line of typed_lines() carries out:"
                                 << lacking;
}

// Only saving and loading are marked in command_words() as leaving the turn unused: a command
// marked so by mistake, that forgot line.used_turn(), fails here as well as in its lines.
TEST(UnderstandInput, OnlySavingAndLoadingAreMarkedToLeaveTheTurnUnused) {
    for (const CommandWords& command : command_words()) {
        if (leaves_the_turn(command.command)) {
            EXPECT_TRUE(command.turn == Turn::neverUsed)
                << "\"" << command.command << "\" leaves the turn unused; its row must say so";
        } else {
            EXPECT_TRUE(command.turn == Turn::used)
                << "\"" << command.command << "\" is marked Turn::neverUsed; "
                << must_use_the_turn(command.command);
        }
    }
}

// ---------------------------------------------------------------- directions and terrain

// Every cell of the island and every direction, with no ability and with all of them:
// off the map first, then the terrain rules in their order; anything else is a move.
TEST(UnderstandInputSlow, GoingSweepsEveryZoneAndDirection) {
    TempGameDir dir;
    HeadlessSession session;
    World world("spanish");
    world.terminalSettings.delay = 0;
    world.terminalSettings.turnDelay = 0;
    const struct {
        const char* word;
        int dx, dy;
    } directions[] = {{"norte", 0, -1}, {"s", 0, 1}, {"east", 1, 0}, {"o", -1, 0}};
    using Complaint = void (*)(const loc::TS&, loc::TB&);
    const std::map<std::string, Complaint> refusals{
        {"ocean", loc::ip_go_error_terrain_1},        {"mountain", loc::ip_go_error_terrain_2},
        {"pebbles", loc::ip_go_error_terrain_3},      {"desert", loc::ip_go_error_terrain_4},
        {"poison", loc::ip_go_error_terrain_5},       {"templeWall", loc::ip_go_error_terrain_6},
        {"templeInside", loc::ip_go_error_terrain_7}, {"bigRock", loc::ip_go_error_terrain_8}};
    int moves = 0, walls = 0;
    for (bool everyAbility : {false, true}) {
        for (int x = 0; x < 13; ++x) {
            for (int y = 0; y < 10; ++y) {
                for (const auto& d : directions) {
                    world.place_player_at(x, y);
                    for (auto key : classes::UnlockedAbilities::keys)
                        *world.player->unlocked_abilities.find(key) = everyAbility;
                    const int tx = x + d.dx, ty = y + d.dy;
                    const bool offMap = tx < 0 || ty < 0 || tx > 12 || ty > 9;
                    const classes::zone* target = offMap ? nullptr : &world.zone_at(tx, ty);
                    // Entering the Goddess's room plays the ending, which is not this test's.
                    if (target && target->has_special_screen && everyAbility) continue;
                    SCOPED_TRACE("from (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                 d.word + (everyAbility ? " with" : " without") + " every ability");

                    TextBuffer expected;
                    bool refused = true;
                    if (offMap) {
                        loc::ip_go_error_1(world.terminalSettings, expected);
                    } else if (target->terrain == "templeWall" || target->terrain == "bigRock") {
                        refusals.at(target->terrain)(world.terminalSettings, expected);
                        ++walls;
                    } else if (!everyAbility && refusals.contains(target->terrain)) {
                        refusals.at(target->terrain)(world.terminalSettings, expected);
                    } else {
                        refused = false;
                        ++moves;
                    }
                    world.textBuffer.clear();
                    world.generalSettings.hasInputAction = false;
                    understand_input({"ir", d.word}, world.terminalSettings, world.textBuffer,
                                     world.currentZone, world.currentMap, world.generalSettings);
                    EXPECT_EQ(world.generalSettings.hasInputAction, !refused);
                    if (refused) {
                        EXPECT_EQ(world.textBuffer, expected);
                        EXPECT_EQ(world.generalSettings.player_coordinates,
                                  (classes::Coordinates{x, y}));
                    }
                }
            }
        }
    }
    // The sweep met both kinds of ground that stay closed, and moves with and without help.
    EXPECT_GT(walls, 0);
    EXPECT_GT(moves, 0);
}

// ---------------------------------------------------------------- reading lines at the prompt

struct Prompt : ::testing::Test {
    TempGameDir dir;
    HeadlessSession session;
    World world{"spanish"};
    ExitTrap trap;

    Prompt() {
        world.terminalSettings.delay = 0;
        world.terminalSettings.turnDelay = 0;
    }
    void listen() {
        listen_to_player(world.terminalSettings, world.textBuffer, world.currentZone,
                         world.currentMap, world.generalSettings);
    }
    TextBuffer echo_of(const std::string& line) {
        TextBuffer echo;
        terminalManager::display_text_in_terminal(
            world.terminalSettings, echo,
            "[color=grey]" + terminalManager::escape_markup(line) + "[/color]");
        return echo;
    }
};

TEST_F(Prompt, EchoesTheLineInGreyExactlyAsTypedThenAnswersIt) {
    const auto stick = itemData::gen_stick(world.terminalSettings);
    world.currentZone.hasItems->push_back(stick);
    session.line("  Coger el   PALO ");
    listen();

    TextBuffer expected = echo_of("  Coger el   PALO ");
    loc::act_take_1(world.terminalSettings, expected, *stick);
    EXPECT_EQ(world.textBuffer, expected);
    EXPECT_EQ(world.player->holding, classes::ItemList{stick});
    EXPECT_TRUE(world.generalSettings.hasInputAction);
    const auto at = session.find("Coger el   PALO");
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(session.fg(at->first, at->second), cellterm::color_from_name("grey"));
}

TEST_F(Prompt, TypedMarkupIsShownAsTypedAndNeverColours) {
    session.line("[color=red]rojo[/color]");
    listen();
    const auto at = session.find("[color=red]rojo[/color]");
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(session.fg(at->first + 11, at->second), cellterm::color_from_name("grey"));
    EXPECT_FALSE(world.generalSettings.hasInputAction);
}

TEST_F(Prompt, ABlankLineIsEchoedAndAnsweredWithoutUsingTheTurn) {
    session.line("   ");
    listen();
    TextBuffer expected = echo_of("   ");
    loc::ip_nothing_error_1(world.terminalSettings, expected);
    EXPECT_EQ(world.textBuffer, expected);
    EXPECT_FALSE(world.generalSettings.hasInputAction);
}

TEST_F(Prompt, ComplaintsLeaveTheTurnToTheNextLine) {
    session.line("coger").line("ir").line("saltar");
    listen();
    listen();
    EXPECT_FALSE(world.generalSettings.hasInputAction);
    listen();
    EXPECT_TRUE(world.generalSettings.hasInputAction);
}

TEST_F(Prompt, EscapeOrAClosedWindowClosesTheGameWithStatusZero) {
    for (bool closeWindow : {false, true}) {
        HeadlessSession fresh;
        if (closeWindow)
            fresh.close_window();
        else
            fresh.escape();
        world.textBuffer.clear();
        try {
            listen();
            ADD_FAILURE() << "the game went on";
        } catch (const ExitCalled& exit) {
            EXPECT_EQ(exit.status, 0);
        }
        EXPECT_TRUE(world.textBuffer.empty() ||
                    world.textBuffer.back().find("[color=grey]") == std::string::npos)
            << "a cancelled line is not echoed";
        EXPECT_FALSE(world.generalSettings.hasInputAction);
    }
}

// The hidden command closes the window and the game goes on; the next prompt finds the
// window closed, its read cancels at once, and the game saves and ends with status 0.
TEST_F(Prompt, ClosenowClosesTheWindowAndTheNextPromptEndsTheGame) {
    session.line("closenow y más palabras");
    listen();
    EXPECT_FALSE(session.is_open());
    EXPECT_TRUE(world.generalSettings.hasInputAction);
    EXPECT_FALSE(fs::exists(saveSystem::savefile_path(world.generalSettings)));

    world.generalSettings.hasInputAction = false;
    try {
        listen();
        FAIL() << "the game went on with its window closed";
    } catch (const ExitCalled& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_FALSE(world.generalSettings.hasInputAction);
}

// ---------------------------------------------------------------- fuzzing the prompt

// Every word that starts a command or walks, as the parser knows them, but the closing ones:
// a close question would eat the next line, and closenow ends the game at the following
// prompt. Both are tested on their own.
std::vector<std::string> words_to_fuzz() {
    std::vector<std::string> words;
    for (const CommandWords& command : command_words()) {
        if (command.command == "close" || command.command == "closenow") continue;
        words.insert(words.end(), command.words.begin(), command.words.end());
    }
    for (const std::string_view word : direction_words()) words.emplace_back(word);
    return words;
}

// Lines of the game's words, fillers, names, accents, brackets, very long words and stray
// bytes, each read at the prompt and carried out: nothing may crash or hang, and the
// player's hands always add up.
class LineMaker {
  public:
    explicit LineMaker(std::uint64_t seed) : random_(seed) {}

    std::string line(const classes::zone& here) {
        const int words = pick(8);
        std::string typed;
        for (int i = 0; i < words; ++i) {
            if (i > 0) typed += pick(6) == 0 ? "   " : " ";
            typed += word(here);
        }
        return typed;
    }

  private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    const std::string& from(const std::vector<std::string>& list) {
        return list[static_cast<std::size_t>(pick(static_cast<int>(list.size())))];
    }

    std::string word(const classes::zone& here) {
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
                return from(commandWords_);
            case 3:
            case 4:
                return from(otherWords_);
            case 5:
            case 6:
                return name_in(here);
            case 7:
                return from(oddWords_);
            case 8: {
                std::string letters(static_cast<std::size_t>(50 + pick(200)), 'a');
                for (char& c : letters) c = static_cast<char>('a' + pick(26));
                return letters;
            }
            default: {
                std::string bytes(static_cast<std::size_t>(1 + pick(8)), '\0');
                for (char& c : bytes) c = static_cast<char>(pick(256));
                return bytes;
            }
        }
    }

    // A noun or keyword of something here, in a random case.
    std::string name_in(const classes::zone& here) {
        std::vector<std::string> names;
        const auto add = [&names](const auto& entity) {
            names.push_back(entity->name.noun);
            for (const auto& k : entity->keywords) names.push_back(k);
        };
        for (const auto& thing : *here.hasItems) add(thing);
        for (const auto& being : *here.hasCreatures) {
            add(being);
            for (const auto& held : being->holding) add(held);
        }
        if (names.empty()) return "palo";
        std::string name = from(names);
        if (pick(3) == 0) name = textUtils::upper(name);
        return name;
    }

    std::mt19937_64 random_;
    const std::vector<std::string> commandWords_ = words_to_fuzz();
    const std::vector<std::string> otherWords_{
        "el",        "la",      "los",      "las",       "un",         "una",      "a",
        "al",        "hacia",   "con",      "mi",        "mis",        "tu",       "su",
        "the",       "at",      "to",       "towards",   "up",         "with",     "my",
        "your",      "from",    "this",     "manos",     "mano",       "hands",    "inventario",
        "inventory", "mejoras", "upgrades", "upgrade",   "alrededor",  "área",     "around",
        "zone",      "luna",    "moon",     "marevanta", "brokenmoon", "juego",    "partida",
        "game",      "file",    "yo",       "mí",        "náufrago",   "naufrago", "me",
        "castaway",  "player"};
    const std::vector<std::string> oddWords_{
        "[color=red]", "[/color]", "[",    "]", "[[",   "]]", "[color=", "{}", "%s", "%n",
        "\\",          "NÁUFRAGO", "ÁREA", "Ñ", "über", "ÇA", "sí",      "Sí", "ß",  "€",
        "🌙",           "\"",       "'",    ".", "...",  ",",  "¿",       "¡"};
};

TEST(ListenToPlayerSlow, FuzzedLinesNeverBreakTheGame) {
    constexpr int kLines = 100000;
    TempGameDir dir;
    ExitTrap trap;
    LineMaker maker(20261214);
    std::unique_ptr<HeadlessSession> session;
    std::unique_ptr<World> world;
    // The text area alone, as wide as in the game but only four lines tall, at the left of
    // a window just big enough for it: every line is still wrapped, scrolled and drawn in
    // full, on a screen that is quick to redraw.
    const auto fresh_window = [&] {
        session.reset();
        session = std::make_unique<HeadlessSession>();
        const TerminalSettings& ts = world->terminalSettings;
        cellterm::set("window: size=" + ts.windowWidth + "x" + ts.windowHeight);
    };
    const auto fresh_game = [&] {
        world.reset();
        world = std::make_unique<World>("spanish");
        testSupport::small_text_window(world->terminalSettings);
        fresh_window();
    };
    fresh_game();
    int games = 1;
    for (int i = 0; i < kLines; ++i) {
        // Keep a line in hand beyond the one read, for any question the line asks.
        while (session->pending_input() < 4) session->line(maker.line(world->currentZone));
        try {
            listen_to_player(world->terminalSettings, world->textBuffer, world->currentZone,
                             world->currentMap, world->generalSettings);
        } catch (const ExitCalled& exit) {
            // A game may end (the ending closed, going on declined): start another.
            ASSERT_EQ(exit.status, 0);
            fresh_game();
            ++games;
            continue;
        } catch (const cellterm::testing::ScriptExhausted&) {
            // A question asked again and again until the lines in hand ran out.
            fresh_game();
            ++games;
            continue;
        }
        world->generalSettings.hasInputAction = false;
        // A new window now and then keeps the headless terminal's logs short.
        if (i % 10000 == 9999) fresh_window();
        const auto player = entityChecks::get_player(world->currentZone);
        ASSERT_TRUE(player.has_value()) << "line " << i;
        int held = 0;
        for (const auto& thing : player->player->holding) held += thing->neededHands;
        ASSERT_EQ(player->player->number_of_free_hands, player->player->number_of_hands - held)
            << "line " << i;
        ASSERT_LE(world->textBuffer.size(),
                  static_cast<std::size_t>(world->terminalSettings.textBufferSize));
    }
    RecordProperty("games", games);
}

}  // namespace
}  // namespace inputParser

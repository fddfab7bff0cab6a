// The game's object model: things, beings, zones, the island and the general
// settings. Things and beings live on the heap behind shared pointers, so an
// entity moved from the floor to a hand is the same object in another list.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform.hpp"

namespace classes {

// The seven name forms of an entity, in one language. An entity made in a
// language the catalogue doesn't know keeps them all empty.
struct NameForms {
    std::string noun;      // shown to the player; lower-cased, it is matched against typed names
    std::string definite;  // "el", "la", "the"
    std::string
        indefinite;       // "un", "una", "some", "a lot of", or the definite one for unique things
    std::string ending;   // Spanish agreement ending: "o", "a", "os", "as"; "" in English
    std::string ofThe;    // "del", "de la"; "'s" or "'"
    std::string pronoun;  // "él", "ella"; "it", "he", "she", "they"
    std::string toThe;    // "al", "a la"; "at the"
    bool operator==(const NameForms&) const = default;
};

using Keywords = std::vector<std::string>;
using Coordinates =
    std::pair<int, int>;  // (x, y): x the column west to east, y the row north to south

class zone;

// Every thing and being. kind() is the class name: "item", "weapon", "book",
// "upgrade", "creature", "npc" or "player".
class Entity {
  public:
    virtual ~Entity() = default;
    virtual std::string_view kind() const = 0;

  protected:
    Entity() = default;
    Entity(const Entity&) =
        default;  // entities are never copied by the game; only derived types may
    Entity& operator=(const Entity&) = default;
};

// ---------------------------------------------------------------- things

class itemBase : public Entity {
  public:
    NameForms name;
    Keywords keywords;
    std::string displayColor;
    std::string description;
    int mass;
    bool isHoldable;
    int neededHands;

  protected:
    itemBase(std::string displayColor, int mass, bool isHoldable, int neededHands);
};

class item : public itemBase {
  public:
    item(int mass, bool isHoldable, int neededHands);
    std::string_view kind() const override { return "item"; }
};

class weapon : public itemBase {
  public:
    weapon(int mass, int neededHands, int power, int defense, int skill, int perception);
    std::string_view kind() const override { return "weapon"; }
    int power;
    int defense;
    int skill;
    int perception;
};

class book : public itemBase {
  public:
    book(int mass, bool isHoldable, int neededHands);
    std::string_view kind() const override { return "book"; }
    std::string text;
    bool has_been_read = false;
};

class upgrade : public itemBase {
  public:
    // `isHoldable` is accepted and ignored: an upgrade can always be held.
    upgrade(int mass, bool isHoldable, int neededHands, std::string ability, int maxHealth,
            int power, int defense, int skill, int perception, int number_of_hands);
    std::string_view kind() const override { return "upgrade"; }
    std::string ability;  // the key of unlocked_abilities it unlocks
    std::string text;
    int maxHealth;
    int power;
    int defense;
    int skill;
    int perception;
    int number_of_hands;
};

using ItemPtr = std::shared_ptr<itemBase>;
using ItemList = std::vector<ItemPtr>;

// ---------------------------------------------------------------- beings

struct Stats {
    int power = 0;
    int defense = 0;
    int skill = 0;
    int perception = 0;
    bool operator==(const Stats&) const = default;
};

class creatureBase : public Entity {
  public:
    NameForms name;
    Keywords keywords;
    std::string description;
    std::string displayColor;
    int maxHealth;
    int health;
    int power;
    int defense;
    int skill;
    int perception;
    int number_of_hands;
    int number_of_free_hands;
    std::vector<std::string> states;  // nothing in the game uses it yet; saved games keep it
    ItemList holding;
    ItemList inventory;
    std::string attitude;  // "passive", "neutral" or "violent"
    bool isAgressive = false;

    void updateFreeHands();
    // Power, defence, skill and perception with what the being holds; the zone counts only
    // for the player.
    virtual Stats get_stats(const zone& currentZone) const;
    void heal(int healPoints);
    void heal_to_maxHealth();
    void set_agressive_status();

  protected:
    creatureBase(std::string displayColor, int maxHealth, int power, int defense, int skill,
                 int perception, int number_of_hands, std::string attitude);
    Stats stats_with_weapons() const;
};

class creature : public creatureBase {
  public:
    creature(int maxHealth, int power, int defense, int skill, int perception, int number_of_hands,
             std::string attitude);
    std::string_view kind() const override { return "creature"; }
};

class npc : public creatureBase {
  public:
    npc(int maxHealth, int power, int defense, int skill, int perception, int number_of_hands,
        std::string attitude, int dialogueType, int talk_times_for_action);
    std::string_view kind() const override { return "npc"; }
    int dialogueType;  // 0 talks, 1 trades, 2 gives, 3 heals, 4 marks the map
    std::vector<std::string> dialogueList;
    int talk_times_for_action;
    int dialogueCounter;
    std::string wanted_item = "none";
    std::string gift_item = "none";
    std::optional<Coordinates> zone_to_discover;
};

// The player's abilities, each unlocked by one upgrade and never locked again.
struct UnlockedAbilities {
    bool walk_on_water = false;
    bool walk_on_mountain = false;
    bool walk_on_pebbles = false;
    bool walk_on_desert = false;
    bool walk_on_poison = false;
    bool read_books = false;
    bool enter_temple = false;
    bool extra_arm = false;

    static constexpr std::array<std::string_view, 8> keys{
        "walk_on_water",  "walk_on_mountain", "walk_on_pebbles", "walk_on_desert",
        "walk_on_poison", "read_books",       "enter_temple",    "extra_arm"};
    // The flag stored under `key`, or nullptr for a key that is not one of the eight.
    bool* find(std::string_view key);
    const bool* find(std::string_view key) const;
    bool operator==(const UnlockedAbilities&) const = default;
};

class player : public creatureBase {
  public:
    player(int maxHealth, int power, int defense, int skill, int perception, int number_of_hands,
           std::string attitude);
    std::string_view kind() const override { return "player"; }
    // Adds the installed upgrades and the zone's modifiers to the being's values.
    Stats get_stats(const zone& currentZone) const override;
    std::vector<std::shared_ptr<upgrade>> upgrades;
    UnlockedAbilities unlocked_abilities;
    // Whether the castaway may walk onto ground of this terrain: plain ground always, the
    // ocean, the mountain, the pebbles, the desert, the Ionized Zones and the Temple's inside
    // with their abilities, its walls and the big rock never.
    bool can_walk_onto(std::string_view terrain) const;
};

using CreaturePtr = std::shared_ptr<creatureBase>;
using CreatureList = std::vector<CreaturePtr>;

// Takes `entry` out of `list`: at `index` when it stands there, as the search that found it
// says; should the list have changed since, wherever it first stands, so no other entry is
// ever lost. False when the list does not hold it at all.
template <typename T>
bool remove_entry(std::vector<std::shared_ptr<T>>& list,
                  const std::type_identity_t<std::shared_ptr<T>>& entry, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size() &&
        list[static_cast<std::size_t>(index)] == entry) {
        list.erase(list.begin() + index);
        return true;
    }
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == entry) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- places

// Screens a zone can run when the player enters it, stored by name so that a
// saved game can name them too.
enum class SpecialScreen {
    enter_goddess_room,
};

class zone {
  public:
    zone();
    std::string name;
    std::string description;
    std::string terrain;
    std::string localizer;
    int powerMod = 0;
    int defenseMod = 0;
    int skillMod = 0;
    int perceptionMod = 0;
    // Shared with `currentZone` while the player stands here.
    std::shared_ptr<ItemList> hasItems;
    std::shared_ptr<CreatureList> hasCreatures;
    bool has_special_screen = false;
    std::optional<SpecialScreen> associated_special_screen;
};

struct iconCell {
    std::string tile;   // a name of the tile table
    std::string color;  // a colour name
    int level = 0;      // 0 undiscovered, 1 discovered, 2 visited
    bool operator==(const iconCell&) const = default;
};

// Grids are columns of cells: grid[x][y].
template <typename T>
using Grid = std::vector<std::vector<T>>;

class terrainMap {
  public:
    terrainMap() = default;
    Grid<std::shared_ptr<zone>> zone_map;
    Grid<iconCell> icon_map;
};

// Which parts of the panels are drawn. The visible names are the keys the save
// file and the game use: "map", "map border", "map player icon", "statUI",
// "statUI border", "terminal stream".
struct DisplayFlags {
    bool map = true;
    bool map_border = true;
    bool map_player_icon = true;
    bool statUI = true;
    bool statUI_border = true;
    bool terminal_stream = true;

    static constexpr std::array<std::string_view, 6> keys{
        "map", "map border", "map player icon", "statUI", "statUI border", "terminal stream"};
    // The flag stored under `key`, or nullptr for a key that is not one of the six.
    bool* find(std::string_view key);
    const bool* find(std::string_view key) const;
    bool operator==(const DisplayFlags&) const = default;
};

// The game's counters, saved with the game. Visible names: "creatures killed",
// "npcs killed", "zones discovered", "zones visited", "books read".
struct Statistics {
    int creatures_killed = 0;
    int npcs_killed = 0;
    int zones_discovered = 0;
    int zones_visited = 0;
    int books_read = 0;

    static constexpr std::array<std::string_view, 5> keys{
        "creatures killed", "npcs killed", "zones discovered", "zones visited", "books read"};
    // The counter stored under `key`, or nullptr for a key that is not one of the five.
    int* find(std::string_view key);
    const int* find(std::string_view key) const;
    bool operator==(const Statistics&) const = default;
};

// The one save file's name, the game's own: a save naming any other file is not loaded.
inline constexpr const char* SAVEFILE_NAME = "savefile1.dat";

class generalSettings {
  public:
    explicit generalSettings(std::string selected_language);
    std::string savefile_name = SAVEFILE_NAME;
    std::string selected_language;
    Coordinates player_coordinates{0, 0};
    Coordinates map_dimensions{0, 0};
    Coordinates respawn_coordinates{0, 0};
    std::map<std::string, int> tilesetDict;
    DisplayFlags should_display_dict;
    CreatureList turnList;
    int current_turn_index = 0;
    bool hasInputAction = false;
    bool should_restart_turn_list = false;
    bool player_goes_first = false;
    Statistics statistics;
    // The chance behind damage and flight. It is the running game's, not saved data: a
    // loaded game keeps the source it had.
    std::shared_ptr<platform::RandomSource> randomSource = platform::make_random_source();
};

}  // namespace classes

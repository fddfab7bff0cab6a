// The save file's content: the game written as JSON, and a JSON text read back and
// checked into objects of its own.
//
// Each saved class lists its fields once, in its `fields` below: the key, the member and,
// for a number, the range a game can hold. Writing walks that list putting each value into
// the JSON; reading walks the same list taking each value out and checking it, so a field
// can be neither written and forgotten on reading nor the reverse. What no single field
// shows (one player, last in its zone; a character met twice; hands that cannot hold what
// they hold...) is checked once the whole island is read. A refusal names the path of what
// it refused, as "currentMap.zone_map[1][2].hasCreatures[0].power: out of range ...".
#include <algorithm>
#include <array>
#include <climits>
#include <concepts>
#include <cstdint>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "cellterm/colors.hpp"
#include "dialogue.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "mapData/tilesetData.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveLimits.hpp"
#include "saveSystem.hpp"

namespace saveSystem {

namespace {

// Keys stay in the order they are written, so the file reads as the model does.
using WrittenJson = nlohmann::ordered_json;
// A text is read into a plain tree: its objects are sorted maps, so reading one of many
// members takes no longer than sorting them.
using Json = nlohmann::json;

using classes::book;
using classes::Coordinates;
using classes::creatureBase;
using classes::itemBase;
using classes::npc;
using classes::upgrade;
using classes::weapon;

using namespace saveLimits;

constexpr Range FORMAT{SAVE_FORMAT, SAVE_FORMAT};

constexpr std::string_view LANGUAGES[] = {"spanish", "english"};
constexpr std::string_view SAVEFILE_NAMES[] = {classes::SAVEFILE_NAME};

std::string_view special_screen_name(classes::SpecialScreen screen) {
    switch (screen) {
        case classes::SpecialScreen::enter_goddess_room:
            return "enter_goddess_room";
    }
    return "";
}

// ================================================================ the fields of each class
//
// Every range and check below is one that play keeps: beside each is the move that could carry
// a file within it past it, played one step past its top in tests/play/bounds_test.cpp
// (AtTheTop/StepPastTheTopSlow), or why no move can.

// `Self` is `T` or `const T`: writing walks a const object, reading a fresh one.
template <typename Self, typename T>
concept Of = std::same_as<std::remove_const_t<Self>, T>;

// `T` with the constness of `Self`.
template <typename Self, typename T>
using Like = std::conditional_t<std::is_const_v<Self>, const T, T>;

template <typename Base, typename Self>
Like<Self, Base>& as_base(Self& thing) {
    return thing;
}

// No move changes a name: a corpse is a new thing, named after its being
// (check_and_count_corpse).
template <Of<classes::NameForms> Self, typename V>
void fields(Self& name, V& v) {
    v.text("noun", name.noun);
    v.text("definite", name.definite, MAX_SHORT_FORM_BYTES);
    v.text("indefinite", name.indefinite, MAX_SHORT_FORM_BYTES);
    v.text("ending", name.ending, MAX_SHORT_FORM_BYTES);
    v.text("ofThe", name.ofThe, MAX_SHORT_FORM_BYTES);
    v.text("pronoun", name.pronoun, MAX_SHORT_FORM_BYTES);
    v.text("toThe", name.toThe, MAX_SHORT_FORM_BYTES);
}

// What every thing has; its "kind" comes before, written by the list that holds it. No move
// changes a thing's fields but a book's has_been_read, a flag: things are moved, never made,
// but for corpses (check_and_count_corpse).
template <Of<itemBase> Self, typename V>
void fields(Self& thing, V& v) {
    v.object("name", thing.name);
    v.texts("keywords", thing.keywords, MAX_KEYWORDS);
    v.color("displayColor", thing.displayColor);
    v.text("description", thing.description);
    v.number("mass", thing.mass, MASS);
    v.flag("isHoldable", thing.isHoldable);
    v.number("neededHands", thing.neededHands, HANDS_OF_A_THING);
}

template <Of<weapon> Self, typename V>
void fields(Self& thing, V& v) {
    fields(as_base<itemBase>(thing), v);
    v.number("power", thing.power, STAT);
    v.number("defense", thing.defense, STAT);
    v.number("skill", thing.skill, STAT);
    v.number("perception", thing.perception, STAT);
}

template <Of<book> Self, typename V>
void fields(Self& thing, V& v) {
    fields(as_base<itemBase>(thing), v);
    v.text("text", thing.text);
    v.flag("has_been_read", thing.has_been_read);
}

template <Of<upgrade> Self, typename V>
void fields(Self& thing, V& v) {
    fields(as_base<itemBase>(thing), v);
    v.choice("ability", thing.ability, classes::UnlockedAbilities::keys);
    v.text("text", thing.text);
    v.number("maxHealth", thing.maxHealth, UPGRADE_HEALTH);
    v.number("power", thing.power, STAT);
    v.number("defense", thing.defense, STAT);
    v.number("skill", thing.skill, STAT);
    v.number("perception", thing.perception, STAT);
    v.number("number_of_hands", thing.number_of_hands, HANDS_OF_A_THING);
}

// The fields of the thing's own class.
template <typename Self, typename V>
requires Of<Self, itemBase>
void fields_of_kind(Self& thing, V& v) {
    if (auto* w = dynamic_cast<Like<Self, weapon>*>(&thing))
        fields(*w, v);
    else if (auto* b = dynamic_cast<Like<Self, book>*>(&thing))
        fields(*b, v);
    else if (auto* u = dynamic_cast<Like<Self, upgrade>*>(&thing))
        fields(*u, v);
    else
        fields(thing, v);  // a plain item has no more than every thing has
}

// What every being has; its "kind" comes before, written by the list that holds it. Its noun
// and keywords are kept short enough for its corpse's (checked with the being; played: a being
// of the most keywords, and one of the longest noun, killed). Its texts, its four values and
// its states never change in play.
template <Of<creatureBase> Self, typename V>
void fields(Self& being, V& v) {
    v.object("name", being.name);
    v.texts("keywords", being.keywords, MAX_BEING_KEYWORDS, MAX_BEING_NAME_BYTES);
    v.text("description", being.description);
    v.color("displayColor", being.displayColor);
    // Raised by installing an upgrade (played: one taken, one stolen); see check().
    v.number("maxHealth", being.maxHealth, MAX_HEALTH);
    // Raised by installing and by healing, to the maximum (played: each way of talking); it
    // falls in fights and flights, but a being is never saved at 0 or less: killed, or the
    // player healed where it wakes (played: a death, a flight).
    v.number("health", being.health, HEALTH);
    v.number("power", being.power, STAT);
    v.number("defense", being.defense, STAT);
    v.number("skill", being.skill, STAT);
    v.number("perception", being.perception, STAT);
    // Raised by installing (played); the free hands are counted again on reading.
    v.number("number_of_hands", being.number_of_hands, HANDS);
    v.number("number_of_free_hands", being.number_of_free_hands, HANDS);
    v.texts("states", being.states, MAX_STATES);
    // Taking, dropping, theft, trade and kills move things, never make them: no list outgrows
    // the island's things (played: a zone holding every thing of the island).
    v.things("holding", being.holding);
    v.things("inventory", being.inventory);
    v.text("attitude", being.attitude);
    v.flag("isAgressive", being.isAgressive);
}

template <Of<npc> Self, typename V>
void fields(Self& character, V& v) {
    fields(as_base<creatureBase>(character), v);
    // Its way of talking, its lines and its step never change in play.
    v.number("dialogueType", character.dialogueType, DIALOGUE_TYPE);
    v.texts("dialogueList", character.dialogueList, MAX_DIALOGUE_LINES);
    v.number("talk_times_for_action", character.talk_times_for_action, TALK_STEPS);
    // Talking moves it on, never past its last line (played: each way of talking, talked
    // through with the fewest lines it needs); see check().
    v.number("dialogueCounter", character.dialogueCounter, DIALOGUE_LINE);
    v.text("wanted_item", character.wanted_item);
    v.text("gift_item", character.gift_item);
    v.optional_cell("zone_to_discover", character.zone_to_discover);
}

template <Of<classes::player> Self, typename V>
void fields(Self& castaway, V& v) {
    fields(as_base<creatureBase>(castaway), v);
    // Installing adds to them (played: every thing of the island but one installed).
    v.upgrades("upgrades", castaway.upgrades);
    v.table("unlocked_abilities", castaway.unlocked_abilities);
}

template <typename Self, typename V>
requires Of<Self, creatureBase>
void fields_of_kind(Self& being, V& v) {
    if (auto* character = dynamic_cast<Like<Self, npc>*>(&being))
        fields(*character, v);
    else if (auto* castaway = dynamic_cast<Like<Self, classes::player>*>(&being))
        fields(*castaway, v);
    else
        fields(being, v);  // a creature has no more than every being has
}

// A zone's texts, modifiers and screen never change in play; its lists are the island's
// things and beings, moved from list to list (played: a zone holding every thing).
template <Of<classes::zone> Self, typename V>
void fields(Self& place, V& v) {
    v.text("name", place.name);
    v.text("description", place.description);
    v.text("terrain", place.terrain);
    v.text("localizer", place.localizer);
    v.number("powerMod", place.powerMod, STAT);
    v.number("defenseMod", place.defenseMod, STAT);
    v.number("skillMod", place.skillMod, STAT);
    v.number("perceptionMod", place.perceptionMod, STAT);
    v.things("hasItems", place.hasItems);
    v.beings("hasCreatures", place.hasCreatures);
    v.flag("has_special_screen", place.has_special_screen);
    v.special_screen("associated_special_screen", place.associated_special_screen);
}

template <Of<classes::iconCell> Self, typename V>
void fields(Self& icon, V& v) {
    v.text("tile", icon.tile);
    v.text("color", icon.color);
    // Uncovering and marking set it to 1 or 2 (played: a zone entered, a character that marks
    // the map).
    v.number("level", icon.level, LEVEL);
}

template <Of<classes::terrainMap> Self, typename V>
void fields(Self& island, V& v) {
    v.grid("zone_map", island.zone_map);
    v.grid("icon_map", island.icon_map);
}

// Loading takes over the first five and the statistics; the rest is the running game's
// (tiles, panels shown, the round's turns), kept in the file whole and read for its shape.
template <Of<classes::generalSettings> Self, typename V>
void fields(Self& settings, V& v) {
    // The name, the language, the island's size and the respawn cell never change in play;
    // the player's cell follows moves, flights and deaths (see check_world).
    v.choice("savefile_name", settings.savefile_name, SAVEFILE_NAMES);
    v.choice("selected_language", settings.selected_language, LANGUAGES);
    v.cell("player_coordinates", settings.player_coordinates);
    v.dimensions("map_dimensions", settings.map_dimensions);
    v.cell("respawn_coordinates", settings.respawn_coordinates);
    v.tiles("tilesetDict", settings.tilesetDict);
    v.table("should_display_dict", settings.should_display_dict);
    v.turns("turnList", settings.turnList);
    v.number("current_turn_index", settings.current_turn_index, ANY_WHOLE);
    v.flag("hasInputAction", settings.hasInputAction);
    v.flag("should_restart_turn_list", settings.should_restart_turn_list);
    v.flag("player_goes_first", settings.player_goes_first);
    // Each counter stops at its top (played: each one counted there).
    v.table("statistics", settings.statistics, COUNTER);
}

// The whole file.
struct Savegame {
    int format;
    classes::terrainMap& currentMap;
    classes::generalSettings& generalSettings;
};
struct ConstSavegame {
    int format;
    const classes::terrainMap& currentMap;
    const classes::generalSettings& generalSettings;
};

template <typename Self, typename V>
requires Of<Self, Savegame> || Of<Self, ConstSavegame>
void fields(Self& whole, V& v) {
    v.number("format", whole.format, FORMAT);
    v.object("currentMap", whole.currentMap);
    v.object("generalSettings", whole.generalSettings);
}

// ================================================================ writing

// An object's members, in the order they are written.
using Members = std::vector<std::pair<std::string, WrittenJson>>;

// The object of these members, made at once. Grown a member at a time, an object of the
// written JSON would copy the members it already holds each time it moved them (their keys
// cannot be moved) and let the copies go, and letting a list or an object go takes memory in a
// destructor, where running out of it could not be told: the room for every member is taken
// first, and each is moved in.
WrittenJson object_of(Members&& members) {
    WrittenJson object = WrittenJson::object();
    auto& held = object.get_ref<WrittenJson::object_t&>();
    held.reserve(members.size());
    for (auto& [key, value] : members) held.emplace_back(std::move(key), std::move(value));
    return object;
}

class Writer {
  public:
    explicit Writer(const classes::terrainMap& island) : island_(island) {}

    void number(const char* key, int value, Range) { put(key, value); }
    void flag(const char* key, bool value) { put(key, value); }
    void text(const char* key, const std::string& value, std::size_t = MAX_TEXT_BYTES) {
        put(key, value);
    }
    void color(const char* key, const std::string& value) { put(key, value); }
    void choice(const char* key, const std::string& value, std::span<const std::string_view>) {
        put(key, value);
    }
    void texts(const char* key, const std::vector<std::string>& values, std::size_t,
               std::size_t = MAX_TEXT_BYTES) {
        put(key, values);
    }
    template <typename T>
    void object(const char* key, const T& value) {
        put(key, written(value));
    }
    void cell(const char* key, const Coordinates& at) { put(key, pair(at)); }
    void dimensions(const char* key, const Coordinates& size) { put(key, pair(size)); }
    void optional_cell(const char* key, const std::optional<Coordinates>& at) {
        put(key, at ? pair(*at) : WrittenJson(nullptr));
    }
    void special_screen(const char* key, const std::optional<classes::SpecialScreen>& screen) {
        put(key, screen ? WrittenJson(std::string(special_screen_name(*screen)))
                        : WrittenJson(nullptr));
    }
    template <typename Table>
    void table(const char* key, const Table& table, Range = {}) {
        Members members;
        for (const auto name : Table::keys) members.emplace_back(name, *table.find(name));
        put(key, object_of(std::move(members)));
    }
    template <typename List>
    void things(const char* key, const List& list) {
        put(key, entities(list));
    }
    void things(const char* key, const std::shared_ptr<classes::ItemList>& list) {
        put(key, list ? entities(*list) : WrittenJson::array());
    }
    void upgrades(const char* key, const std::vector<std::shared_ptr<upgrade>>& list) {
        put(key, entities(list));
    }
    void beings(const char* key, const std::shared_ptr<classes::CreatureList>& list) {
        put(key, list ? entities(*list) : WrittenJson::array());
    }
    template <typename T>
    void grid(const char* key, const classes::Grid<T>& grid) {
        WrittenJson columns = WrittenJson::array();
        for (const auto& column : grid) {
            WrittenJson cells = WrittenJson::array();
            for (const auto& cell : column) cells.push_back(written_cell(cell));
            columns.push_back(std::move(cells));
        }
        put(key, std::move(columns));
    }
    void tiles(const char* key, const std::map<std::string, int>& tiles) {
        Members members;
        for (const auto& [name, code] : tiles) members.emplace_back(name, code);
        put(key, object_of(std::move(members)));
    }
    // The turn list holds the island's own beings: each is written as where it stands (its
    // cell and its place in that cell's beings), or null for one no longer on the island.
    void turns(const char* key, const classes::CreatureList& turnList) {
        // Kept as plain numbers: a JSON object let go outside the tree takes memory to let go
        // (see tear_down), and none may be missing then.
        struct Place {
            std::size_t x, y, position;
        };
        std::map<const creatureBase*, Place> where;
        for (std::size_t x = 0; x < island_.zone_map.size(); ++x)
            for (std::size_t y = 0; y < island_.zone_map[x].size(); ++y) {
                const auto& place = island_.zone_map[x][y];
                if (!place || !place->hasCreatures) continue;
                std::size_t position = 0;  // as written: empty slots are left out
                for (const auto& being : *place->hasCreatures)
                    if (being) where.emplace(being.get(), Place{x, y, position++});
            }
        WrittenJson list = WrittenJson::array();
        for (const auto& being : turnList) {
            const auto found = where.find(being.get());
            if (found == where.end()) {
                list.push_back(nullptr);
                continue;
            }
            Members ref;
            ref.emplace_back("zone", WrittenJson::array({found->second.x, found->second.y}));
            ref.emplace_back("position", found->second.position);
            list.push_back(object_of(std::move(ref)));
        }
        put(key, std::move(list));
    }

    template <typename T>
    WrittenJson written(const T& value) const {
        Writer nested(island_);
        fields(value, nested);
        return object_of(std::move(nested.members_));
    }

  private:
    void put(const char* key, WrittenJson value) { members_.emplace_back(key, std::move(value)); }

    static WrittenJson pair(const Coordinates& at) {
        return WrittenJson::array({at.first, at.second});
    }

    WrittenJson written_cell(const std::shared_ptr<classes::zone>& place) const {
        return place ? written(*place) : WrittenJson(nullptr);
    }
    WrittenJson written_cell(const classes::iconCell& icon) const { return written(icon); }

    // An empty slot in a list stands for nothing: it is left out.
    template <typename List>
    WrittenJson entities(const List& list) const {
        using Entity = typename List::value_type::element_type;
        using Base =
            std::conditional_t<std::is_base_of_v<itemBase, Entity>, itemBase, creatureBase>;
        WrittenJson all = WrittenJson::array();
        for (const auto& entity : list) {
            if (!entity) continue;
            Writer nested(island_);
            nested.put("kind", std::string(entity->kind()));
            fields_of_kind(static_cast<const Base&>(*entity), nested);
            all.push_back(object_of(std::move(nested.members_)));
        }
        return all;
    }

    const classes::terrainMap& island_;
    Members members_;  // the object written so far, in its order
};

// ================================================================ counting

// The bytes a text takes as written: a quote, a backslash and the usual control characters
// take two ("\n"), any other control character six ("\u001f"), every other byte one (texts
// are read as UTF-8, and play only joins them).
std::size_t written_length(std::string_view text) {
    std::size_t bytes = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t')
            bytes += 2;
        else if (byte < 0x20)
            bytes += 6;
        else
            bytes += 1;
    }
    return bytes;
}

// What a file holds, counted as the file's totals are: its values and the bytes of its texts
// and keys as written.
struct Tally {
    std::size_t values = 0;
    std::size_t textBytes = 0;
    Tally& operator+=(const Tally& more) {
        values += more.values;
        textBytes += more.textBytes;
        return *this;
    }
};

// The game's settings in each language a game is played in: a corpse is made in the one in
// force.
using InEachLanguage = std::array<terminalManager::TerminalSettings, std::size(LANGUAGES)>;
const InEachLanguage& in_each_language() {
    static const InEachLanguage settings = [] {
        InEachLanguage each{};
        for (std::size_t i = 0; i < each.size(); ++i) {
            each[i] = terminalManager::default_terminal_settings();
            each[i].lang = std::string(LANGUAGES[i]);
        }
        return each;
    }();
    return settings;
}

// Counts what a game writes, walking the same fields as the writer; for what loading leaves
// to the running game, it counts the most the running game writes: the game's own tile table,
// and a turn for every being on the island ({"zone": [x, y], "position": p}: five values and
// twelve bytes of keys; a being killed during the round stays there as null, one value, which
// its own values more than pay for).
class Counter {
  public:
    Tally tally;
    std::size_t beingsCounted = 0;

    void number(const char* key, int, Range) { value(key); }
    void flag(const char* key, bool) { value(key); }
    void text(const char* key, const std::string& text, std::size_t = MAX_TEXT_BYTES) {
        value(key);
        tally.textBytes += written_length(text);
    }
    void color(const char* key, const std::string& name) { text(key, name); }
    void choice(const char* key, const std::string& name, std::span<const std::string_view>) {
        text(key, name);
    }
    void texts(const char* key, const std::vector<std::string>& texts, std::size_t,
               std::size_t = MAX_TEXT_BYTES) {
        value(key);
        for (const std::string& one : texts) add_text(one);
    }
    template <typename T>
    void object(const char* key, const T& inner) {
        value(key);
        fields(inner, *this);
    }
    void cell(const char* key, const Coordinates&) { pair(key); }
    void dimensions(const char* key, const Coordinates&) { pair(key); }
    void optional_cell(const char* key, const std::optional<Coordinates>& at) {
        at ? pair(key) : value(key);
    }
    void special_screen(const char* key, const std::optional<classes::SpecialScreen>& screen) {
        value(key);
        if (screen) tally.textBytes += written_length(special_screen_name(*screen));
    }
    template <typename Table>
    void table(const char* key, const Table&, Range = {}) {
        value(key);
        for (const auto name : Table::keys) value(name);
    }
    template <typename List>
    void things(const char* key, const List& list) {
        value(key);
        for (const auto& thing : list)
            if (thing) entity(static_cast<const itemBase&>(*thing));
    }
    void things(const char* key, const std::shared_ptr<classes::ItemList>& list) {
        list ? things(key, *list) : value(key);
    }
    void upgrades(const char* key, const std::vector<std::shared_ptr<upgrade>>& list) {
        things(key, list);
    }
    void beings(const char* key, const std::shared_ptr<classes::CreatureList>& list) {
        value(key);
        if (!list) return;
        for (const auto& being : *list) {
            if (!being) continue;
            entity(*being);
            ++beingsCounted;
        }
    }
    template <typename T>
    void grid(const char* key, const classes::Grid<T>& grid) {
        value(key);
        for (const auto& column : grid) {
            ++tally.values;
            for (const auto& cell : column) add_cell(cell);
        }
    }
    void tiles(const char* key, const std::map<std::string, int>&) {
        value(key);
        for (const std::string_view name : tilesetData::NAMES)
            if (!name.empty()) value(name);
    }
    void turns(const char* key, const classes::CreatureList&) {
        value(key);
        tally.values += 5 * beingsCounted;
        tally.textBytes +=
            (std::string_view("zone").size() + std::string_view("position").size()) * beingsCounted;
    }

    // Counts a thing or being as a list holds it: its object, its kind, its fields.
    template <typename Base>
    void entity(const Base& one) {
        ++tally.values;
        text("kind", std::string(one.kind()));
        fields_of_kind(one, *this);
    }

  private:
    void value(std::string_view key) {
        ++tally.values;
        tally.textBytes += written_length(key);
    }
    void pair(const char* key) {
        value(key);
        tally.values += 2;
    }
    void add_text(std::string_view text) {
        ++tally.values;
        tally.textBytes += written_length(text);
    }
    void add_cell(const std::shared_ptr<classes::zone>& place) {
        ++tally.values;
        if (place) fields(*place, *this);
    }
    void add_cell(const classes::iconCell& icon) {
        ++tally.values;
        fields(icon, *this);
    }
};

// ================================================================ reading: one value

// Why a text was refused: `where` is the path to the value ("currentMap.zone_map[1][2]...").
struct Refused {
    std::string where;
    std::string why;
};

[[noreturn]] void refuse(std::string why) {
    throw Refused{"", std::move(why)};
}

// Puts `step` before the refusal's path, with a dot unless an index follows.
void put_before(Refused& refused, std::string_view step) {
    if (!refused.where.empty() && refused.where.front() != '[') refused.where.insert(0, ".");
    refused.where.insert(0, step);
}

// Runs `read`; a refusal inside it gets `step` put before its path.
template <typename Read>
auto within(std::string_view step, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (Refused& refused) {
        put_before(refused, step);
        throw;
    }
}

// The same for the item `index` of a list; the index is written only for a refusal.
template <typename Read>
auto within_index(std::size_t index, Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (Refused& refused) {
        put_before(refused, "[" + std::to_string(index) + "]");
        throw;
    }
}

const Json& field(const Json& object, const char* key) {
    if (!object.is_object()) refuse("not an object");
    const auto found = object.find(key);
    if (found == object.end()) refuse("missing");
    return *found;
}

// Why a value is refused, in the same words wherever it is checked.
std::string out_of_range(Range range) {
    return "out of range (" + std::to_string(range.low) + " to " + std::to_string(range.high) + ")";
}
std::string longer_text(std::size_t most) {
    return "a text longer than " + std::to_string(most) + " bytes";
}
std::string longer_list(std::size_t most) {
    return "a list longer than " + std::to_string(most);
}
std::string unknown_colour(const std::string& name) {
    return "\"" + name + "\" is not a colour the game knows";
}

int as_int(const Json& value, Range range) {
    std::int64_t number = 0;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        number =
            n > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(n);
    } else if (value.is_number_integer()) {
        number = value.get<std::int64_t>();
    } else {
        refuse("not a whole number");
    }
    if (number < range.low || number > range.high) refuse(out_of_range(range));
    return static_cast<int>(number);
}

bool as_bool(const Json& value) {
    if (!value.is_boolean()) refuse("not true or false");
    return value.get<bool>();
}

const std::string& as_text(const Json& value, std::size_t most = MAX_TEXT_BYTES) {
    if (!value.is_string()) refuse("not a text");
    const auto& text = value.get_ref<const Json::string_t&>();
    if (text.size() > most) refuse(longer_text(most));
    return text;
}

const Json& as_list(const Json& value, std::size_t most) {
    if (!value.is_array()) refuse("not a list");
    if (value.size() > most) refuse(longer_list(most));
    return value;
}

Coordinates as_pair(const Json& value) {
    if (!value.is_array() || value.size() != 2) refuse("not a pair");
    return {within_index(0, [&] { return as_int(value[0], ANY_WHOLE); }),
            within_index(1, [&] { return as_int(value[1], ANY_WHOLE); })};
}

// ================================================================ reading: the fields

// What the reading of a whole file shares.
struct Reading {
    Coordinates size;  // the island's: every cell named in the file lies inside it
    std::size_t entities = 0;
    Tally corpses;  // what killing every being but the player would add to the file
};

// A thing or being of the kind named, its fields to be read over what its constructor set.
classes::ItemPtr new_thing(const std::string& kind) {
    if (kind == "item") return std::make_shared<classes::item>(0, true, 0);
    if (kind == "weapon") return std::make_shared<weapon>(0, 0, 0, 0, 0, 0);
    if (kind == "book") return std::make_shared<book>(0, true, 0);
    if (kind == "upgrade") return std::make_shared<upgrade>(0, true, 0, "", 0, 0, 0, 0, 0, 0);
    throw Refused{"kind", "\"" + kind + "\" is not a kind of thing"};
}

classes::CreaturePtr new_being(const std::string& kind) {
    if (kind == "creature") return std::make_shared<classes::creature>(1, 0, 0, 0, 0, 0, "");
    if (kind == "npc") return std::make_shared<npc>(1, 0, 0, 0, 0, 0, "", 0, 0);
    if (kind == "player") return std::make_shared<classes::player>(1, 0, 0, 0, 0, 0, "");
    throw Refused{"kind", "\"" + kind + "\" is not a kind of being"};
}

// What one thing, being or zone must be beyond its fields' ranges.
void check(const itemBase&) {}

// What a being's installed upgrades add to its maximum health and its hands: only the player
// installs any.
struct Installed {
    long long maxHealth = 0;
    long long hands = 0;
};
Installed installed_by(const creatureBase& being) {
    Installed added;
    if (const auto* castaway = dynamic_cast<const classes::player*>(&being))
        for (const auto& one : castaway->upgrades) {
            added.maxHealth += one->maxHealth;
            added.hands += one->number_of_hands;
        }
    return added;
}

bool within_range(long long value, Range range) {
    return value >= range.low && value <= range.high;
}

// Checks a thing made in play against what reading a save takes of it, walking the same
// fields with the same limits.
class Within {
  public:
    void number(const char* key, int value, Range range) {
        if (!within_range(value, range)) throw Refused{key, out_of_range(range)};
    }
    void flag(const char*, bool) {}
    void text(const char* key, const std::string& value, std::size_t most = MAX_TEXT_BYTES) {
        if (value.size() > most) throw Refused{key, longer_text(most)};
    }
    void color(const char* key, const std::string& name) {
        text(key, name);
        if (!cellterm::colors::parse(name)) throw Refused{key, unknown_colour(name)};
    }
    void texts(const char* key, const std::vector<std::string>& values, std::size_t most,
               std::size_t longest = MAX_TEXT_BYTES) {
        within(key, [&] {
            if (values.size() > most) refuse(longer_list(most));
            for (std::size_t i = 0; i < values.size(); ++i)
                within_index(i, [&] {
                    if (values[i].size() > longest) refuse(longer_text(longest));
                });
        });
    }
    template <typename T>
    void object(const char* key, const T& inner) {
        within(key, [&] { fields(inner, *this); });
    }
};

// The corpse a being leaves, as combat makes it in either language: it must be a thing a save
// holds, or the game's save after the kill would not load. What it adds to a file, in the
// language that makes it larger, counted as the file's totals are.
Tally check_and_count_corpse(const creatureBase& being) {
    Tally most;
    for (const terminalManager::TerminalSettings& settings : in_each_language()) {
        const auto corpse = creatureData::corpse_of(settings, being);
        const itemBase& thing = *corpse;
        try {
            Within limits;
            fields(thing, limits);
        } catch (Refused& refused) {
            throw Refused{"name", "its corpse in " + settings.lang + " would not be saved whole (" +
                                      refused.where + ": " + refused.why + ")"};
        }
        Counter counter;
        counter.entity(thing);
        most.values = std::max(most.values, counter.tally.values);
        most.textBytes = std::max(most.textBytes, counter.tally.textBytes);
    }
    return most;
}

void check(const creatureBase& being) {
    // Its corpse's name is made of its noun (its keywords are read no longer than this).
    if (being.name.noun.size() > MAX_BEING_NAME_BYTES)
        throw Refused{"name.noun", longer_text(MAX_BEING_NAME_BYTES)};
    // Installing an upgrade is all that raises the maximum and the hands, by what it adds
    // (played: the most a being has, then an upgrade taken, and one stolen).
    const Installed added = installed_by(being);
    const auto base = [](const char* key, long long value, Range range) {
        if (!within_range(value, range))
            throw Refused{key, out_of_range(range) + " without what its upgrades add"};
    };
    base("maxHealth", being.maxHealth - added.maxHealth, BASE_MAX_HEALTH);
    base("number_of_hands", being.number_of_hands - added.hands, BASE_HANDS);
    const auto* character = dynamic_cast<const npc*>(&being);
    if (!character) return;
    const int type = character->dialogueType;
    // Its way of talking, step and lines never change; its counter is played through.
    if (character->talk_times_for_action < (type == 0 ? 0 : 1))
        throw Refused{"talk_times_for_action", "out of range for its way of talking"};
    const std::size_t lines = character->dialogueList.size();
    if (lines < dialogue::lines_needed(type, character->talk_times_for_action))
        throw Refused{"dialogueList", "too few lines for its way of talking"};
    if (static_cast<std::size_t>(character->dialogueCounter) >= lines)
        throw Refused{"dialogueCounter", "not a line of its dialogueList"};
    if (type == 4 && !character->zone_to_discover)
        throw Refused{"zone_to_discover", "a character that marks the map needs a cell"};
}

void check(const classes::zone& place) {
    if (place.has_special_screen && !place.associated_special_screen)
        throw Refused{"associated_special_screen", "the zone has a special screen but names none"};
}

class Reader {
  public:
    Reader(const Json& in, Reading& reading) : in_(in), reading_(reading) {
        if (!in_.is_object()) refuse("not an object");
    }

    void number(const char* key, int& value, Range range) {
        value = within(key, [&] { return as_int(field(in_, key), range); });
    }
    void flag(const char* key, bool& value) {
        value = within(key, [&] { return as_bool(field(in_, key)); });
    }
    void text(const char* key, std::string& value, std::size_t most = MAX_TEXT_BYTES) {
        value = within(key, [&] { return as_text(field(in_, key), most); });
    }
    // A colour is put inside a colour tag when shown: only a colour the terminal knows, which
    // holds no bracket, is read.
    void color(const char* key, std::string& value) {
        value = within(key, [&] {
            const std::string& name = as_text(field(in_, key));
            if (!cellterm::colors::parse(name)) refuse(unknown_colour(name));
            return name;
        });
    }
    void choice(const char* key, std::string& value, std::span<const std::string_view> allowed) {
        value = within(key, [&] {
            const std::string& text = as_text(field(in_, key));
            for (const auto one : allowed)
                if (text == one) return text;
            refuse("\"" + text + "\" is not one this game knows");
        });
    }
    void texts(const char* key, std::vector<std::string>& values, std::size_t most,
               std::size_t longest = MAX_TEXT_BYTES) {
        within(key, [&] {
            const Json& list = as_list(field(in_, key), most);
            values.clear();
            values.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                values.push_back(within_index(i, [&] { return as_text(list[i], longest); }));
        });
    }
    template <typename T>
    void object(const char* key, T& value) {
        within(key, [&] { read_into(field(in_, key), value); });
    }
    void cell(const char* key, Coordinates& at) {
        at = within(key, [&] { return as_cell(field(in_, key)); });
    }
    // The island this game builds has one size; a file must be of that island.
    void dimensions(const char* key, Coordinates& size) {
        size = within(key, [&] {
            const Coordinates saved = as_pair(field(in_, key));
            if (saved != reading_.size) refuse("not the size of the island");
            return saved;
        });
    }
    void optional_cell(const char* key, std::optional<Coordinates>& at) {
        within(key, [&] {
            const Json& cell = field(in_, key);
            if (cell.is_null())
                at.reset();
            else
                at = as_cell(cell);
        });
    }
    void special_screen(const char* key, std::optional<classes::SpecialScreen>& screen) {
        within(key, [&] {
            const Json& named = field(in_, key);
            if (named.is_null()) return screen.reset();
            const std::string& name = as_text(named);
            if (name != special_screen_name(classes::SpecialScreen::enter_goddess_room))
                refuse("\"" + name + "\" is not a special screen");
            screen = classes::SpecialScreen::enter_goddess_room;
        });
    }
    // A table of flags, each of its keys present.
    template <typename Table>
    void table(const char* key, Table& table) {
        within(key, [&] {
            Reader entries(field(in_, key), reading_);
            for (const auto name : Table::keys) {
                const std::string k(name);
                entries.flag(k.c_str(), *table.find(name));
            }
        });
    }
    // A table of counters, each of its keys present.
    template <typename Table>
    void table(const char* key, Table& table, Range range) {
        within(key, [&] {
            Reader entries(field(in_, key), reading_);
            for (const auto name : Table::keys) {
                const std::string k(name);
                entries.number(k.c_str(), *table.find(name), range);
            }
        });
    }
    void things(const char* key, classes::ItemList& list) {
        list = entities(key, [&](const Json& j) { return read_entity(j, new_thing); });
    }
    void things(const char* key, std::shared_ptr<classes::ItemList>& list) { things(key, *list); }
    void upgrades(const char* key, std::vector<std::shared_ptr<upgrade>>& list) {
        list = entities(key, [&](const Json& j) {
            return std::static_pointer_cast<upgrade>(read_entity(j, [](const std::string& kind) {
                if (kind != "upgrade") throw Refused{"kind", "only upgrades are installed"};
                return new_thing(kind);
            }));
        });
    }
    void beings(const char* key, std::shared_ptr<classes::CreatureList>& list) {
        *list = entities(key, [&](const Json& j) { return read_entity(j, new_being); });
    }
    void grid(const char* key, classes::Grid<std::shared_ptr<classes::zone>>& grid) {
        read_grid(key, grid, [&](const Json& j) {
            auto place = std::make_shared<classes::zone>();
            read_into(j, *place);
            check(*place);
            return place;
        });
    }
    void grid(const char* key, classes::Grid<classes::iconCell>& grid) {
        read_grid(key, grid, [&](const Json& j) {
            classes::iconCell icon;
            read_into(j, icon);
            return icon;
        });
    }
    // The tile table is the running game's: names and whole numbers, nothing more.
    void tiles(const char* key, std::map<std::string, int>& tiles) {
        within(key, [&] {
            const Json& table = field(in_, key);
            if (!table.is_object()) refuse("not an object");
            if (table.size() > MAX_TILES)
                refuse("more than " + std::to_string(MAX_TILES) + " tiles");
            tiles.clear();
            for (const auto& [name, code] : table.items()) {
                if (name.size() > MAX_TEXT_BYTES)
                    refuse("a tile name longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes");
                tiles[name] = within(name, [&] { return as_int(code, ANY_WHOLE); });
            }
        });
    }
    // The round's turns are the running game's: a load rebuilds them, so their entries are
    // read for their shape (null, or a cell and a place in it) and never followed. They are at
    // most every being of the island, which play never adds to.
    void turns(const char* key, classes::CreatureList& turnList) {
        within(key, [&] {
            const Json& list = as_list(field(in_, key), MAX_ENTITIES);
            for (std::size_t i = 0; i < list.size(); ++i) {
                within_index(i, [&] {
                    if (list[i].is_null()) return;  // a being no longer on the island
                    Reader ref(list[i], reading_);
                    int position = 0;
                    within("zone", [&] { return as_pair(field(list[i], "zone")); });
                    ref.number("position", position, ANY_WHOLE);
                });
            }
        });
        turnList.clear();
    }

    template <typename T>
    void read_into(const Json& j, T& value) {
        Reader nested(j, reading_);
        fields(value, nested);
    }

  private:
    // A cell of the island: its column within the island's width, its row within its height.
    Coordinates as_cell(const Json& value) const {
        if (!value.is_array() || value.size() != 2) refuse("not a pair");
        const auto side = [&](std::size_t i, int length) {
            return within_index(i, [&] { return as_int(value[i], Range{0, length - 1}); });
        };
        return {side(0, reading_.size.first), side(1, reading_.size.second)};
    }

    // A thing or being: its kind, then the fields of that kind.
    template <typename Make>
    std::invoke_result_t<Make&, const std::string&> read_entity(const Json& j, Make&& make) {
        if (++reading_.entities > MAX_ENTITIES)
            refuse("more than " + std::to_string(MAX_ENTITIES) +
                   " things and beings on the island");
        Reader entity(j, reading_);
        std::string kind;
        entity.text("kind", kind);
        auto made = make(kind);
        fields_of_kind(*made, entity);
        check(*made);
        if constexpr (std::is_base_of_v<creatureBase, typename decltype(made)::element_type>)
            if (made->kind() != "player") reading_.corpses += check_and_count_corpse(*made);
        return made;
    }

    template <typename Read>
    std::vector<std::invoke_result_t<Read&, const Json&>> entities(const char* key,
                                                                   Read&& read_one) {
        return within(key, [&] {
            const Json& list = as_list(field(in_, key), MAX_ENTITIES);
            std::vector<std::invoke_result_t<Read&, const Json&>> all;
            all.reserve(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                all.push_back(within_index(i, [&] { return read_one(list[i]); }));
            return all;
        });
    }

    // A grid of the island's size, in columns of cells: [x][y].
    template <typename T, typename Read>
    void read_grid(const char* key, classes::Grid<T>& grid, Read&& read_cell) {
        const auto [width, height] = reading_.size;
        within(key, [&] {
            const Json& columns = field(in_, key);
            if (!columns.is_array() || columns.size() != static_cast<std::size_t>(width))
                refuse("not " + std::to_string(width) + " columns");
            grid.clear();
            grid.reserve(columns.size());
            for (std::size_t x = 0; x < columns.size(); ++x) {
                within_index(x, [&] {
                    const Json& cells = columns[x];
                    if (!cells.is_array() || cells.size() != static_cast<std::size_t>(height))
                        refuse("not " + std::to_string(height) + " cells");
                    auto& column = grid.emplace_back();
                    column.reserve(cells.size());
                    for (std::size_t y = 0; y < cells.size(); ++y)
                        column.push_back(within_index(y, [&] { return read_cell(cells[y]); }));
                });
            }
        });
    }

    const Json& in_;
    Reading& reading_;
};

// ================================================================ reading: the world

std::string cell_path(std::size_t x, std::size_t y) {
    return "currentMap.zone_map[" + std::to_string(x) + "][" + std::to_string(y) + "]";
}

std::string being_path(std::size_t x, std::size_t y, std::size_t i) {
    return cell_path(x, y) + ".hasCreatures[" + std::to_string(i) + "]";
}

// How many times a new island in `lang` holds each character. No character is made in play,
// so no game holds one more often: once each, but the two doctors.
std::map<std::string, int> count_characters_of_a_new_island(const std::string& lang) {
    terminalManager::TerminalSettings terminalSettings =
        terminalManager::default_terminal_settings();
    terminalSettings.lang = lang;
    classes::generalSettings settings(lang);
    const classes::terrainMap island = mapGenerator::gen_complete_maps(terminalSettings, settings);
    std::map<std::string, int> count;
    for (const auto& column : island.zone_map)
        for (const auto& place : column)
            for (const auto& being : *place->hasCreatures)
                if (being->kind() == "npc") ++count[being->name.noun];
    return count;
}

// The same, counted once for each language: the island's data never changes while it runs.
const std::map<std::string, int>& characters_of_a_new_island(const std::string& lang) {
    static const std::map<std::string, int> spanish = count_characters_of_a_new_island("spanish");
    static const std::map<std::string, int> english = count_characters_of_a_new_island("english");
    return lang == "english" ? english : spanish;
}

// A game within the file's totals stays within them as it is played: counted as the game
// writes it, with every corpse its beings would leave.
void check_totals(const SavedGame& saved, const Tally& corpses) {
    Counter counter;
    const ConstSavegame whole{SAVE_FORMAT, saved.currentMap, saved.settings};
    ++counter.tally.values;  // the file's own object
    fields(whole, counter);
    Tally most = counter.tally;
    most += corpses;
    const auto over = [](std::size_t count, std::size_t total, const char* what) {
        return "with what play adds (the corpses of its beings, the round's turns), " +
               std::to_string(count) + " " + what + ", more than a save's " + std::to_string(total);
    };
    if (most.values > MAX_VALUES)
        throw Refused{"currentMap", over(most.values, MAX_VALUES, "values")};
    if (most.textBytes > MAX_TEXT_TOTAL)
        throw Refused{"currentMap", over(most.textBytes, MAX_TEXT_TOTAL, "bytes of texts")};
}

// Where the game leaves the castaway, after a move or a death: on ground its abilities let it
// walk on, and never in a zone whose screen runs on entering (the ending closes without
// saving). Why not, or nothing.
std::optional<std::string> why_never_left_in(const classes::zone& place,
                                             const classes::player& castaway) {
    if (place.has_special_screen)
        return "a zone the player is never saved in (its screen runs on entering)";
    if (!castaway.can_walk_onto(place.terrain))
        return "\"" + place.terrain + "\" ground the player cannot walk onto";
    return std::nullopt;
}

// A trader that has still to trade takes what it asked for into its hands as its gift leaves
// them, whatever they hold. Every thing of the island that answers to its wanted name, wherever
// it lies and whoever holds or carries it, must fit in what its hands have left then: a being
// killed drops all it has, so the reader does not ask which of them could come into the
// player's hands. (What the trader holds itself fits: stolen and given back, it takes its own
// room again.)
void check_traders(const SavedGame& saved) {
    std::vector<const itemBase*> things;
    for (const auto& column : saved.currentMap.zone_map)
        for (const auto& place : column) {
            for (const auto& thing : *place->hasItems) things.push_back(thing.get());
            for (const auto& being : *place->hasCreatures)
                for (const classes::ItemList* list : {&being->holding, &being->inventory})
                    for (const auto& thing : *list) things.push_back(thing.get());
        }
    const auto& zones = saved.currentMap.zone_map;
    for (std::size_t x = 0; x < zones.size(); ++x)
        for (std::size_t y = 0; y < zones[x].size(); ++y) {
            const auto& beings = *zones[x][y]->hasCreatures;
            for (std::size_t i = 0; i < beings.size(); ++i) {
                const auto* trader = dynamic_cast<const npc*>(beings[i].get());
                if (!trader || dialogue::trade_of(*trader) == dialogue::Trade::none) continue;
                int left = trader->number_of_hands;
                for (const auto& thing : trader->holding) left -= thing->neededHands;
                const entityChecks::TargetSearchResult gift =
                    entityChecks::search_hands(trader->gift_item, *trader);
                if (gift.hasFoundTarget) left += gift.item()->neededHands;
                for (const itemBase* thing : things) {
                    if (thing->neededHands <= left ||
                        !entityChecks::answers_to(*thing, trader->wanted_item))
                        continue;
                    const bool its_own = std::any_of(
                        trader->holding.begin(), trader->holding.end(),
                        [&](const classes::ItemPtr& held) { return held.get() == thing; });
                    if (its_own) continue;
                    throw Refused{being_path(x, y, i) + ".number_of_hands",
                                  "too few hands left, once its gift is given, for \"" +
                                      thing->name.noun + "\" in trade"};
                }
            }
        }
}

// What only the island as a whole shows: what no game reaches is refused; the player's
// free hands, which only hand-mending can set wrong, are counted again.
void check_world(SavedGame& saved, const Reading& reading) {
    const auto& zones = saved.currentMap.zone_map;
    const auto& settings = saved.settings;
    const std::map<std::string, int>& made = characters_of_a_new_island(settings.selected_language);
    std::map<std::string, int> met;
    int players = 0;
    for (std::size_t x = 0; x < zones.size(); ++x) {
        for (std::size_t y = 0; y < zones[x].size(); ++y) {
            const auto& beings = *zones[x][y]->hasCreatures;
            for (std::size_t i = 0; i < beings.size(); ++i) {
                creatureBase& being = *beings[i];
                // Taking and theft ask for free hands (played: the castaway's hands full), a
                // trade is checked with its trader (check_traders), a kill empties the hands.
                int held = 0;
                for (const auto& thing : being.holding) held += thing->neededHands;
                if (held > being.number_of_hands)
                    throw Refused{being_path(x, y, i) + ".holding",
                                  "needs more hands than the being has"};
                // No character is made in play.
                if (being.kind() == "npc") {
                    const auto found = made.find(being.name.noun);
                    const int most = found == made.end() ? 1 : std::max(1, found->second);
                    if (++met[being.name.noun] > most)
                        throw Refused{being_path(x, y, i) + ".name.noun",
                                      "\"" + being.name.noun +
                                          "\" is on the island more often than a game has it"};
                }
                if (being.kind() != "player") continue;
                ++players;  // never made nor unmade in play: a death moves it
                // The player takes the last turn of its zone's round: a move and a death put it
                // last, and a kill takes out a being before it (played: a death, a flight).
                if (i + 1 != beings.size())
                    throw Refused{being_path(x, y, i + 1), "a being after the player"};
                // A death heals the player before it is saved (played: a death).
                if (being.health <= 0)
                    throw Refused{being_path(x, y, i) + ".health", "the player is dead"};
                // Healing stops at the maximum; installing raises both by as much (played).
                if (being.health > being.maxHealth)
                    throw Refused{being_path(x, y, i) + ".health", "above its maxHealth"};
                being.updateFreeHands();
            }
        }
    }
    if (players != 1)
        throw Refused{"currentMap.zone_map", std::to_string(players) + " players on the island"};
    // The castaway stands in the zone of the player's coordinates, where the game will look
    // for it.
    const auto here = mapManager::get_currentZone(settings, saved.currentMap);
    const auto found = here ? entityChecks::get_player(*here) : std::nullopt;
    if (!found || found->player->kind() != "player")
        throw Refused{"generalSettings.player_coordinates", "the player is not in that zone"};
    // A move asks the same of the ground (played: a zone entered, a flight).
    const auto& castaway = static_cast<const classes::player&>(*found->player);
    if (const auto why = why_never_left_in(*here, castaway))
        throw Refused{"generalSettings.player_coordinates", *why};
    // A death leaves the player at the respawn cell, where the game saves it (played: a death
    // onto walkable ground, and onto a zone with a screen).
    const auto respawn = mapManager::zone_at(saved.currentMap, settings.respawn_coordinates);
    if (!respawn) throw Refused{"generalSettings.respawn_coordinates", "no zone there"};
    if (const auto why = why_never_left_in(*respawn, castaway))
        throw Refused{"generalSettings.respawn_coordinates", *why};
    // Played: a trade into hands full but for the gift; the texts and the values of a file at
    // their totals.
    check_traders(saved);
    check_totals(saved, reading.corpses);
}

SavedGame decode(const Json& root) {
    SavedGame saved;
    // The island this game builds has one size; a file must be of that island.
    mapGenerator::config_map_properties(saved.settings);
    Reading reading{saved.settings.map_dimensions, 0, {}};
    Savegame whole{0, saved.currentMap, saved.settings};
    Reader reader(root, reading);
    fields(whole, reader);
    check_world(saved, reading);
    return saved;
}

// ================================================================ reading: the text

// Goes through the text's syntax without making anything and stops at the first thing no
// save holds: a level deeper than a save nests, an object of more members or a list longer than
// any of a save's, more values or more bytes of texts and keys than a whole save. Says where,
// as a path, and why when it stops so. The game writes no deeper than its model nests, its
// largest object (the tile table) never grows, its lists are at most the island's things and
// beings, and what play adds to the totals is counted with them (check_totals).
class FirstPass {
  public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Where and why the text is no save; empty when it stopped for its syntax alone.
    std::string refusal;

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(number_integer_t) { return value(); }
    bool number_unsigned(number_unsigned_t) { return value(); }
    bool number_float(number_float_t, const string_t&) { return value(); }
    bool string(string_t& text) { return value() && add_text(text); }
    bool binary(binary_t&) { return value(); }
    bool key(string_t& name) {
        Level& level = levels_.back();
        if (++level.count > MAX_OBJECT_MEMBERS)
            return stop("an object of more than " + std::to_string(MAX_OBJECT_MEMBERS) + " members",
                        levels_.size() - 1);
        level.step = name;
        return add_text(name);
    }
    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

  private:
    struct Level {
        std::string step;  // in an object: the key of the value being read
        bool inArray = false;
        std::size_t index = 0;  // in an array: the place of the value being read
        std::size_t count = 0;  // the values (in an array) or members (in an object) so far
    };

    // The path to the value being read down the first `depth` levels: all of them, or one
    // less for the container open now.
    std::string path(std::size_t depth) const {
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            const Level& level = levels_[i];
            if (level.inArray) {
                path += "[" + std::to_string(level.index) + "]";
            } else {
                if (!path.empty()) path += ".";
                path += level.step;
            }
        }
        return path;
    }
    // Stops where the text is now, saying why.
    bool stop(const std::string& why) { return stop(why, levels_.size()); }
    bool stop(const std::string& why, std::size_t depth) {
        const std::string where = path(depth);
        refusal = where.empty() ? why : where + ": " + why;
        return false;
    }
    // A value starts in the container open now: its step is its key or its place.
    bool value() {
        if (++values_ > MAX_VALUES)
            return stop("more than " + std::to_string(MAX_VALUES) + " values in the file");
        if (levels_.empty() || !levels_.back().inArray) return true;
        Level& level = levels_.back();
        level.index = level.count++;
        if (level.count > MAX_LIST_LENGTH)
            return stop("a list longer than " + std::to_string(MAX_LIST_LENGTH));
        return true;
    }
    bool add_text(const string_t& text) {
        textBytes_ += written_length(text);
        if (textBytes_ > MAX_TEXT_TOTAL)
            return stop("more than " + std::to_string(MAX_TEXT_TOTAL) +
                        " bytes of texts and keys in the file");
        return true;
    }
    bool open(bool inArray) {
        if (!value()) return false;
        if (levels_.size() == MAX_NESTING)
            return stop("nested deeper than a save (" + std::to_string(MAX_NESTING) + " levels)");
        levels_.push_back(Level{"", inArray, 0, 0});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }

    std::vector<Level> levels_;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
};

// ================================================================ memory running out

// What letting go of a save's JSON takes once memory has run out building it. The JSON library
// tears a tree down through a list of its own (a std::vector of values), in a destructor that
// must not throw: were that list's memory missing, the game would end there. The list holds at
// once the values not yet torn down beside the path to the one being torn down: at most one
// level for each level a save nests, each of at most a save's longest list or largest object
// (a text is held to these before its tree is built, and play keeps a game within them). It
// grows by doubling, holding its old buffer and its new one together as it moves: three times
// its most, at worst. A MiB more covers what the allocator rounds up and the unwinding itself.
constexpr std::size_t MOST_HELD_IN_A_TEARDOWN =
    std::min(MAX_NESTING * std::max(MAX_LIST_LENGTH, MAX_OBJECT_MEMBERS), MAX_VALUES);
static_assert(sizeof(Json) == sizeof(WrittenJson));
constexpr std::size_t MEMORY_RESERVE_BYTES =
    3 * MOST_HELD_IN_A_TEARDOWN * sizeof(Json) + (std::size_t{1} << 20);

// Empties a tree from its leaves up, taking no memory, where the library's own teardown would
// take the list above: a whole tree is let go this way, read or written, failed or not, and
// the reserve is left for the part-built ones. As deep as the tree: a save's nesting.
template <typename Tree>
void tear_down(Tree& tree) noexcept {
    if (!tree.is_structured()) return;
    for (Tree& value : tree) tear_down(value);
    tree.clear();  // its values are empty or plain by now: letting each go takes nothing
}

// Tears a tree down as it goes out of scope, however it goes: declared after the tree.
template <typename Tree>
struct TornDownOnLeaving {
    Tree& tree;
    ~TornDownOnLeaving() { tear_down(tree); }
};

}  // namespace

std::string encode_savegame(const classes::terrainMap& currentMap,
                            const classes::generalSettings& generalSettings) {
    // No tree is built without the memory that letting it go may take.
    if (!hold_memory_reserve()) throw std::bad_alloc();
    const ConstSavegame whole{SAVE_FORMAT, currentMap, generalSettings};
    WrittenJson root = Writer(currentMap).written(whole);
    const TornDownOnLeaving<WrittenJson> letGo{root};
    // Texts are written as UTF-8, as they stand; a byte that is not UTF-8 cannot be
    // written as JSON and becomes U+FFFD rather than lose the whole save.
    return root.dump(1, '\t', false, WrittenJson::error_handler_t::replace) + "\n";
}

std::optional<SavedGame> decode_savegame(std::string_view text, std::string* why) {
    const auto say = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    if (text.size() > MAX_SAVE_BYTES)
        return say("longer than any save (" + std::to_string(MAX_SAVE_BYTES) + " bytes)");
    try {
        // The syntax and what no save holds are checked first without building anything: a
        // damaged or hostile file is refused at the cost of one reading, and the tree built
        // next is no larger, and no deeper, than a save's.
        FirstPass first;
        if (!Json::sax_parse(text.begin(), text.end(), &first))
            return say(first.refusal.empty() ? "not JSON" : first.refusal);
        // No tree is built without the memory that letting it go may take.
        if (!hold_memory_reserve()) throw std::bad_alloc();
        Json root = Json::parse(text.begin(), text.end(), nullptr, false);
        const TornDownOnLeaving<Json> letGo{root};
        if (root.is_discarded()) return say("not JSON");
        return decode(root);
    } catch (const Refused& refused) {
        return say(refused.where + ": " + refused.why);
    } catch (const std::bad_alloc&) {
        throw;  // the file may be whole: the caller keeps it and says it could not be read
    } catch (const std::exception& error) {
        return say(error.what());
    }
}

bool hold_memory_reserve() {
    return platform::hold_memory_reserve(MEMORY_RESERVE_BYTES);
}

}  // namespace saveSystem

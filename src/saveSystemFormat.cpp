// The save file's content: the game written as JSON, and a JSON text read back and
// checked into objects of its own.
#include <climits>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>

#include "entityChecks.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "saveSystemDisk.hpp"

namespace saveSystem {

namespace {

// Keys stay in the order they are written, so the file reads as the model does.
using Json = nlohmann::ordered_json;

using classes::book;
using classes::Coordinates;
using classes::creatureBase;
using classes::itemBase;
using classes::npc;
using classes::upgrade;
using classes::weapon;

std::string_view special_screen_name(classes::SpecialScreen screen) {
    switch (screen) {
        case classes::SpecialScreen::enter_goddess_room:
            return "enter_goddess_room";
    }
    return "";
}

// ================================================================ writing

Json coordinates_json(const Coordinates& at) {
    return Json::array({at.first, at.second});
}

Json names_json(const classes::NameForms& name) {
    Json j = Json::object();
    j["noun"] = name.noun;
    j["definite"] = name.definite;
    j["indefinite"] = name.indefinite;
    j["ending"] = name.ending;
    j["ofThe"] = name.ofThe;
    j["pronoun"] = name.pronoun;
    j["toThe"] = name.toThe;
    return j;
}

Json item_json(const itemBase& thing) {
    Json j = Json::object();
    j["kind"] = std::string(thing.kind());
    j["name"] = names_json(thing.name);
    j["keywords"] = thing.keywords;
    j["displayColor"] = thing.displayColor;
    j["description"] = thing.description;
    j["mass"] = thing.mass;
    j["isHoldable"] = thing.isHoldable;
    j["neededHands"] = thing.neededHands;
    if (const auto* w = dynamic_cast<const weapon*>(&thing)) {
        j["power"] = w->power;
        j["defense"] = w->defense;
        j["skill"] = w->skill;
        j["perception"] = w->perception;
    } else if (const auto* b = dynamic_cast<const book*>(&thing)) {
        j["text"] = b->text;
        j["has_been_read"] = b->has_been_read;
    } else if (const auto* u = dynamic_cast<const upgrade*>(&thing)) {
        j["ability"] = u->ability;
        j["text"] = u->text;
        j["maxHealth"] = u->maxHealth;
        j["power"] = u->power;
        j["defense"] = u->defense;
        j["skill"] = u->skill;
        j["perception"] = u->perception;
        j["number_of_hands"] = u->number_of_hands;
    }
    return j;
}

template <typename Things>
Json items_json(const Things& things) {
    Json list = Json::array();
    // An empty slot in a list stands for nothing: it is left out.
    for (const auto& thing : things)
        if (thing) list.push_back(item_json(*thing));
    return list;
}

Json being_json(const creatureBase& being) {
    Json j = Json::object();
    j["kind"] = std::string(being.kind());
    j["name"] = names_json(being.name);
    j["keywords"] = being.keywords;
    j["description"] = being.description;
    j["displayColor"] = being.displayColor;
    j["maxHealth"] = being.maxHealth;
    j["health"] = being.health;
    j["power"] = being.power;
    j["defense"] = being.defense;
    j["skill"] = being.skill;
    j["perception"] = being.perception;
    j["number_of_hands"] = being.number_of_hands;
    j["number_of_free_hands"] = being.number_of_free_hands;
    j["states"] = being.states;
    j["holding"] = items_json(being.holding);
    j["inventory"] = items_json(being.inventory);
    j["attitude"] = being.attitude;
    j["isAgressive"] = being.isAgressive;
    if (const auto* character = dynamic_cast<const npc*>(&being)) {
        j["dialogueType"] = character->dialogueType;
        j["dialogueList"] = character->dialogueList;
        j["talk_times_for_action"] = character->talk_times_for_action;
        j["dialogueCounter"] = character->dialogueCounter;
        j["wanted_item"] = character->wanted_item;
        j["gift_item"] = character->gift_item;
        j["zone_to_discover"] = character->zone_to_discover
                                    ? coordinates_json(*character->zone_to_discover)
                                    : Json(nullptr);
    } else if (const auto* castaway = dynamic_cast<const classes::player*>(&being)) {
        j["upgrades"] = items_json(castaway->upgrades);
        Json abilities = Json::object();
        for (const auto key : classes::UnlockedAbilities::keys)
            abilities[std::string(key)] = *castaway->unlocked_abilities.find(key);
        j["unlocked_abilities"] = std::move(abilities);
    }
    return j;
}

Json zone_json(const classes::zone& place) {
    Json j = Json::object();
    j["name"] = place.name;
    j["description"] = place.description;
    j["terrain"] = place.terrain;
    j["localizer"] = place.localizer;
    j["powerMod"] = place.powerMod;
    j["defenseMod"] = place.defenseMod;
    j["skillMod"] = place.skillMod;
    j["perceptionMod"] = place.perceptionMod;
    j["hasItems"] = place.hasItems ? items_json(*place.hasItems) : Json::array();
    Json beings = Json::array();
    if (place.hasCreatures)
        for (const auto& being : *place.hasCreatures)
            if (being) beings.push_back(being_json(*being));
    j["hasCreatures"] = std::move(beings);
    j["has_special_screen"] = place.has_special_screen;
    j["associated_special_screen"] =
        place.associated_special_screen
            ? Json(std::string(special_screen_name(*place.associated_special_screen)))
            : Json(nullptr);
    return j;
}

Json map_json(const classes::terrainMap& island) {
    Json zones = Json::array();
    for (const auto& column : island.zone_map) {
        Json cells = Json::array();
        for (const auto& place : column) cells.push_back(place ? zone_json(*place) : Json(nullptr));
        zones.push_back(std::move(cells));
    }
    Json icons = Json::array();
    for (const auto& column : island.icon_map) {
        Json cells = Json::array();
        for (const auto& icon : column) {
            Json cell = Json::object();
            cell["tile"] = icon.tile;
            cell["color"] = icon.color;
            cell["level"] = icon.level;
            cells.push_back(std::move(cell));
        }
        icons.push_back(std::move(cells));
    }
    Json j = Json::object();
    j["zone_map"] = std::move(zones);
    j["icon_map"] = std::move(icons);
    return j;
}

// The turn list holds the island's own beings: each is written as where it stands (its
// cell and its place in that cell's beings), or null for one no longer on the island.
Json turn_list_json(const classes::CreatureList& turnList, const classes::terrainMap& island) {
    std::map<const creatureBase*, Json> where;
    for (std::size_t x = 0; x < island.zone_map.size(); ++x)
        for (std::size_t y = 0; y < island.zone_map[x].size(); ++y) {
            const auto& place = island.zone_map[x][y];
            if (!place || !place->hasCreatures) continue;
            std::size_t position = 0;  // as written: empty slots are left out
            for (const auto& being : *place->hasCreatures) {
                if (!being) continue;
                Json ref = Json::object();
                ref["zone"] = Json::array({x, y});
                ref["position"] = position++;
                where.emplace(being.get(), std::move(ref));
            }
        }
    Json list = Json::array();
    for (const auto& being : turnList) {
        const auto found = where.find(being.get());
        list.push_back(found == where.end() ? Json(nullptr) : found->second);
    }
    return list;
}

Json settings_json(const classes::generalSettings& settings, const classes::terrainMap& island) {
    Json j = Json::object();
    j["savefile_name"] = settings.savefile_name;
    j["selected_language"] = settings.selected_language;
    j["player_coordinates"] = coordinates_json(settings.player_coordinates);
    j["map_dimensions"] = coordinates_json(settings.map_dimensions);
    j["respawn_coordinates"] = coordinates_json(settings.respawn_coordinates);
    Json tiles = Json::object();
    for (const auto& [name, code] : settings.tilesetDict) tiles[name] = code;
    j["tilesetDict"] = std::move(tiles);
    Json flags = Json::object();
    for (const auto key : classes::DisplayFlags::keys)
        flags[std::string(key)] = *settings.should_display_dict.find(key);
    j["should_display_dict"] = std::move(flags);
    j["turnList"] = turn_list_json(settings.turnList, island);
    j["current_turn_index"] = settings.current_turn_index;
    j["hasInputAction"] = settings.hasInputAction;
    j["should_restart_turn_list"] = settings.should_restart_turn_list;
    j["player_goes_first"] = settings.player_goes_first;
    Json counters = Json::object();
    for (const auto key : classes::Statistics::keys)
        counters[std::string(key)] = *settings.statistics.find(key);
    j["statistics"] = std::move(counters);
    return j;
}

// ================================================================ reading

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
    if (found == object.end()) throw Refused{key, "missing"};
    return *found;
}

int as_int(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) refuse("too large");
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) refuse("out of range");
        return static_cast<int>(number);
    }
    refuse("not a whole number");
}

bool as_bool(const Json& value) {
    if (!value.is_boolean()) refuse("not true or false");
    return value.get<bool>();
}

std::string as_text(const Json& value) {
    if (!value.is_string()) refuse("not a text");
    return value.get<std::string>();
}

const Json& as_array(const Json& value) {
    if (!value.is_array()) refuse("not a list");
    return value;
}

int whole(const Json& object, const char* key) {
    return within(key, [&] { return as_int(field(object, key)); });
}
bool flag(const Json& object, const char* key) {
    return within(key, [&] { return as_bool(field(object, key)); });
}
std::string text(const Json& object, const char* key) {
    return within(key, [&] { return as_text(field(object, key)); });
}

// The list under `key`, each of its values read by `read_one`.
template <typename Read>
auto read_list(const Json& object, const char* key, Read&& read_one) {
    return within(key, [&] {
        const Json& list = as_array(field(object, key));
        std::vector<decltype(read_one(list[0]))> all;
        all.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            all.push_back(within_index(i, [&] { return read_one(list[i]); }));
        return all;
    });
}

std::vector<std::string> texts(const Json& object, const char* key) {
    return read_list(object, key, as_text);
}

Coordinates as_coordinates(const Json& value) {
    if (!value.is_array() || value.size() != 2) refuse("not a pair");
    return {within_index(0, [&] { return as_int(value[0]); }),
            within_index(1, [&] { return as_int(value[1]); })};
}

Coordinates coordinates(const Json& object, const char* key) {
    return within(key, [&] { return as_coordinates(field(object, key)); });
}

bool inside(const Coordinates& at, const Coordinates& size) {
    return at.first >= 0 && at.second >= 0 && at.first < size.first && at.second < size.second;
}

classes::NameForms names(const Json& object) {
    return within("name", [&] {
        const Json& j = field(object, "name");
        return classes::NameForms{text(j, "noun"),   text(j, "definite"), text(j, "indefinite"),
                                  text(j, "ending"), text(j, "ofThe"),    text(j, "pronoun"),
                                  text(j, "toThe")};
    });
}

// What a reading of the island checks against: its size, for cells named inside entities.
struct Island {
    Coordinates size;
};

// The fields every thing shares, over what its constructor set.
void read_item_base(const Json& j, itemBase& thing) {
    thing.name = names(j);
    thing.keywords = texts(j, "keywords");
    thing.displayColor = text(j, "displayColor");
    thing.description = text(j, "description");
    thing.mass = whole(j, "mass");
    thing.isHoldable = flag(j, "isHoldable");
    thing.neededHands = whole(j, "neededHands");
}

std::shared_ptr<upgrade> read_upgrade(const Json& j) {
    const std::string ability = text(j, "ability");
    if (!classes::UnlockedAbilities{}.find(ability))
        throw Refused{"ability", "\"" + ability + "\" is not an ability"};
    auto thing = std::make_shared<upgrade>(whole(j, "mass"), true, whole(j, "neededHands"), ability,
                                           whole(j, "maxHealth"), whole(j, "power"),
                                           whole(j, "defense"), whole(j, "skill"),
                                           whole(j, "perception"), whole(j, "number_of_hands"));
    thing->text = text(j, "text");
    read_item_base(j, *thing);
    return thing;
}

classes::ItemPtr read_item(const Json& j) {
    const std::string kind = text(j, "kind");
    classes::ItemPtr thing;
    if (kind == "item") {
        thing = std::make_shared<classes::item>(whole(j, "mass"), flag(j, "isHoldable"),
                                                whole(j, "neededHands"));
    } else if (kind == "weapon") {
        thing = std::make_shared<weapon>(whole(j, "mass"), whole(j, "neededHands"),
                                         whole(j, "power"), whole(j, "defense"), whole(j, "skill"),
                                         whole(j, "perception"));
    } else if (kind == "book") {
        auto b = std::make_shared<book>(whole(j, "mass"), flag(j, "isHoldable"),
                                        whole(j, "neededHands"));
        b->text = text(j, "text");
        b->has_been_read = flag(j, "has_been_read");
        thing = std::move(b);
    } else if (kind == "upgrade") {
        return read_upgrade(j);
    } else {
        throw Refused{"kind", "\"" + kind + "\" is not a kind of thing"};
    }
    read_item_base(j, *thing);
    return thing;
}

classes::ItemList read_items(const Json& object, const char* key) {
    return read_list(object, key, read_item);
}

// The lines a character's way of talking reaches, by its step T: its talk must never
// ask for a line it does not have.
std::size_t lines_needed(int dialogueType, int talk_times_for_action) {
    const auto t = static_cast<std::size_t>(talk_times_for_action);
    switch (dialogueType) {
        case 0:
            return 1;
        case 2:
        case 3:
            return t + 1;
        default:
            return t + 2;
    }
}

std::shared_ptr<npc> read_npc(const Json& j, const Island& island) {
    const int dialogueType = whole(j, "dialogueType");
    if (dialogueType < 0 || dialogueType > 4)
        throw Refused{"dialogueType", "not a way of talking (0 to 4)"};
    auto character = std::make_shared<npc>(
        whole(j, "maxHealth"), whole(j, "power"), whole(j, "defense"), whole(j, "skill"),
        whole(j, "perception"), whole(j, "number_of_hands"), text(j, "attitude"), dialogueType, 0);
    character->dialogueList = texts(j, "dialogueList");
    character->talk_times_for_action = whole(j, "talk_times_for_action");
    character->dialogueCounter = whole(j, "dialogueCounter");
    character->wanted_item = text(j, "wanted_item");
    character->gift_item = text(j, "gift_item");
    const int steps = character->talk_times_for_action;
    if (steps < (dialogueType == 0 ? 0 : 1) || steps > 1000)
        throw Refused{"talk_times_for_action", "out of range"};
    const std::size_t lines = character->dialogueList.size();
    if (lines < lines_needed(dialogueType, steps))
        throw Refused{"dialogueList", "too few lines for its way of talking"};
    if (character->dialogueCounter < 0 ||
        static_cast<std::size_t>(character->dialogueCounter) >= lines)
        throw Refused{"dialogueCounter", "not a line of its dialogueList"};
    within("zone_to_discover", [&] {
        const Json& cell = field(j, "zone_to_discover");
        if (cell.is_null()) {
            if (dialogueType == 4) refuse("a character that marks the map needs a cell");
            return;
        }
        const Coordinates at = as_coordinates(cell);
        if (!inside(at, island.size)) refuse("outside the island");
        character->zone_to_discover = at;
    });
    return character;
}

// A creature or the player, made from the numbers its constructor takes.
template <typename Being>
std::shared_ptr<Being> made_being(const Json& j) {
    return std::make_shared<Being>(whole(j, "maxHealth"), whole(j, "power"), whole(j, "defense"),
                                   whole(j, "skill"), whole(j, "perception"),
                                   whole(j, "number_of_hands"), text(j, "attitude"));
}

classes::CreaturePtr read_being(const Json& j, const Island& island) {
    const std::string kind = text(j, "kind");
    classes::CreaturePtr being;
    if (kind == "creature") {
        being = made_being<classes::creature>(j);
    } else if (kind == "npc") {
        being = read_npc(j, island);
    } else if (kind == "player") {
        auto castaway = made_being<classes::player>(j);
        castaway->upgrades = read_list(j, "upgrades", [](const Json& one) {
            const std::string kind = text(one, "kind");
            if (kind != "upgrade") throw Refused{"kind", "only upgrades are installed"};
            return read_upgrade(one);
        });
        within("unlocked_abilities", [&] {
            const Json& abilities = field(j, "unlocked_abilities");
            for (const auto key : classes::UnlockedAbilities::keys)
                *castaway->unlocked_abilities.find(key) = flag(abilities, std::string(key).c_str());
        });
        being = std::move(castaway);
    } else {
        throw Refused{"kind", "\"" + kind + "\" is not a kind of being"};
    }
    being->name = names(j);
    being->keywords = texts(j, "keywords");
    being->description = text(j, "description");
    being->displayColor = text(j, "displayColor");
    being->health = whole(j, "health");
    being->number_of_free_hands = whole(j, "number_of_free_hands");
    being->states = texts(j, "states");
    being->holding = read_items(j, "holding");
    being->inventory = read_items(j, "inventory");
    being->isAgressive = flag(j, "isAgressive");
    return being;
}

std::shared_ptr<classes::zone> read_zone(const Json& j, const Island& island) {
    auto place = std::make_shared<classes::zone>();
    place->name = text(j, "name");
    place->description = text(j, "description");
    place->terrain = text(j, "terrain");
    place->localizer = text(j, "localizer");
    place->powerMod = whole(j, "powerMod");
    place->defenseMod = whole(j, "defenseMod");
    place->skillMod = whole(j, "skillMod");
    place->perceptionMod = whole(j, "perceptionMod");
    *place->hasItems = read_items(j, "hasItems");
    *place->hasCreatures =
        read_list(j, "hasCreatures", [&](const Json& one) { return read_being(one, island); });
    place->has_special_screen = flag(j, "has_special_screen");
    within("associated_special_screen", [&] {
        const Json& screen = field(j, "associated_special_screen");
        if (screen.is_null()) {
            if (place->has_special_screen) refuse("the zone has a special screen but names none");
            return;
        }
        const std::string name = as_text(screen);
        if (name != special_screen_name(classes::SpecialScreen::enter_goddess_room))
            refuse("\"" + name + "\" is not a special screen");
        place->associated_special_screen = classes::SpecialScreen::enter_goddess_room;
    });
    return place;
}

// A grid of `size` columns of cells, [x][y].
template <typename Read>
auto read_grid(const Json& object, const char* key, const Coordinates& size, Read&& read_cell) {
    return within(key, [&] {
        const Json& columns = as_array(field(object, key));
        if (columns.size() != static_cast<std::size_t>(size.first))
            refuse("not " + std::to_string(size.first) + " columns");
        classes::Grid<decltype(read_cell(columns[0][0]))> grid;
        grid.reserve(columns.size());
        for (std::size_t x = 0; x < columns.size(); ++x) {
            within_index(x, [&] {
                const Json& cells = as_array(columns[x]);
                if (cells.size() != static_cast<std::size_t>(size.second))
                    refuse("not " + std::to_string(size.second) + " cells");
                auto& column = grid.emplace_back();
                column.reserve(cells.size());
                for (std::size_t y = 0; y < cells.size(); ++y)
                    column.push_back(within_index(y, [&] { return read_cell(cells[y]); }));
            });
        }
        return grid;
    });
}

classes::iconCell read_icon(const Json& j) {
    classes::iconCell icon{text(j, "tile"), text(j, "color"), whole(j, "level")};
    if (icon.level < 0 || icon.level > 2) throw Refused{"level", "not 0, 1 or 2"};
    return icon;
}

template <typename Flags, typename Value, typename Read>
void read_table(const Json& object, const char* key, Flags& table, Read&& read_value) {
    within(key, [&] {
        const Json& j = field(object, key);
        for (const auto name : Flags::keys) {
            const std::string k(name);
            *table.find(name) = static_cast<Value>(read_value(j, k.c_str()));
        }
    });
}

// The turn list's references, each to a being of the island read before it.
classes::CreatureList read_turn_list(const Json& object, const classes::terrainMap& island,
                                     const Coordinates& size) {
    return within("turnList", [&] {
        const Json& list = as_array(field(object, "turnList"));
        classes::CreatureList beings;
        for (std::size_t i = 0; i < list.size(); ++i) {
            within_index(i, [&] {
                const Json& ref = list[i];
                if (ref.is_null()) return;  // a being no longer on the island
                const Coordinates at = coordinates(ref, "zone");
                if (!inside(at, size)) throw Refused{"zone", "outside the island"};
                const int position = whole(ref, "position");
                const auto& there = *island
                                         .zone_map[static_cast<std::size_t>(at.first)]
                                                  [static_cast<std::size_t>(at.second)]
                                         ->hasCreatures;
                if (position < 0 || static_cast<std::size_t>(position) >= there.size())
                    throw Refused{"position", "no being there"};
                beings.push_back(there[static_cast<std::size_t>(position)]);
            });
        }
        return beings;
    });
}

void read_settings(const Json& j, classes::generalSettings& settings,
                   const classes::terrainMap& island) {
    settings.savefile_name = text(j, "savefile_name");
    if (!disk::is_plain_file_name(settings.savefile_name))
        throw Refused{"savefile_name", "not a plain file name"};
    settings.selected_language = text(j, "selected_language");
    if (settings.selected_language != "spanish" && settings.selected_language != "english")
        throw Refused{"selected_language", "neither \"spanish\" nor \"english\""};
    const Coordinates size = settings.map_dimensions;
    settings.player_coordinates = coordinates(j, "player_coordinates");
    if (!inside(settings.player_coordinates, size))
        throw Refused{"player_coordinates", "outside the island"};
    settings.respawn_coordinates = coordinates(j, "respawn_coordinates");
    if (!inside(settings.respawn_coordinates, size))
        throw Refused{"respawn_coordinates", "outside the island"};
    within("tilesetDict", [&] {
        const Json& tiles = field(j, "tilesetDict");
        if (!tiles.is_object()) refuse("not an object");
        settings.tilesetDict.clear();
        for (const auto& [name, code] : tiles.items())
            settings.tilesetDict[name] = within(name, [&] { return as_int(code); });
    });
    read_table<classes::DisplayFlags, bool>(j, "should_display_dict", settings.should_display_dict,
                                            flag);
    settings.turnList = read_turn_list(j, island, size);
    settings.current_turn_index = whole(j, "current_turn_index");
    settings.hasInputAction = flag(j, "hasInputAction");
    settings.should_restart_turn_list = flag(j, "should_restart_turn_list");
    settings.player_goes_first = flag(j, "player_goes_first");
    read_table<classes::Statistics, int>(j, "statistics", settings.statistics, whole);
}

// The castaway stands in the zone of the player's coordinates, where the game will look
// for it, and nowhere else.
void check_player(const SavedGame& saved) {
    int players = 0;
    for (const auto& column : saved.currentMap.zone_map)
        for (const auto& place : column)
            for (const auto& being : *place->hasCreatures)
                if (being->kind() == "player") ++players;
    if (players != 1)
        throw Refused{"currentMap.zone_map", std::to_string(players) + " players on the island"};
    const auto here = mapManager::get_currentZone(saved.settings, saved.currentMap);
    const auto found = here ? entityChecks::get_player(*here) : std::nullopt;
    if (!found || found->player->kind() != "player")
        throw Refused{"generalSettings.player_coordinates", "the player is not in that zone"};
}

SavedGame decode(const Json& root) {
    if (!root.is_object()) refuse("not an object");
    const int format = whole(root, "format");
    if (format != SAVE_FORMAT)
        throw Refused{"format", std::to_string(format) + " is not a layout this game reads"};

    SavedGame saved;
    // The island this game builds has one size; a file must be of that island.
    mapGenerator::config_map_properties(saved.settings);
    const Coordinates size = saved.settings.map_dimensions;
    const Json& settings = field(root, "generalSettings");
    const Coordinates savedSize =
        within("generalSettings", [&] { return coordinates(settings, "map_dimensions"); });
    if (savedSize != size)
        throw Refused{"generalSettings.map_dimensions", "not the size of the island"};
    const Island island{size};

    within("currentMap", [&] {
        const Json& map = field(root, "currentMap");
        saved.currentMap.zone_map =
            read_grid(map, "zone_map", size, [&](const Json& j) { return read_zone(j, island); });
        saved.currentMap.icon_map = read_grid(map, "icon_map", size, read_icon);
    });
    within("generalSettings", [&] { read_settings(settings, saved.settings, saved.currentMap); });
    check_player(saved);
    return saved;
}

}  // namespace

std::string encode_savegame(const classes::terrainMap& currentMap,
                            const classes::generalSettings& generalSettings) {
    Json root = Json::object();
    root["format"] = SAVE_FORMAT;
    root["currentMap"] = map_json(currentMap);
    root["generalSettings"] = settings_json(generalSettings, currentMap);
    // Texts are written as UTF-8, as they stand; a byte that is not UTF-8 cannot be
    // written as JSON and becomes U+FFFD rather than lose the whole save.
    return root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

std::optional<SavedGame> decode_savegame(std::string_view text, std::string* why) {
    const auto say = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // The syntax is checked first without building anything: a damaged file is refused at
    // the cost of one reading, with no values made and thrown away.
    if (!Json::accept(text.begin(), text.end())) return say("not JSON");
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return say("not JSON");
    try {
        return decode(root);
    } catch (const Refused& refused) {
        return say(refused.where + ": " + refused.why);
    } catch (const std::exception& error) {
        return say(error.what());
    }
}

}  // namespace saveSystem

// Finding things and beings by the name the player types, listing what a zone
// and a pair of hands hold, and the lookups of the player, of hostile beings and
// of the character who wants a thing. Everything here only reads the model.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "classes.hpp"
#include "userInterface/terminalManager.hpp"

namespace entityChecks {

// ---------------------------------------------------------------- searches

// The entity a search found: nothing, a thing or a being. Each alternative is the
// very object of the list it was found in, so callers can move it elsewhere.
using Target = std::variant<std::monostate, classes::ItemPtr, classes::CreaturePtr>;

// Who holds what a thorough search found. Three states that callers must tell
// apart: no value (found on the floor, among the beings or among the player's
// upgrades), a holder (found in someone's hands), and the text "none" (nothing
// was found).
struct TargetOwner {
    enum class State { noValue, holder, noneText };
    State state = State::noValue;
    classes::CreaturePtr holder;  // set exactly when state is holder

    static TargetOwner held_by(classes::CreaturePtr being) {
        return {State::holder, std::move(being)};
    }
    static TargetOwner none_text() { return {State::noneText, nullptr}; }
    bool has_no_value() const { return state == State::noValue; }
    bool is_none_text() const { return state == State::noneText; }
    bool operator==(const TargetOwner&) const = default;
};

struct TargetSearchResult {
    bool hasFoundTarget = false;
    Target target;
    // The class name ("item", "npc"...), that name followed by "InPlayerHands",
    // "InOtherHands" or "InPlayerUpgrades", or "none" after a miss.
    std::string targetType = "none";
    // Position of `target` in the list it was found in; after a miss, the length
    // of the last list walked minus one.
    int targetIndex = -1;
    // Only the two thorough searches fill it; the others leave it at no value.
    TargetOwner targetOwner;

    // The thing found, or nullptr when nothing or a being was found.
    classes::ItemPtr item() const;
    // The being found, or nullptr when nothing or a thing was found.
    classes::CreaturePtr creature() const;
    // Whatever was found, or nullptr.
    std::shared_ptr<classes::Entity> entity() const;
    // What was found as a given class (weapon, npc, player...), or nullptr when
    // nothing, or something of another class, was found.
    template <typename T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(entity());
    }
};

// `targetName` is compared as given (callers lower-case the typed phrase) with each
// entity's noun lower-cased, then with each of its keywords; whole texts only.
// `player` is the zone's player as get_player finds it; a null player counts as one
// with empty hands and no upgrades.

// Whether a search for `targetName` finds the thing: by its noun lower-cased, or by one of
// its keywords.
bool answers_to(const classes::itemBase& thing, std::string_view targetName);

// Floor, beings, player's hands, every being's hands, player's upgrades.
TargetSearchResult search_zone_thorough(const classes::zone& currentZone,
                                        std::string_view targetName,
                                        const classes::CreaturePtr& player);
// Player's hands, player's upgrades, floor, beings, every being's hands.
TargetSearchResult search_zone_thorough_prioritize_player(const classes::zone& currentZone,
                                                          std::string_view targetName,
                                                          const classes::CreaturePtr& player);
// The being's hands; a hit is always labelled "...InPlayerHands", whoever holds it.
TargetSearchResult search_hands(std::string_view targetName, const classes::creatureBase& creature);
// The player's installed upgrades; a being of another class has none.
TargetSearchResult search_upgrades(std::string_view targetName,
                                   const classes::creatureBase& player);
// Floor, then beings.
TargetSearchResult search_zone(const classes::zone& currentZone, std::string_view targetName);
TargetSearchResult search_zone_items(const classes::zone& currentZone, std::string_view targetName);
TargetSearchResult search_zone_creatures(const classes::zone& currentZone,
                                         std::string_view targetName);

// ---------------------------------------------------------------- listings and lookups

// The zone's things, then its beings other than the player, as one phrase of
// coloured names joined with ", " and " y " / " and "; "" when there is nothing.
std::string list_entities_in_zone(const terminalManager::TerminalSettings& terminalSettings,
                                  const classes::zone& currentZone);
// What the being holds, joined the same way; "" for empty hands.
std::string list_items_in_hands(const terminalManager::TerminalSettings& terminalSettings,
                                const classes::creatureBase& creature);

// The player is known by its noun, "Náufrago" or "Castaway", in whichever language it
// was made.
bool is_player(const classes::creatureBase& being);

struct PlayerInZone {
    classes::CreaturePtr player;
    int index;  // position in the zone's hasCreatures
};

// The being whose noun is "Náufrago" or "Castaway" (the last one, should there be
// several) and its position; no value when there is none.
std::optional<PlayerInZone> get_player(const classes::zone& currentZone);
// The same being without its position; nullptr when there is none.
classes::CreaturePtr get_player_noindex(const classes::zone& currentZone);

struct AgressiveCreatures {
    bool are_agressive_creats_present = false;
    classes::CreatureList agressive_creatures;  // a new list, in zone order
};
AgressiveCreatures search_agressive_creatures(const classes::zone& currentZone);

// "creature", "npc" or "player".
std::string get_creature_type(const classes::creatureBase& creature);

struct WantedItemProspect {
    bool hasFoundProspect = false;
    std::shared_ptr<classes::npc> prospect;  // nullptr when no character wants the thing
    int prospectIndex = -1;                  // position in hasCreatures; the last one on a miss
};
// The first character whose wanted_item is the thing's noun in lower case.
WantedItemProspect filter_npc_by_wanted_item(const classes::zone& currentZone,
                                             const classes::itemBase& item);

}  // namespace entityChecks

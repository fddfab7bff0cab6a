/*
 * Builds the game's things, beings and zones and answers their rule questions. Each constructor
 * fixes the display colour of its kind. Beings derive their health, free hands and aggression from
 * the values they are given. Stats are summed from base values, held weapons and, for the player
 * only, upgrades and zone modifiers. Abilities, display flags and counters are looked up by name
 * through parallel arrays.
 */
#include "classes.hpp"

#include <utility>

namespace classes {

// ---------------------------------------------------------------- things

itemBase::itemBase(std::string displayColor_, int mass_, bool isHoldable_, int neededHands_)
    : displayColor(std::move(displayColor_)),
      mass(mass_),
      isHoldable(isHoldable_),
      neededHands(neededHands_) {
    // Fixed scenery shows in azure so the player can tell it from things to pick up.
    if (!isHoldable && displayColor == "cyan") displayColor = "azure";
}

// item always passes "cyan", so an item that cannot be held turns azure. A book's "purple" never
// changes.
item::item(int mass_, bool isHoldable_, int neededHands_)
    : itemBase("cyan", mass_, isHoldable_, neededHands_) {}

weapon::weapon(int mass_, int neededHands_, int power_, int defense_, int skill_, int perception_)
    : itemBase("green", mass_, true, neededHands_),
      power(power_),
      defense(defense_),
      skill(skill_),
      perception(perception_) {}

book::book(int mass_, bool isHoldable_, int neededHands_)
    : itemBase("purple", mass_, isHoldable_, neededHands_) {}

upgrade::upgrade(int mass_, bool /*isHoldable*/, int neededHands_, std::string ability_,
                 int maxHealth_, int power_, int defense_, int skill_, int perception_,
                 int number_of_hands_)
    : itemBase("pink", mass_, true, neededHands_),
      ability(std::move(ability_)),
      maxHealth(maxHealth_),
      power(power_),
      defense(defense_),
      skill(skill_),
      perception(perception_),
      number_of_hands(number_of_hands_) {}

// ---------------------------------------------------------------- beings

creatureBase::creatureBase(std::string displayColor_, int maxHealth_, int power_, int defense_,
                           int skill_, int perception_, int number_of_hands_, std::string attitude_)
    : displayColor(std::move(displayColor_)),
      maxHealth(maxHealth_),
      health(maxHealth_),
      power(power_),
      defense(defense_),
      skill(skill_),
      perception(perception_),
      number_of_hands(number_of_hands_),
      number_of_free_hands(number_of_hands_),
      attitude(std::move(attitude_)) {
    // Runs in the body, after `attitude` is set. Any attitude other than "passive" or "neutral",
    // including an unknown string, makes the being aggressive.
    set_agressive_status();
}

// Only `holding` counts, not `inventory`. The result is not clamped, so holding more than the
// hands allow makes it negative. Call it after any change to `holding` or `number_of_hands`.
void creatureBase::updateFreeHands() {
    int taken = 0;
    for (const auto& thing : holding) taken += thing->neededHands;
    number_of_free_hands = number_of_hands - taken;
}

// Only held weapons add to the stats; other held things and the inventory add nothing.
Stats creatureBase::stats_with_weapons() const {
    Stats total{power, defense, skill, perception};
    for (const auto& thing : holding) {
        // The static_cast relies on "weapon" being returned only by the weapon class.
        if (thing->kind() != "weapon") continue;
        const auto& w = static_cast<const weapon&>(*thing);
        total.power += w.power;
        total.defense += w.defense;
        total.skill += w.skill;
        total.perception += w.perception;
    }
    return total;
}

Stats creatureBase::get_stats(const zone& /*currentZone*/) const {
    return stats_with_weapons();
}

// Capped at maxHealth. A negative value lowers health with no floor.
void creatureBase::heal(int healPoints) {
    health += healPoints;
    if (health > maxHealth) health = maxHealth;
}

void creatureBase::heal_to_maxHealth() {
    health = maxHealth;
}

void creatureBase::set_agressive_status() {
    isAgressive = attitude != "passive" && attitude != "neutral";
}

creature::creature(int maxHealth_, int power_, int defense_, int skill_, int perception_,
                   int number_of_hands_, std::string attitude_)
    : creatureBase("orange", maxHealth_, power_, defense_, skill_, perception_, number_of_hands_,
                   std::move(attitude_)) {}

// Example: dialogueType 1 with talk_times_for_action 3 stores 4 and starts the counter at 1. The
// greeting takes the first step, and three talks remain as given.
npc::npc(int maxHealth_, int power_, int defense_, int skill_, int perception_,
         int number_of_hands_, std::string attitude_, int dialogueType_, int talk_times_for_action_)
    : creatureBase("yellow", maxHealth_, power_, defense_, skill_, perception_, number_of_hands_,
                   std::move(attitude_)),
      dialogueType(dialogueType_),
      // Traders and givers open with a greeting line before the count towards their action.
      talk_times_for_action(dialogueType_ == 1 || dialogueType_ == 2 ? talk_times_for_action_ + 1
                                                                     : talk_times_for_action_),
      dialogueCounter(dialogueType_ == 1 || dialogueType_ == 2 ? 1 : 0) {}

// `flags` must list the fields in the same order as `keys`, since a key's index picks its flag.
bool* UnlockedAbilities::find(std::string_view key) {
    bool* flags[] = {&walk_on_water,  &walk_on_mountain, &walk_on_pebbles, &walk_on_desert,
                     &walk_on_poison, &read_books,       &enter_temple,    &extra_arm};
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return flags[i];
    return nullptr;
}

// Casting away const only reuses the lookup; the pointer returned is const again.
const bool* UnlockedAbilities::find(std::string_view key) const {
    return const_cast<UnlockedAbilities*>(this)->find(key);
}

player::player(int maxHealth_, int power_, int defense_, int skill_, int perception_,
               int number_of_hands_, std::string attitude_)
    : creatureBase("yellow", maxHealth_, power_, defense_, skill_, perception_, number_of_hands_,
                   std::move(attitude_)) {}

namespace {

// The ground that needs an ability, and the ground nobody walks onto (no ability named).
struct GroundRule {
    std::string_view terrain;
    std::string_view ability;
};
// can_walk_onto takes the first row whose terrain matches. An empty ability marks ground that no
// ability opens.
constexpr GroundRule GROUND_RULES[] = {
    {"ocean", "walk_on_water"},    {"mountain", "walk_on_mountain"},
    {"pebbles", "walk_on_pebbles"}, {"desert", "walk_on_desert"},
    {"poison", "walk_on_poison"},   {"templeWall", ""},
    {"templeInside", "enter_temple"}, {"bigRock", ""},
};

}  // namespace

// Terrain missing from the table is always walkable. A listed ability that `find` does not know
// gives nullptr and so counts as locked.
bool player::can_walk_onto(std::string_view terrain) const {
    for (const GroundRule& rule : GROUND_RULES) {
        if (rule.terrain != terrain) continue;
        if (rule.ability.empty()) return false;
        const bool* unlocked = unlocked_abilities.find(rule.ability);
        return unlocked && *unlocked;
    }
    return true;
}

// Example: base power 5, a held weapon +2, an upgrade +1 and zone powerMod -1 give 7. An upgrade's
// maxHealth and number_of_hands are not added here.
Stats player::get_stats(const zone& currentZone) const {
    Stats total = stats_with_weapons();
    for (const auto& installed : upgrades) {
        total.power += installed->power;
        total.defense += installed->defense;
        total.skill += installed->skill;
        total.perception += installed->perception;
    }
    total.power += currentZone.powerMod;
    total.defense += currentZone.defenseMod;
    total.skill += currentZone.skillMod;
    total.perception += currentZone.perceptionMod;
    return total;
}

// ---------------------------------------------------------------- places

zone::zone()
    : name("una zona vacía"),
      description("una zona vacía, en la que podría haber cosas, o no haberlas"),
      terrain("neutral"),
      localizer("on"),
      hasItems(std::make_shared<ItemList>()),
      hasCreatures(std::make_shared<CreatureList>()) {}

// Same rule as the ability lookup: the pointer array follows the order of `keys`.
bool* DisplayFlags::find(std::string_view key) {
    bool* flags[] = {&map,    &map_border,    &map_player_icon,
                     &statUI, &statUI_border, &terminal_stream};
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return flags[i];
    return nullptr;
}

const bool* DisplayFlags::find(std::string_view key) const {
    return const_cast<DisplayFlags*>(this)->find(key);
}

// The counters follow the order of `keys`, so "books read", the fifth key, maps to books_read.
int* Statistics::find(std::string_view key) {
    int* counters[] = {&creatures_killed, &npcs_killed, &zones_discovered, &zones_visited,
                       &books_read};
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return counters[i];
    return nullptr;
}

const int* Statistics::find(std::string_view key) const {
    return const_cast<Statistics*>(this)->find(key);
}

generalSettings::generalSettings(std::string selected_language_)
    : selected_language(std::move(selected_language_)) {}

}  // namespace classes

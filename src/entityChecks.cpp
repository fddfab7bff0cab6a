/*
 * Finds entities by name in a zone, in hands or among upgrades, and lists what a zone or a pair of
 * hands holds. Each search builds a Search and runs passes over lists in a fixed order, each list
 * tried by lowercase noun and then by keyword. The first hit stops every later pass, and finish
 * fills in the miss before returning a TargetSearchResult whose variant holds an item, a being or
 * nothing. Listings turn each entity into a coloured markup entry and join them with commas and
 * the language's word for "and". The remaining lookups find the player, the aggressive beings and
 * the character that wants a given item.
 */
#include "entityChecks.hpp"

#include <algorithm>
#include <vector>

#include "textUtils.hpp"

namespace entityChecks {

// Gives the target as a plain entity whichever kind it holds; null when the search missed and the
// variant holds monostate.
std::shared_ptr<classes::Entity> TargetSearchResult::entity() const {
    if (const auto* thing = std::get_if<classes::ItemPtr>(&target)) return *thing;
    if (const auto* being = std::get_if<classes::CreaturePtr>(&target)) return *being;
    return nullptr;
}

// Null unless the target is an item; an upgrade hit counts as one, since set_target stores it as
// an item pointer.
classes::ItemPtr TargetSearchResult::item() const {
    const auto* thing = std::get_if<classes::ItemPtr>(&target);
    return thing ? *thing : nullptr;
}

// Null unless the target is a being, so a caller expecting the other kind gets null.
classes::CreaturePtr TargetSearchResult::creature() const {
    const auto* being = std::get_if<classes::CreaturePtr>(&target);
    return being ? *being : nullptr;
}

namespace {

// What joins the last two names of a list, in each language.
constexpr std::string_view AND_ES = " y ";
constexpr std::string_view AND_EN = " and ";

// ---------------------------------------------------------------- search passes

enum class Test { noun, keyword };

// A noun test lowercases the entity's noun and compares it whole, so targetName must already be
// lowercase to hit; keyword tests compare exactly. Null entries never match.
template <typename Ptr>
bool matches(const Ptr& entity, std::string_view targetName, Test test) {
    if (!entity) return false;
    if (test == Test::noun) return textUtils::lower(entity->name.noun) == targetName;
    const auto& keywords = entity->keywords;
    return std::find(keywords.begin(), keywords.end(), targetName) != keywords.end();
}

// Where a pass looks, which decides the label of a hit and its holder.
enum class Place { floor, beings, playerHands, otherHands, playerUpgrades, anyHands };

// Label suffix of a hit. Hands searched through search_hands read as the player's even when they
// are a character's; floor and beings add nothing.
const char* suffix_of(Place place) {
    switch (place) {
        case Place::playerHands:
        case Place::anyHands:
            return "InPlayerHands";
        case Place::otherHands:
            return "InOtherHands";
        case Place::playerUpgrades:
            return "InPlayerUpgrades";
        case Place::floor:
        case Place::beings:
            break;
    }
    return "";
}

// One search in progress: each pass walks one list with one test, and does
// nothing once an earlier pass has found something.
class Search {
  public:
    Search(std::string_view targetName, bool thorough)
        : targetName_(targetName), thorough_(thorough) {}

    template <typename List>
    void pass(const List& list, Test test, Place place,
              const classes::CreaturePtr& holder = nullptr) {
        // The first hit wins: later passes never overwrite it, whatever their order.
        if (result_.hasFoundTarget) return;
        // The index counts every entry walked, null ones included, so on a hit it is the entity's
        // position in this list; on a miss it means nothing.
        result_.targetIndex = -1;
        for (const auto& entity : list) {
            ++result_.targetIndex;
            if (!matches(entity, targetName_, test)) continue;
            result_.hasFoundTarget = true;
            set_target(entity);
            // A being whose kind() is "npc", found among the zone's beings, gets plain "npc", with
            // nothing appended.
            result_.targetType = std::string(entity->kind()) + suffix_of(place);
            // Only thorough searches record whose hands held the thing; hits on the floor, among
            // beings or in upgrades leave the owner untouched.
            if (thorough_ && (place == Place::playerHands || place == Place::otherHands))
                result_.targetOwner = TargetOwner::held_by(holder);
            return;
        }
    }

    // Noun first over the whole list, then keywords.
    template <typename List>
    void both_passes(const List& list, Place place, const classes::CreaturePtr& holder = nullptr) {
        // Both tests run over the whole list, so a noun hit anywhere in it beats a keyword hit
        // earlier in it.
        pass(list, Test::noun, place, holder);
        pass(list, Test::keyword, place, holder);
    }

    // Every being's hands: all the beings by noun, then all of them by keyword,
    // the index counting within the holder's own hands.
    void every_beings_hands(const classes::CreatureList& beings) {
        // The break leaves only the inner loop; the keyword round then returns at once from each
        // pass, because a hit is already held.
        for (Test test : {Test::noun, Test::keyword}) {
            for (const auto& being : beings) {
                if (result_.hasFoundTarget) break;
                if (!being) continue;
                pass(being->holding, test, Place::otherHands, being);
            }
        }
    }

    // On a miss the target is reset to monostate and the type becomes "none"; thorough searches
    // also set the owner to its none text.
    TargetSearchResult finish() {
        if (!result_.hasFoundTarget) {
            result_.target = std::monostate{};
            result_.targetType = "none";
            if (thorough_) result_.targetOwner = TargetOwner::none_text();
        }
        return std::move(result_);
    }

  private:
    // The overloads follow the element type of the list walked; an upgrade is stored as an item
    // pointer, so item() returns it.
    void set_target(const classes::ItemPtr& thing) { result_.target = thing; }
    void set_target(const classes::CreaturePtr& being) { result_.target = being; }
    void set_target(const std::shared_ptr<classes::upgrade>& installed) {
        result_.target = classes::ItemPtr(installed);
    }

    std::string_view targetName_;
    bool thorough_;
    TargetSearchResult result_;
};

// Empty lists stand in for a zone without item or being lists, a null being, or a being that is
// not the player, so every pass has something to walk.
const classes::ItemList kNoItems;
const std::vector<std::shared_ptr<classes::upgrade>> kNoUpgrades;
const classes::CreatureList kNoCreatures;

const classes::ItemList& items_of(const classes::zone& z) {
    return z.hasItems ? *z.hasItems : kNoItems;
}
const classes::CreatureList& creatures_of(const classes::zone& z) {
    return z.hasCreatures ? *z.hasCreatures : kNoCreatures;
}
const classes::ItemList& hands_of(const classes::CreaturePtr& being) {
    return being ? being->holding : kNoItems;
}
const std::vector<std::shared_ptr<classes::upgrade>>& upgrades_of(
    const classes::creatureBase* being) {
    // Only a player object carries upgrades; any other being, or null, yields the empty list.
    const auto* installer = dynamic_cast<const classes::player*>(being);
    return installer ? installer->upgrades : kNoUpgrades;
}

// ---------------------------------------------------------------- listings

// The article and noun are shown as written, never read as markup.
std::string entry(const std::string& article, const std::string& color, const std::string& noun) {
    // Article "a", colour "red" and noun "Rope" give "a [color=red]Rope[/color]", with the article
    // and noun escaped first.
    return terminalManager::escape_markup(article) + " [color=" + color + "]" +
           terminalManager::escape_markup(noun) + "[/color]";
}

// With another language than the two the last entry is left out, as the game
// has always done; no such language is ever set.
std::string join_entries(const terminalManager::TerminalSettings& terminalSettings,
                         const std::vector<std::string>& entries) {
    if (entries.empty()) return "";
    std::string joined = entries.front();
    if (entries.size() == 1) return joined;
    // Middle entries are joined with commas: three entries give "a, b and c" in English, and two
    // give "a and b".
    for (std::size_t i = 1; i + 1 < entries.size(); ++i) joined += ", " + entries[i];
    if (const auto* conjunction = terminalManager::in_language(terminalSettings, AND_ES, AND_EN))
        joined.append(*conjunction).append(entries.back());
    return joined;
}

}  // namespace

// Tries the noun and then the keywords, under the same lowercase rule as the searches.
bool answers_to(const classes::itemBase& thing, std::string_view targetName) {
    const classes::itemBase* const one = &thing;
    return matches(one, targetName, Test::noun) || matches(one, targetName, Test::keyword);
}

// ---------------------------------------------------------------- searches

TargetSearchResult search_zone_thorough(const classes::zone& currentZone,
                                        std::string_view targetName,
                                        const classes::CreaturePtr& player) {
    // The order decides which of two same-named things is found: floor, beings, the player's
    // hands, every being's hands, then the player's upgrades.
    Search search(targetName, true);
    search.both_passes(items_of(currentZone), Place::floor);
    search.both_passes(creatures_of(currentZone), Place::beings);
    search.both_passes(hands_of(player), Place::playerHands, player);
    search.every_beings_hands(creatures_of(currentZone));
    search.both_passes(upgrades_of(player.get()), Place::playerUpgrades);
    return search.finish();
}

// Same passes as search_zone_thorough, but the player's hands and upgrades come first, so what the
// player carries beats a namesake on the floor.
TargetSearchResult search_zone_thorough_prioritize_player(const classes::zone& currentZone,
                                                          std::string_view targetName,
                                                          const classes::CreaturePtr& player) {
    Search search(targetName, true);
    search.both_passes(hands_of(player), Place::playerHands, player);
    search.both_passes(upgrades_of(player.get()), Place::playerUpgrades);
    search.both_passes(items_of(currentZone), Place::floor);
    search.both_passes(creatures_of(currentZone), Place::beings);
    search.every_beings_hands(creatures_of(currentZone));
    return search.finish();
}

// Looks only in the given being's hands and records no owner.
TargetSearchResult search_hands(std::string_view targetName,
                                const classes::creatureBase& creature) {
    Search search(targetName, false);
    search.both_passes(creature.holding, Place::anyHands);
    return search.finish();
}

TargetSearchResult search_upgrades(std::string_view targetName,
                                   const classes::creatureBase& player) {
    Search search(targetName, false);
    search.both_passes(upgrades_of(&player), Place::playerUpgrades);
    return search.finish();
}

// Floor before beings; no hands or upgrades are searched.
TargetSearchResult search_zone(const classes::zone& currentZone, std::string_view targetName) {
    Search search(targetName, false);
    search.both_passes(items_of(currentZone), Place::floor);
    search.both_passes(creatures_of(currentZone), Place::beings);
    return search.finish();
}

TargetSearchResult search_zone_items(const classes::zone& currentZone,
                                     std::string_view targetName) {
    Search search(targetName, false);
    search.both_passes(items_of(currentZone), Place::floor);
    return search.finish();
}

TargetSearchResult search_zone_creatures(const classes::zone& currentZone,
                                         std::string_view targetName) {
    Search search(targetName, false);
    search.both_passes(creatures_of(currentZone), Place::beings);
    return search.finish();
}

// ---------------------------------------------------------------- listings and lookups

std::string list_entities_in_zone(const terminalManager::TerminalSettings& terminalSettings,
                                  const classes::zone& currentZone) {
    // Floor items come first, then the beings, each in list order.
    std::vector<std::string> entries;
    for (const auto& thing : items_of(currentZone)) {
        if (!thing) continue;
        entries.push_back(entry(thing->name.indefinite, thing->displayColor, thing->name.noun));
    }
    for (const auto& being : creatures_of(currentZone)) {
        // The player never lists itself; beings of any kind other than "creature" and "npc" are
        // left out.
        if (!being || is_player(*being)) continue;
        const std::string_view kind = being->kind();
        if (kind == "creature") {
            entries.push_back(entry(being->name.indefinite, being->displayColor, being->name.noun));
        } else if (kind == "npc") {
            // Spanish says "al Herrero", English "the Blacksmith".
            if (const auto* article = terminalManager::in_language(
                    terminalSettings, being->name.toThe, being->name.definite))
                entries.push_back(entry(*article, being->displayColor, being->name.noun));
        }
    }
    return join_entries(terminalSettings, entries);
}

std::string list_items_in_hands(const terminalManager::TerminalSettings& terminalSettings,
                                const classes::creatureBase& creature) {
    std::vector<std::string> entries;
    for (const auto& thing : creature.holding) {
        if (!thing) continue;
        entries.push_back(entry(thing->name.indefinite, thing->displayColor, thing->name.noun));
    }
    return join_entries(terminalSettings, entries);
}

// The player is told apart only by its noun in either language; any being named so passes.
bool is_player(const classes::creatureBase& being) {
    return being.name.noun == "Náufrago" || being.name.noun == "Castaway";
}

// Pairs the player with its position in the zone's list of beings, the index attack_player passes
// on; empty when the zone has no list or no player.
std::optional<PlayerInZone> get_player(const classes::zone& currentZone) {
    std::optional<PlayerInZone> found;
    const auto& beings = creatures_of(currentZone);
    // The whole list is walked: should two beings pass, the later one counts.
    for (std::size_t i = 0; i < beings.size(); ++i)
        if (beings[i] && is_player(*beings[i]))
            found = PlayerInZone{beings[i], static_cast<int>(i)};
    return found;
}

// Drops the index for callers that need only the being; null when no player stands in the zone.
classes::CreaturePtr get_player_noindex(const classes::zone& currentZone) {
    auto found = get_player(currentZone);
    return found ? found->player : nullptr;
}

// Null entries are skipped; the flag is simply whether the list ended up non-empty.
AgressiveCreatures search_agressive_creatures(const classes::zone& currentZone) {
    AgressiveCreatures result;
    for (const auto& being : creatures_of(currentZone))
        if (being && being->isAgressive) result.agressive_creatures.push_back(being);
    result.are_agressive_creats_present = !result.agressive_creatures.empty();
    return result;
}

// Returns kind() as an owned string; kill_creature compares it against "creature" and "npc".
std::string get_creature_type(const classes::creatureBase& creature) {
    return std::string(creature.kind());
}

// The item's noun is lowercased and compared whole to each character's wanted_item, so wanted_item
// must be lowercase. Keywords are not tried, and the first character in list order wins.
WantedItemProspect filter_npc_by_wanted_item(const classes::zone& currentZone,
                                             const classes::itemBase& item) {
    WantedItemProspect result;
    const std::string wanted = textUtils::lower(item.name.noun);
    for (const auto& being : creatures_of(currentZone)) {
        // Advanced before any check, so it follows the being's position in the list, null entries
        // and non-characters included.
        ++result.prospectIndex;
        if (!being || get_creature_type(*being) != "npc") continue;
        auto character = std::dynamic_pointer_cast<classes::npc>(being);
        if (!character || character->wanted_item != wanted) continue;
        result.hasFoundProspect = true;
        result.prospect = std::move(character);
        return result;
    }
    return result;
}

}  // namespace entityChecks

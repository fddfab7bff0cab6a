/*
 * Turns one typed line into a game action. listen_to_player reads and echoes the line, split_input
 * lower-cases it into words, and understand_input picks a command from the first word through a
 * fixed chain of checks. Commands that name a target use target_phrase and mend_input to cut the
 * words after the command word, less filler words, into one phrase. They then search the current
 * zone and either call an actions function or print a localized complaint. A command that succeeds
 * marks the turn as used through confirm_valid_action, while use and a lone direction word
 * re-enter understand_input with a rebuilt two-word line.
 */
#include "userInterface/inputParser.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "dialogue.hpp"
#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "saveSystem.hpp"
#include "textUtils.hpp"
#include "userInterface/actions.hpp"
#include "userInterface/localization.hpp"

namespace inputParser {

namespace {

using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;
using WordList = std::span<const std::string_view>;

// ---------------------------------------------------------------- the words the game knows
// Both languages are understood in every game; only the answers follow "lang". Every list
// of words a command starts with has its row in kCommandWords below.

constexpr std::string_view kJumpWords[] = {"saltar", "jump"};
constexpr std::string_view kHelpWords[] = {"ayuda", "help"};
constexpr std::string_view kCloseWords[] = {"cerrar", "salir", "close", "exit", "quit"};
// Matched before look and every target command, and it takes effect whatever words follow it.
constexpr std::string_view kHiddenCloseWords[] = {"closenow"};
constexpr std::string_view kLookWords[] = {"mirar",   "observar", "inspeccionar", "comprobar",
                                           "ver",     "percibir", "look",         "observe",
                                           "inspect", "check",    "see",          "perceive"};
constexpr std::string_view kTakeWords[] = {"coger",   "agarrar", "equipar", "sujetar", "instalar",
                                           "aceptar", "take",    "grab",    "equip",   "hold",
                                           "pick",    "install", "accept"};
constexpr std::string_view kDropWords[] = {
    "soltar", "desequipar", "dejar", "quitar",  "quitarme", "quitarse",  "quitarte", "desinstalar",
    "tirar",  "lanzar",     "drop",  "release", "remove",   "uninstall", "throw",    "launch"};
// Every word here is also a look word. understand_input sends such a line to check only when its
// last word is a hands or upgrades word, as in "look my hands", and to look otherwise; so "check"
// alone looks around.
constexpr std::string_view kCheckWords[] = {"comprobar", "mirar", "check", "look"};
constexpr std::string_view kSaveWords[] = {"guardar", "save"};
constexpr std::string_view kLoadWords[] = {"cargar", "load"};
constexpr std::string_view kGoWords[] = {"ir",      "andar",  "caminar", "moverse", "correr",
                                         "escapar", "huir",   "go",      "walk",    "move",
                                         "run",     "escape", "flee"};
constexpr std::string_view kReadWords[] = {"leer",   "reproducir",  "decodificar", "descodificar",
                                           "abrir",  "desbloquear", "read",        "play",
                                           "decode", "open",        "unlock"};
constexpr std::string_view kTalkWords[] = {
    "hablar", "conversar", "preguntar", "cotillear", "discutir", "dialogar", "decir",   "talk",
    "speak",  "ask",       "chat",      "gossip",    "converse", "discuss",  "dialogue"};
constexpr std::string_view kAttackWords[] = {
    "atacar",   "golpear", "pegar",    "matar",    "disparar",  "machacar",
    "aplastar", "petar",   "aporrear", "destruir", "aniquilar", "reventar",
    "attack",   "hit",     "punch",    "kick",     "kill",      "shoot"};
constexpr std::string_view kStealWords[] = {"robar",    "mangar", "sisar", "hurtar", "choricear",
                                            "chorizar", "steal",  "rob",   "snatch", "thieve"};
constexpr std::string_view kUseWords[] = {"usar", "interaccionar", "interactuar", "use",
                                          "interact"};
constexpr std::string_view kGiveWords[] = {"dar",  "regalar", "ofrecer", "entregar",
                                           "give", "gift",    "offer"};
constexpr std::string_view kHandsWords[] = {"manos", "mano", "inventario", "equipamiento",
                                            "hands", "hand", "inventory",  "equipment"};
constexpr std::string_view kUpgradesWords[] = {"mejoras", "mejora", "upgrades", "upgrade"};
constexpr std::string_view kAroundWords[] = {
    "alrededor", "alrededores", "zona", "área", "paisaje", "around", "zone", "area", "landscape"};
// Entries with a space, such as "luna rota", can only match a phrase that target_phrase has joined
// back together, never a single split word.
constexpr std::string_view kMoonWords[] = {"luna", "luna rota",   "marevanta",
                                           "moon", "broken moon", "brokenmoon"};
// The one optional word save or load accepts after the command word, as in "save game".
constexpr std::string_view kSaveObjectWords[] = {"juego", "partida", "game", "file"};
// attack refuses a found target when the cut phrase is one of these words, in addition to refusing
// a target that is the player itself.
constexpr std::string_view kSelfWords[] = {"jugador", "náufrago", "naufrago", "mí mismo", "mí",
                                           "yo",      "player",   "myself",   "castaway", "me"};

// The command words, by command, as command_words() hands them out.
constexpr CommandWords kCommandWords[] = {
    {"jump", kJumpWords},
    {"help", kHelpWords},
    {"close", kCloseWords},
    {"closenow", kHiddenCloseWords},
    {"look", kLookWords},
    {"take", kTakeWords},
    {"drop", kDropWords},
    {"check", kCheckWords},
    {"save", kSaveWords, Turn::neverUsed},
    {"load", kLoadWords, Turn::neverUsed},
    {"go", kGoWords},
    {"read", kReadWords},
    {"talk", kTalkWords},
    {"attack", kAttackWords},
    {"steal", kStealWords},
    {"use", kUseWords},
    {"give", kGiveWords},
};

// Exact, case-sensitive comparison. Every table here is lower case, and split_input lowers typed
// words before they reach it.
bool is_in(WordList list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
// The same test for the runtime entity-kind tables kept in TerminalSettings.
bool is_in(const std::vector<std::string>& list, std::string_view word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}
// Lets the dispatch divert a look word to check when the line ends in a hands or upgrades word.
bool is_hands_or_upgrades_word(std::string_view word) {
    return is_in(kHandsWords, word) || is_in(kUpgradesWords, word);
}

// ---------------------------------------------------------------- filler words

// Articles, prepositions and possessives a command drops before its target. Rule A drops
// a pair (W[1], W[2]), rule B the single W[1]; a command without a rule has empty lists.
struct Fillers {
    // Rule A is tried only when ruleA1 is non-empty, and before rule B, so a line matching both
    // loses two words, not one.
    WordList ruleA1;
    WordList ruleA2;
    WordList ruleB;
    // "check" drops its fillers only from lines of exactly four (rule A) or three (rule B)
    // words: its phrase must then be one word.
    bool exact = false;
};

constexpr std::string_view kLookA1[] = {"a", "hacia", "at", "to", "towards"};
constexpr std::string_view kLookA2[] = {
    "el",   "la",  "los",  "las",   "mi",   "mis",   "su", "sus", "un",  "una", "unos",
    "unas", "the", "this", "these", "that", "those", "my", "his", "her", "its", "their"};
constexpr std::string_view kLookB[] = {"el",    "la",  "los", "las",     "a",   "al",
                                       "hacia", "mi",  "mis", "un",      "una", "unos",
                                       "unas",  "the", "at",  "towards", "to",  "my"};
constexpr std::string_view kTakeA1[] = {"a", "al", "up"};
constexpr std::string_view kTakeA2[] = {"el",  "la",   "los",  "las", "un",
                                        "una", "unos", "unas", "the"};
constexpr std::string_view kTakeB[] = {"el",  "la",   "los",  "las", "al", "un",
                                       "una", "unos", "unas", "the", "up"};
constexpr std::string_view kDropB[] = {"el",  "la",   "mi",   "los", "las", "mis", "un",
                                       "una", "unos", "unas", "the", "my",  "your"};
constexpr std::string_view kCheckA1[] = {"a", "at"};
constexpr std::string_view kCheckA2[] = {"tu", "mi", "tus", "mis", "your", "my", "at"};
constexpr std::string_view kReadB[] = {"el",  "la",   "los",  "las", "un",
                                       "una", "unos", "unas", "the", "from"};
constexpr std::string_view kTalkA1[] = {"a", "al", "con", "to", "with"};
constexpr std::string_view kTalkA2[] = {"el",   "la", "los", "las", "un",  "una", "unos",
                                        "unas", "mi", "mis", "tu",  "tus", "the"};
constexpr std::string_view kTalkB[] = {"el",  "la",   "los",  "las", "al",  "un",
                                       "una", "unos", "unas", "con", "mi",  "mis",
                                       "tu",  "tus",  "the",  "to",  "with"};
constexpr std::string_view kUseA1[] = {"a", "al", "up", "con", "to", "with"};
constexpr std::string_view kUseB[] = {"al",   "el",    "la",   "los",   "las", "un",  "una",
                                      "unos", "unas",  "mi",   "mis",   "su",  "sus", "the",
                                      "this", "these", "that", "those", "my",  "his", "her",
                                      "its",  "their", "con",  "to",    "with"};

// take uses both rules: "take up the rope" has four words, "up" in kTakeA1 and "the" in kTakeA2,
// so the phrase is "rope". "take the rope" has three words, so only rule B applies, again giving
// "rope".
const Fillers kLookFillers{kLookA1, kLookA2, kLookB};
const Fillers kTakeFillers{kTakeA1, kTakeA2, kTakeB};  // attack shares them
const Fillers kStealFillers{{}, {}, kTakeB};           // give shares them
const Fillers kDropFillers{{}, {}, kDropB};
// check uses kCheckA2 both as rule A's second words and as rule B's single word.
const Fillers kCheckFillers{kCheckA1, kCheckA2, kCheckA2, true};
const Fillers kReadFillers{{}, {}, kReadB};
const Fillers kTalkFillers{kTalkA1, kTalkA2, kTalkB};
const Fillers kUseFillers{kUseA1, kLookA2, kUseB};  // its second words are look's

// The phrase that names the command's target: the words after the command word, less
// the fillers the command's rules drop. Needs at least two words.
std::string target_phrase(const Words& W, const Fillers& fillers) {
    const std::size_t n = W.size();
    // For check: "check my hands" has three words, and rule B drops "my", giving "hands". "check
    // my left hand" has four words; "my" is not in kCheckA1, and rule B needs exactly three, so
    // the phrase stays "my left hand".
    const bool longEnoughForA = fillers.exact ? n == 4 : n >= 4;
    const bool longEnoughForB = fillers.exact ? n == 3 : n >= 3;
    // k is the index of the phrase's first word; mend_input joins every word from k on into one.
    int k = 1;
    if (!fillers.ruleA1.empty() && longEnoughForA && is_in(fillers.ruleA1, W[1]) &&
        is_in(fillers.ruleA2, W[2])) {
        k = 3;
    } else if (!fillers.ruleB.empty() && longEnoughForB && is_in(fillers.ruleB, W[1])) {
        k = 2;
    }
    // Worked example: "look at the old tree" splits into five words, "at" is in kLookA1 and "the"
    // in kLookA2, so k = 3. mend_input(W, 3) gives {look, at, the, "old tree"}, and index 3 is
    // "old tree".
    return mend_input(W, k)[static_cast<std::size_t>(k)];
}

// ---------------------------------------------------------------- directions

struct Direction {
    std::string_view base;  // the Spanish word the messages translate
    // North has dy -1 and south dy 1, so y grows southward and x eastward from player_coordinates.
    int dx;
    int dy;
};

constexpr Direction kNorth{"norte", 0, -1}, kSouth{"sur", 0, 1}, kEast{"este", 1, 0},
    kWest{"oeste", -1, 0};
// "o" is the Spanish west, "e" east in both languages.
constexpr std::pair<std::string_view, Direction> kDirectionWords[] = {
    {"norte", kNorth}, {"north", kNorth}, {"n", kNorth},   {"sur", kSouth}, {"south", kSouth},
    {"s", kSouth},     {"este", kEast},   {"east", kEast}, {"e", kEast},    {"oeste", kWest},
    {"west", kWest},   {"o", kWest},      {"w", kWest}};

std::optional<Direction> direction_of(std::string_view word) {
    // Linear scan over the table; only a whole word or phrase equal to a listed name matches.
    for (const auto& [name, direction] : kDirectionWords)
        if (name == word) return direction;
    return std::nullopt;
}

// The island's zone at `cell`, or nullptr when the cell is off the map: outside the map's
// dimensions, or outside a grid smaller than the dimensions it claims.
std::shared_ptr<classes::zone> zone_at(const classes::terrainMap& currentMap,
                                       const classes::generalSettings& generalSettings,
                                       classes::Coordinates cell) {
    const auto [x, y] = cell;
    const auto [width, height] = generalSettings.map_dimensions;
    // x > width - 1 is the same as x >= width: with width 10, only x from 0 to 9 passes.
    if (x < 0 || y < 0 || x > width - 1 || y > height - 1) return nullptr;
    return mapManager::zone_at(currentMap, cell);
}

// What the player is told of ground it may not walk onto (classes::player::can_walk_onto).
struct TerrainComplaint {
    // Compared for equality with a zone's terrain string in go_command.
    std::string_view terrain;
    void (*complaint)(const TerminalSettings&, TextBuffer&);
};

// Consulted only for ground the walker may not enter; the first entry with the same terrain
// supplies the message.
const TerrainComplaint kTerrainComplaints[] = {
    {"ocean", localization::ip_go_error_terrain_1},
    {"mountain", localization::ip_go_error_terrain_2},
    {"pebbles", localization::ip_go_error_terrain_3},
    {"desert", localization::ip_go_error_terrain_4},
    {"poison", localization::ip_go_error_terrain_5},
    {"templeWall", localization::ip_go_error_terrain_6},
    {"templeInside", localization::ip_go_error_terrain_7},
    {"bigRock", localization::ip_go_error_terrain_8},
};

bool has_ability(const classes::creatureBase* being, std::string_view ability) {
    // Any creature that isn't of the player class has no abilities, so the answer is false.
    const auto* player = dynamic_cast<const classes::player*>(being);
    if (!player || ability.empty()) return false;
    // find returns a pointer to the stored flag, or null for an ability never recorded, which
    // counts as locked.
    const bool* unlocked = player->unlocked_abilities.find(ability);
    return unlocked && *unlocked;
}

// ---------------------------------------------------------------- one command line

// The five state objects of the line being understood.
struct Line {
    // References only: understand_input builds a Line afresh on each call, and the Line lives no
    // longer than that call.
    TerminalSettings& ts;
    TextBuffer& tb;
    classes::zone& currentZone;
    classes::terrainMap& currentMap;
    classes::generalSettings& gs;

    // Marks the turn as used; every command calls this only after it has carried out its action.
    void used_turn() const { confirm_valid_action(gs); }
    // Rebuilds the line as exactly two words, keeping the noun as one word even if it holds
    // spaces. With two words, target_phrase applies no filler rule, so the whole noun becomes the
    // phrase. The full dispatch runs again, and the command it reaches decides whether a turn is
    // used.
    void redispatch(std::string_view command, std::string noun) const {
        understand_input(Words{std::string(command), std::move(noun)}, ts, tb, currentZone,
                         currentMap, gs);
    }
    // May be null when the zone holds no player; commands that dereference it check first.
    classes::CreaturePtr player() const { return entityChecks::get_player_noindex(currentZone); }
    // The entity-kind tables, read afresh for every line.
    bool is_creature_kind(std::string_view t) const { return is_in(ts.types_of_creature, t); }
    // Like the other kind tests, this re-reads the tables from TerminalSettings on every call
    // rather than caching them.
    bool is_floor_kind(std::string_view t) const { return is_in(ts.types_of_item, t); }
    bool is_player_hand_kind(std::string_view t) const {
        return is_in(ts.types_of_item_in_player_hands, t);
    }
    bool is_other_hand_kind(std::string_view t) const {
        return is_in(ts.types_of_item_in_other_hands, t);
    }
};

using Found = entityChecks::TargetSearchResult;

// Every caller reaches this only after the search has reported a found target.
localization::Named named(const Found& found) {
    return localization::Named(*found.entity());
}

// The noun a re-dispatch names an entity by.
std::string lowered_noun(const classes::Entity& entity) {
    // The lower-cased noun is fed back through understand_input as the phrase, matching the lower
    // case split_input gives typed words.
    return textUtils::lower(localization::Named(entity).name().noun);
}

bool is_holdable(const Found& found) {
    // A null item, as for a creature target, counts as not holdable; callers rely on this before
    // reading neededHands.
    const classes::ItemPtr thing = found.item();
    return thing && thing->isHoldable;
}

// ---- look

void look_in_direction(const Line& line, const Direction& dir) {
    // Looks one cell away without moving; the direction is first turned into the current
    // language's word for the messages.
    const auto [x, y] = line.gs.player_coordinates;
    const std::string direction = localization::act_go_direction(line.ts, dir.base);
    const auto target = zone_at(line.currentMap, line.gs, {x + dir.dx, y + dir.dy});
    // Off the map: only a complaint, and no turn is used.
    if (!target) {
        localization::ip_look_direction_error_1(line.ts, line.tb, direction);
        return;
    }
    actions::look_at_direction(line.ts, line.tb, direction, target->name);
    line.used_turn();
}

void look_at(const Line& line, const std::string& phrase) {
    // Searches the whole zone, with the player passed along, for an entity matching the phrase.
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, line.player());
    if (!found.hasFoundTarget) {
        localization::ip_look_error_1(line.ts, line.tb);
        return;
    }
    actions::look_at_object(line.ts, line.tb, found.target, found.targetType, found.targetOwner);
    line.used_turn();
}

void look_command(const Line& line, const Words& W) {
    // A bare look word looks around the current zone.
    if (W.size() == 1) {
        actions::look_around(line.ts, line.tb, line.currentZone);
        line.used_turn();
        return;
    }
    const std::string phrase = target_phrase(W, kLookFillers);
    // Around words, directions and the moon are tried before any entity search, so an entity named
    // by one of those words can't be looked at by it.
    if (is_in(kAroundWords, phrase)) {
        actions::look_around(line.ts, line.tb, line.currentZone);
        line.used_turn();
    } else if (const auto dir = direction_of(phrase)) {
        look_in_direction(line, *dir);
    } else if (is_in(kMoonWords, phrase)) {
        // The moon only prints its text and uses no turn.
        localization::ip_look_moon(line.ts, line.tb);
    } else {
        look_at(line, phrase);
    }
}

// ---- check

void check_command(const Line& line, const Words& W) {
    const classes::CreaturePtr player = line.player();
    // With a single word the phrase is empty, which matches no list and leads to the error.
    const std::string phrase = W.size() >= 2 ? target_phrase(W, kCheckFillers) : std::string();
    // Checking hands or upgrades needs a player in the zone; without one, both fall through to the
    // error.
    if (player && is_in(kHandsWords, phrase)) {
        actions::check_hands(line.ts, line.tb, *player);
        line.used_turn();
    } else if (player && is_in(kUpgradesWords, phrase)) {
        actions::check_upgrades(line.ts, line.tb, *player);
        line.used_turn();
    } else {
        localization::ip_check_error_1(line.ts, line.tb);
    }
}

// ---- take and drop

void take_command(const Line& line, const std::string& phrase) {
    const classes::CreaturePtr player = line.player();
    // One search covers the floor, other creatures' hands, the player's hands and upgrades;
    // targetType tells which one matched.
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, player);
    const std::string& t = found.targetType;
    const classes::ItemPtr thing = found.item();
    if (!found.hasFoundTarget || !player) {
        localization::ip_take_error_1(line.ts, line.tb);
    } else if (t == "upgrade") {
        // The casts succeed only for the player class and a real upgrade object.
        const auto installer = std::dynamic_pointer_cast<classes::player>(player);
        const auto upgrade = found.as<classes::upgrade>();
        if (!installer || !upgrade) {
            // Only the player's own class can have upgrades installed.
            localization::ip_take_error_4(line.ts, line.tb, named(found));
            return;
        }
        actions::take_upgrade(line.ts, line.tb, line.currentZone, upgrade, found.targetIndex,
                              *installer);
        line.used_turn();
    } else if (line.is_floor_kind(t) && is_holdable(found) &&
               player->number_of_free_hands >= thing->neededHands) {
        // Reached only for a holdable floor item whose neededHands fits within the player's free
        // hands.
        actions::take(line.ts, line.tb, line.currentZone, thing, found.targetIndex, *player);
        line.used_turn();
    } else if (line.is_floor_kind(t) && is_holdable(found)) {
        // The same holdable floor item, but the player has fewer free hands than it needs.
        localization::ip_take_error_2(line.ts, line.tb);
    } else if (line.is_creature_kind(t)) {
        localization::ip_take_error_3(line.ts, line.tb, named(found));
    } else if (thing && !thing->isHoldable) {
        // An item marked as not holdable, wherever it lies.
        localization::ip_take_error_4(line.ts, line.tb, named(found));
    } else if (line.is_other_hand_kind(t) && found.targetOwner.holder) {
        // Held by another creature; the holder is named in the message.
        localization::ip_take_error_5(line.ts, line.tb, named(found), *found.targetOwner.holder);
    } else if (line.is_player_hand_kind(t)) {
        // Already in the player's hands.
        localization::ip_take_error_6(line.ts, line.tb, named(found));
    } else if (t == "upgradeInPlayerUpgrades") {
        localization::ip_take_error_8(line.ts, line.tb, named(found));
    } else {
        // Any other type, including an item in another creature's hands with no recorded holder.
        localization::ip_take_error_1(line.ts, line.tb);
    }
}

void drop_command(const Line& line, const std::string& phrase) {
    const classes::CreaturePtr player = line.player();
    if (!player) {
        localization::ip_drop_error_1(line.ts, line.tb);
        return;
    }
    // Hands are searched before installed upgrades, so an item in hand wins when both match the
    // phrase.
    const Found inHands = entityChecks::search_hands(phrase, *player);
    if (inHands.hasFoundTarget) {
        actions::drop(line.ts, line.tb, line.currentZone, inHands.item(), inHands.targetIndex,
                      *player);
        line.used_turn();
        return;
    }
    const Found installed = entityChecks::search_upgrades(phrase, *player);
    if (installed.hasFoundTarget) {
        // Installed upgrades can be found but not dropped, and no turn is used.
        localization::ip_drop_error_2(line.ts, line.tb, named(installed));
        return;
    }
    localization::ip_drop_error_1(line.ts, line.tb);
}

// ---- read

void read_command(const Line& line, const std::string& phrase) {
    const classes::CreaturePtr player = line.player();
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, player);
    const std::string& t = found.targetType;
    // as<book> is null when the target isn't a book object, so the type check and the cast must
    // both pass.
    const auto book = found.as<classes::book>();
    if (!found.hasFoundTarget) {
        localization::ip_read_error_1(line.ts, line.tb);
    } else if ((t != "book" && t != "bookInPlayerHands" && t != "bookInOtherHands") || !book) {
        // Any found target that isn't a book by both its type and its class.
        localization::ip_read_error_2(line.ts, line.tb, named(found));
    } else if (t == "bookInOtherHands") {
        // Someone else holds the book; without a recorded holder, the message names only the book.
        if (found.targetOwner.holder)
            localization::ip_read_error_3(line.ts, line.tb, *book, *found.targetOwner.holder);
        else
            localization::ip_read_error_2(line.ts, line.tb, *book);
    } else if (!has_ability(player.get(), "read_books")) {
        // Only the player class can hold abilities, so any other reader is refused here.
        localization::ip_read_error_5(line.ts, line.tb, *book);
    } else {
        // The type tells actions::read whether the book lies in the zone or in the player's hands.
        actions::read(line.ts, line.tb, line.gs, *book, t);
        line.used_turn();
    }
}

// ---- talk, attack, steal

void talk_command(const Line& line, const std::string& phrase) {
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, line.player());
    // Null unless the target really is a non-player character object.
    const auto character = found.as<classes::npc>();
    if (!found.hasFoundTarget) {
        localization::ip_talk_1(line.ts, line.tb);
    } else if (found.targetType != "npc" || !character) {
        localization::ip_talk_2(line.ts, line.tb, named(found));
    } else if (character->isAgressive) {
        // Aggressive characters are not talked to, and no turn is used.
        localization::ip_talk_3(line.ts, line.tb, *character);
    } else {
        actions::talk(line.ts, line.tb, character, line.currentZone, line.gs, line.currentMap);
        line.used_turn();
    }
}

void attack_command(const Line& line, const std::string& phrase) {
    // Takes the player from get_player with its index, so a zone without a player yields a null
    // player.
    const auto inZone = entityChecks::get_player(line.currentZone);
    const classes::CreaturePtr player = inZone ? inZone->player : nullptr;
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, player);
    const classes::CreaturePtr being = found.creature();
    if (!found.hasFoundTarget) {
        localization::ip_attack_error_1(line.ts, line.tb);
    } else if (is_in(kSelfWords, phrase) || (being && being == player)) {
        // Reached only once a target is found: a self word, or a target that is the player itself,
        // is refused.
        localization::ip_attack_error_2(line.ts, line.tb);
    } else if (!line.is_creature_kind(found.targetType) || !being || !player) {
        // A target that isn't a creature kind, or whose creature can't be resolved, is refused; so
        // is any attack without a player.
        localization::ip_attack_error_3(line.ts, line.tb, named(found));
    } else {
        actions::attack(line.ts, line.tb, line.gs, line.currentZone, being, found.targetIndex,
                        *player);
        line.used_turn();
    }
}

void steal_command(const Line& line, const std::string& phrase) {
    const classes::CreaturePtr player = line.player();
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, player);
    const std::string& t = found.targetType;
    const classes::ItemPtr thing = found.item();
    // Nothing matched, or no player exists to steal with.
    if (!found.hasFoundTarget || !player) {
        localization::ip_steal_error_1(line.ts, line.tb);
    } else if (line.is_creature_kind(t)) {
        localization::ip_steal_error_2(line.ts, line.tb, named(found));
    } else if (line.is_floor_kind(t) && is_holdable(found)) {
        // Floor items are refused in two ways, holdable or not; only items in another creature's
        // hands can be stolen.
        localization::ip_steal_error_3(line.ts, line.tb);
    } else if (line.is_floor_kind(t)) {
        localization::ip_steal_error_4(line.ts, line.tb, named(found));
    } else if (line.is_other_hand_kind(t) && thing && found.targetOwner.holder &&
               (player->number_of_free_hands >= thing->neededHands || t == "upgradeInOtherHands")) {
        // Upgrades in another creature's hands skip the free-hands test, while other items must
        // fit the player's free hands. The type goes along with the call.
        actions::steal(line.ts, line.tb, line.currentZone, thing, found.targetIndex,
                       *found.targetOwner.holder, *player, t);
        line.used_turn();
    } else if (line.is_other_hand_kind(t)) {
        // Another creature's item that failed the test above: no item object, no holder, or too
        // few free hands.
        localization::ip_steal_error_5(line.ts, line.tb);
    } else if (line.is_player_hand_kind(t)) {
        // Something already in the player's own hands can't be stolen.
        localization::ip_steal_error_6(line.ts, line.tb, named(found));
    } else if (t == "upgradeInPlayerUpgrades") {
        localization::ip_steal_error_7(line.ts, line.tb, named(found));
    } else {
        localization::ip_steal_error_1(line.ts, line.tb);
    }
}

// ---- use and give

void use_command(const Line& line, const std::string& phrase) {
    // Use maps the found target's type to another command and re-dispatches it by the entity's
    // noun. It never uses a turn itself; the command it reaches does.
    const Found found = entityChecks::search_zone_thorough(line.currentZone, phrase, line.player());
    const std::string& t = found.targetType;
    // Not null, because understand_input creates a missing creature list before any command runs.
    const classes::CreatureList& beings = *line.currentZone.hasCreatures;
    if (!found.hasFoundTarget) {
        localization::ip_use_error_1(line.ts, line.tb);
    } else if (line.is_creature_kind(t)) {
        // Using a creature means talking to it.
        line.redispatch("talk", lowered_noun(*found.entity()));
    } else if (t == "weaponInPlayerHands" && beings.size() > 1 && beings.front()) {
        // The player is appended last, so the first being is someone else.
        line.redispatch("attack", lowered_noun(*beings.front()));
    } else if (t == "weaponInPlayerHands") {
        // A weapon in hand but no one else in the zone to attack.
        localization::ip_use_error_2(line.ts, line.tb);
    } else if (t == "book" || t == "bookInPlayerHands" || t == "bookInOtherHands") {
        line.redispatch("read", lowered_noun(*found.entity()));
    } else if ((line.is_floor_kind(t) || line.is_other_hand_kind(t)) && is_holdable(found)) {
        // Holdable items, on the floor or in another's hands, go to take, which answers for the
        // cases it refuses.
        line.redispatch("take", lowered_noun(*found.entity()));
    } else if (line.is_floor_kind(t) || line.is_other_hand_kind(t)) {
        // Items that can't be held are looked at instead.
        line.redispatch("look", lowered_noun(*found.entity()));
    } else if (line.is_player_hand_kind(t) || t == "upgradeInPlayerUpgrades") {
        // Items in the player's hands and installed upgrades go to drop, which refuses the
        // upgrades.
        line.redispatch("drop", lowered_noun(*found.entity()));
    } else {
        localization::ip_use_error_1(line.ts, line.tb);
    }
}

void give_command(const Line& line, const std::string& phrase) {
    // Only an item in the player's hands passes the checks below; a creature or an installed
    // upgrade gets its own complaint.
    const Found found = entityChecks::search_zone_thorough_prioritize_player(line.currentZone,
                                                                             phrase, line.player());
    const std::string& t = found.targetType;
    const classes::ItemPtr thing = found.item();
    if (!found.hasFoundTarget) {
        localization::ip_give_error_1(line.ts, line.tb);
    } else if (line.is_creature_kind(t)) {
        localization::ip_give_error_2(line.ts, line.tb, named(found));
    } else if (t == "upgradeInPlayerUpgrades") {
        localization::ip_give_error_3(line.ts, line.tb, named(found));
    } else if (!line.is_player_hand_kind(t) || !thing) {
        localization::ip_give_error_4(line.ts, line.tb);
    } else if (line.currentZone.hasCreatures->size() <= 1) {
        // With at most one creature in the zone, no one is there to receive the item.
        localization::ip_give_error_7(line.ts, line.tb);
    } else if (const auto wanted =
                   entityChecks::filter_npc_by_wanted_item(line.currentZone, *thing);
               !wanted.hasFoundProspect || !wanted.prospect) {
        // No character in the zone wants this item.
        localization::ip_give_error_6(line.ts, line.tb);
    } else if (dialogue::trade_of(*wanted.prospect) == dialogue::Trade::now) {
        // Handing over is the character's asking step of its dialogue.
        actions::talk(line.ts, line.tb, wanted.prospect, line.currentZone, line.gs,
                      line.currentMap);
        line.used_turn();
    } else {
        // A character wants the item, but its dialogue is not at Trade::now, so nothing changes
        // hands and no turn is used.
        localization::ip_give_error_5(line.ts, line.tb, *thing, *wanted.prospect);
    }
}

// ---- go

void go_command(const Line& line, const Words& W) {
    // Only the last word is read as the direction, so "go to the north" and "go n" both work; a
    // bare go word has none and is refused.
    const auto dir = W.size() > 1 ? direction_of(W.back()) : std::nullopt;
    if (!dir) {
        localization::ip_go_error_2(line.ts, line.tb);
        return;
    }
    const auto [x, y] = line.gs.player_coordinates;
    // The cell one step away in the chosen direction, which may lie off the map.
    const classes::Coordinates target_coords{x + dir->dx, y + dir->dy};
    const std::string direction = localization::act_go_direction(line.ts, dir->base);
    const classes::CreaturePtr player = line.player();
    const auto target = zone_at(line.currentMap, line.gs, target_coords);
    // Off the map, or no player in the zone: no move and no turn.
    if (!target || !player) {
        localization::ip_go_error_1(line.ts, line.tb);
        return;
    }
    const auto* castaway = dynamic_cast<const classes::player*>(player.get());
    // For a walker that isn't of the player class, or ground the player may not enter, the first
    // listed complaint matching the terrain is shown and the move ends there.
    if (!castaway || !castaway->can_walk_onto(target->terrain)) {
        for (const TerrainComplaint& ground : kTerrainComplaints) {
            if (target->terrain == ground.terrain) {
                ground.complaint(line.ts, line.tb);
                return;
            }
        }
    }
    const auto inZone = entityChecks::get_player(line.currentZone);
    const auto hostile = entityChecks::search_agressive_creatures(line.currentZone);
    // Aggressive creatures in the zone turn the move into fleeing, which receives the list of
    // them.
    if (hostile.are_agressive_creats_present) {
        actions::flee(line.ts, line.tb, line.currentZone, line.currentMap, line.gs, target_coords,
                      inZone->player, inZone->index, direction, hostile.agressive_creatures);
    } else {
        actions::go(line.ts, line.tb, line.currentZone, line.currentMap, line.gs, target_coords,
                    inZone->player, inZone->index, direction);
    }
    // Both going and fleeing use the turn.
    line.used_turn();
}

// ---- save and load

void save_or_load(const Line& line, const Words& W, bool saving) {
    // The command word alone, or followed by one word from kSaveObjectWords, counts: "guardar
    // partida" saves, while "save now" only gets the hint.
    const bool plain = W.size() == 1 || (W.size() == 2 && is_in(kSaveObjectWords, W[1]));
    // Neither save nor load calls used_turn, matching their Turn::neverUsed rows in kCommandWords.
    if (plain && saving) {
        actions::save(line.ts, line.tb, line.currentZone, line.currentMap, line.gs);
    } else if (plain) {
        actions::load(line.ts, line.tb, line.currentZone, line.currentMap, line.gs);
    } else if (saving) {
        // The hint is in Spanish in every game.
        terminalManager::display_text_in_terminal(
            line.ts, line.tb,
            "¿Quieres guardar el juego? Si es así, escribe \"guardar\" o \"guardar partida\".");
    } else {
        terminalManager::display_text_in_terminal(
            line.ts, line.tb,
            "¿Quieres cargar el juego? Si es así, escribe \"cargar\" o \"cargar partida\".");
    }
}

// ---- a command word with nothing after it

// The commands that name a target: the complaint when that target is missing, and what
// to do with the phrase once cut.
struct TargetCommand {
    // words is matched against the first word, fillers cut the phrase, alone complains when
    // nothing follows, and run gets the cut phrase.
    WordList words;
    const Fillers* fillers;
    void (*alone)(const TerminalSettings&, TextBuffer&);
    void (*run)(const Line&, const std::string& phrase);
};

// Tried right after look in understand_input, before check, save, load and go.
const TargetCommand kTargetCommands[] = {
    {kTakeWords, &kTakeFillers, localization::ip_take_error_7, take_command},
    {kDropWords, &kDropFillers, localization::ip_drop_error_3, drop_command},
};
// In the order of the dispatch after go.
const TargetCommand kLaterTargetCommands[] = {
    {kReadWords, &kReadFillers, localization::ip_read_error_4, read_command},
    {kTalkWords, &kTalkFillers, localization::ip_talk_4, talk_command},
    {kAttackWords, &kTakeFillers, localization::ip_attack_4, attack_command},
    {kStealWords, &kStealFillers, localization::ip_steal_error_8, steal_command},
    {kUseWords, &kUseFillers, localization::ip_use_error_3, use_command},
    {kGiveWords, &kStealFillers, localization::ip_give_error_8, give_command},
};

// The first entry whose words hold the first word handles the line, and the search stops. true
// means the line was handled, by action or complaint, so understand_input tries nothing else.
bool run_target_command(const Line& line, const Words& W, std::span<const TargetCommand> table) {
    for (const TargetCommand& command : table) {
        if (!is_in(command.words, W[0])) continue;
        // A command word with nothing after it gets its own complaint and uses no turn.
        if (W.size() == 1)
            command.alone(line.ts, line.tb);
        else
            command.run(line, target_phrase(W, *command.fillers));
        return true;
    }
    return false;
}

// A one-word command that takes no object: carried out alone, a complaint otherwise.
template <typename Action>
void one_word_command(const Line& line, const Words& W, Action action,
                      void (*complaint)(const TerminalSettings&, TextBuffer&)) {
    // Any extra word refuses the command, so "help me" gets a complaint instead of help.
    if (W.size() != 1) {
        complaint(line.ts, line.tb);
        return;
    }
    action();
    // A one-word command that is carried out always uses a turn, close included.
    line.used_turn();
}

}  // namespace

void listen_to_player(terminalManager::TerminalSettings& terminalSettings,
                      terminalManager::TextBuffer& textBuffer, classes::zone& currentZone,
                      classes::terrainMap& currentMap, classes::generalSettings& generalSettings) {
    const terminalManager::PlayerInput input =
        terminalManager::read_player_input(terminalSettings, textBuffer);
    if (input.cancelled) {
        // Escape or a closed window: the game closes, saving first. A closed window goes as
        // soon as the game is saved, or its loss told, whatever becomes of the save.
        saveSystem::close_game(
            currentMap, generalSettings, terminalSettings, textBuffer,
            input.closed ? saveSystem::Leaving::windowClosed : saveSystem::Leaving::asked);
        // The save failed, and the player chose to play on rather than lose the game.
        localization::sys_save_error_3(terminalSettings, textBuffer);
        return;
    }
    // Echoes the typed line in grey; escaping stops brackets the player typed from being read as
    // markup.
    terminalManager::display_text_in_terminal(
        terminalSettings, textBuffer,
        "[color=grey]" + terminalManager::escape_markup(input.text) + "[/color]");
    // Everything typed, once echoed, goes to the dispatch as lower-cased words.
    understand_input(split_input(input.text), terminalSettings, textBuffer, currentZone, currentMap,
                     generalSettings);
}

Words split_input(std::string_view input_text) {
    // Each word is lower-cased to match the lower-case word tables.
    Words words = textUtils::split_whitespace(input_text);
    for (std::string& word : words) word = textUtils::lower(word);
    return words;
}

Words mend_input(const Words& split_text, int initIndex) {
    // initIndex is clamped to 0..size: a negative index joins the whole line into one word, and
    // one at or past the end returns the words unchanged.
    const std::size_t from =
        std::min(static_cast<std::size_t>(std::max(initIndex, 0)), split_text.size());
    if (from == split_text.size()) return split_text;
    // Example: ({"take", "the", "red", "key"}, 2) keeps "take" and "the" and appends "red key",
    // joined by one space.
    Words mended(split_text.begin(), split_text.begin() + static_cast<std::ptrdiff_t>(from));
    std::string mendedString = split_text[from];
    for (std::size_t i = from + 1; i < split_text.size(); ++i) mendedString += " " + split_text[i];
    mended.push_back(std::move(mendedString));
    return mended;
}

std::span<const CommandWords> command_words() {
    // The table is a constant at namespace scope, so the span stays valid for the whole run.
    return kCommandWords;
}

std::vector<std::string_view> direction_words() {
    // A fresh list of every direction word in table order, the one-letter ones included.
    std::vector<std::string_view> words;
    for (const auto& [word, direction] : kDirectionWords) words.push_back(word);
    return words;
}

void confirm_valid_action(classes::generalSettings& generalSettings) {
    // Only sets the flag; nothing in this file clears it.
    generalSettings.hasInputAction = true;
}

void understand_input(const Words& split_text, terminalManager::TerminalSettings& terminalSettings,
                      terminalManager::TextBuffer& textBuffer, classes::zone& currentZone,
                      classes::terrainMap& currentMap, classes::generalSettings& generalSettings) {
    const Line line{terminalSettings, textBuffer, currentZone, currentMap, generalSettings};
    const Words& W = split_text;
    const auto& ts = terminalSettings;
    auto& tb = textBuffer;
    // A blank line gets its own complaint and uses no turn.
    if (W.empty()) {
        localization::ip_nothing_error_1(ts, tb);
        return;
    }
    // A zone always has its lists; one made by hand might not.
    if (!currentZone.hasItems) currentZone.hasItems = std::make_shared<classes::ItemList>();
    if (!currentZone.hasCreatures)
        currentZone.hasCreatures = std::make_shared<classes::CreatureList>();

    // The first word picks the command through this chain; order matters wherever a word sits in
    // more than one list.
    const std::string& first = W[0];
    if (is_in(kJumpWords, first)) {
        one_word_command(
            line, W, [&] { actions::jump(ts, tb); }, localization::ip_jump_error_1);
    } else if (is_in(kHelpWords, first)) {
        one_word_command(
            line, W, [&] { actions::help(ts, tb); }, localization::ip_help_error_1);
    } else if (is_in(kCloseWords, first)) {
        one_word_command(
            line, W, [&] { actions::close(currentMap, generalSettings, ts, tb); },
            localization::ip_close_error_1);
    } else if (is_in(kHiddenCloseWords, first)) {
        // Runs whatever words follow it, with no word-count check.
        actions::closenow();
        line.used_turn();
    } else if (is_in(kLookWords, first) && !is_hands_or_upgrades_word(W.back())) {
        // A look word whose last word names hands or upgrades falls through to check: "look at my
        // hands" reaches check, which cuts it to "hands".
        look_command(line, W);
    } else if (run_target_command(line, W, kTargetCommands)) {
        // take or drop
    } else if (is_in(kCheckWords, first)) {
        // Reached for a check word, including a look word diverted here.
        check_command(line, W);
    } else if (is_in(kSaveWords, first)) {
        save_or_load(line, W, true);
    } else if (is_in(kLoadWords, first)) {
        save_or_load(line, W, false);
    } else if (is_in(kGoWords, first)) {
        go_command(line, W);
    } else if (run_target_command(line, W, kLaterTargetCommands)) {
        // read, talk, attack, steal, use or give
    } else if (direction_of(first) && W.size() == 1) {
        // A direction typed alone, such as "n", is re-run as "go n"; with more words it falls
        // through to the final complaint.
        line.redispatch("go", first);
    } else {
        // Nothing matched: the general complaint, and no turn is used.
        localization::ip_noInput_error_1(ts, tb);
    }
}

}  // namespace inputParser

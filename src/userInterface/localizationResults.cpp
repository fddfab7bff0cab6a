// The act_ messages: what the player's actions did, the help list, the close question
// and the word a direction is shown by. Each message is one function with its Spanish
// text first and its English text second; the frame picks one by "lang".
#include <array>
#include <string>
#include <string_view>

#include "userInterface/localization.hpp"
#include "userInterface/localizationFrame.hpp"

namespace localization {

using frame::phrase;
using frame::show;
using frame::Slot;
using frame::values;

namespace {

// Looking at a thing on the floor and at a being with empty hands read the same; only
// the Spanish article differs (the being is "al" or "a la").
constexpr std::string_view kLookAtEs = "Miras {} [color={}]{}[/color]. {}";
// Both templates take four values: the slot text, colour and noun that phrase() yields, then the
// description, which takes the last "{}".
constexpr std::string_view kLookAtEn = "You look at {} [color={}]{}[/color]. {}";

// An installed upgrade is listed alike in both languages: its words are its own.
constexpr std::string_view kUpgradeLine = "[color={}]{}[/color]: {}";

}  // namespace

// ---------------------------------------------------------------- help, jump, close

void act_jump_1(const TS& ts, TB& tb) {
    // A Text with no values: fill() returns the pattern unchanged, as it has no "{}".
    show(ts, tb, {"Das un saltito."}, {"You jump."});
}

// Prints the command list, every entry in both languages, each through its own show call.
void act_help_1(const TS& ts, TB& tb) {
    // Pairs each line's Spanish and English text so the two cannot drift out of step within the
    // list.
    struct Line {
        std::string_view spanish;
        std::string_view english;
    };
    // One entry of the text area per line, so the list scrolls in as it is read. The
    // empty line is the blank between the headings and the commands.
    constexpr std::array<Line, 18> lines{{
        {"[color=purple]Escribe acciones para realizarlas en tu turno.[/color]",
         "[color=purple]Type actions to perform them in your turn.[/color]"},
        {"[color=purple]Algunas acciones aceptan parámetros extra.[/color]",
         "[color=purple]Some actions accept extra parameters.[/color]"},
        {"[color=purple]Lista de acciones disponibles:[/color]",
         "[color=purple]List of available actions:[/color]"},
        {"", ""},
        {"ir (n/s/e/o)", "go (n/s/e/w)"},
        {"mirar", "look"},
        {"mirar (algo)", "look at (something)"},
        {"coger (algo)", "take (something)"},
        {"soltar (algo)", "drop (something)"},
        {"leer (algo)", "read (something)"},
        {"hablar con (alguien)", "talk to (someone)"},
        {"atacar a (alguien)", "attack (someone)"},
        {"robar (algo)", "steal (something)"},
        {"instalar (mejora)", "install (upgrade)"},
        {"comprobar manos", "check hands"},
        {"comprobar mejoras", "check upgrades"},
        {"salir", "exit"},
        {"ayuda", "help"},
    }};
    // Each show call picks one side of the pair by "lang". The empty entry fills to an empty text,
    // which is shown as the blank line. If the array's size were larger than the count of entries,
    // the extra entries would be empty views and show as more blank lines; a smaller size fails to
    // compile.
    for (const Line& line : lines) show(ts, tb, {line.spanish}, {line.english});
}

// Asks for confirmation before saving and closing; the Spanish answer words are "sí / no" and the
// English ones "yes / no".
void act_close_1(const TS& ts, TB& tb) {
    show(ts, tb, {"Se va a guardar y cerrar el juego. ¿Estás segur@? (sí / no)"},
         {"The game will be saved and closed. Are you sure? (yes / no)"});
}

// Shown when the close question is answered in the negative.
void act_close_2(const TS& ts, TB& tb) {
    show(ts, tb, {"Cierre del juego cancelado."}, {"Game closing cancelled."});
}

// ---------------------------------------------------------------- look

void act_look_around_1(const TS& ts, TB& tb, const Zone& zone) {
    // The English template has two "{}" against the Spanish one: the zone's localizer, escaped so
    // its brackets print literally, goes before the description. The Spanish text uses the
    // description alone.
    show(ts, tb,
         {"Miras a tu alrededor. Estás en {}. No hay nada más por aquí.", values(zone.description)},
         {"You take a look around. You are {} {}. There is nothing else around here.",
          values(terminalManager::escape_markup(zone.localizer), zone.description)});
}

// Same as the empty look, with the listed contents as the last value; zoneContentsStr is inserted
// as given, unescaped.
void act_look_around_2(const TS& ts, TB& tb, const Zone& zone, std::string_view zoneContentsStr) {
    show(ts, tb,
         {"Miras a tu alrededor. Estás en {}. Ves {}.", values(zone.description, zoneContentsStr)},
         {"You take a look around. You are {} {}. You see {}.",
          values(terminalManager::escape_markup(zone.localizer), zone.description,
                 zoneContentsStr)});
}

// The direction word is inserted as given in both languages, so it must already be in the game's
// language, as act_go_direction returns it.
void act_look_direction_1(const TS& ts, TB& tb, std::string_view direction,
                          std::string_view targetZoneName) {
    // A zone's name is shown as written, as a being's or a thing's is.
    const std::string name = terminalManager::escape_markup(targetZoneName);
    // The escaped name is built once and shared by both Texts.
    show(ts, tb, {"Miras hacia el {}. Ves {}.", values(direction, name)},
         {"You look to the {}. You see {}.", values(direction, name)});
}

// A thing seen on the floor: the Spanish uses the definite slot, like the English.
void act_look_at_object_1(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb, {kLookAtEs, values(phrase(target, Slot::definite), target.description())},
         {kLookAtEn, values(phrase(target, Slot::definite), target.description())});
}

// A being with empty hands: only the Spanish switches to the toThe slot; the English still uses
// definite.
void act_look_at_object_2(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb, {kLookAtEs, values(phrase(target, Slot::toThe), target.description())},
         {kLookAtEn, values(phrase(target, Slot::definite), target.description())});
}

// Spanish takes five values (phrase, description, hands list). English takes six: the pronoun
// slot, capitalised to open its sentence, goes between the description and the hands list.
void act_look_at_object_3(const TS& ts, TB& tb, const Named& target,
                          std::string_view handsContentsStr) {
    show(ts, tb,
         {"Miras {} [color={}]{}[/color]. {} Lleva {}.",
          values(phrase(target, Slot::toThe), target.description(), handsContentsStr)},
         {"You look at {} [color={}]{}[/color]. {} {} is holding {}.",
          values(phrase(target, Slot::definite), target.description(),
                 frame::capitalised(frame::slot(target, Slot::pronoun)), handsContentsStr)});
}

// A held thing: the same four values as the floor look, with only the template changed.
void act_look_at_object_4(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb,
         {"Miras {} [color={}]{}[/color] en tus manos. {}",
          values(phrase(target, Slot::definite), target.description())},
         {"You look at {} [color={}]{}[/color] on your hands. {}",
          values(phrase(target, Slot::definite), target.description())});
}

// Seven values each: the six of the possessive pair, in the order its template expects, then the
// description.
void act_look_at_object_5(const TS& ts, TB& tb, const Named& target, const Named& targetOwner) {
    show(ts, tb,
         {"Miras {} [color={}]{}[/color] {} [color={}]{}[/color]. {}",
          values(frame::es_possessive(target, targetOwner), target.description())},
         {"You look at {} [color={}]{}[/color]{} [color={}]{}[/color]. {}",
          values(frame::en_possessive(target, targetOwner), target.description())});
}

// The Spanish inserts the ending slot into "instalad{}", so the participle agrees with the thing;
// the English has no such slot and takes four values.
void act_look_at_object_6(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb,
         {"Miras {} [color={}]{}[/color] que llevas instalad{}. {}",
          values(phrase(target, Slot::definite), frame::slot(target, Slot::ending),
                 target.description())},
         {"You look at {} [color={}]{}[/color] that you have installed. {}",
          values(phrase(target, Slot::definite), target.description())});
}

// ---------------------------------------------------------------- take and drop

void act_take_1(const TS& ts, TB& tb, const Named& target) {
    // phrase() already returns Values, so it is passed directly as the three values of the
    // template.
    show(ts, tb, {"Coges {} [color={}]{}[/color].", phrase(target, Slot::definite)},
         {"You pick up {} [color={}]{}[/color].", phrase(target, Slot::definite)});
}

// The upgrade's text follows its definite phrase as the fourth value.
void act_take_upgrade_1(const TS& ts, TB& tb, const classes::upgrade& upgrade) {
    show(ts, tb,
         {"Te instalas {} [color={}]{}[/color]. {}",
          values(phrase(upgrade, Slot::definite), upgrade.text)},
         {"You install {} [color={}]{}[/color]. {}",
          values(phrase(upgrade, Slot::definite), upgrade.text)});
}

// Same shape as taking: three phrase values and nothing else.
void act_drop_1(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb, {"Sueltas {} [color={}]{}[/color].", phrase(target, Slot::definite)},
         {"You drop {} [color={}]{}[/color].", phrase(target, Slot::definite)});
}

// ---------------------------------------------------------------- hands and upgrades

void act_check_hands_1(const TS& ts, TB& tb) {
    // Shown when the hands hold nothing, so no list is inserted.
    show(ts, tb, {"Miras tus manos. No llevas nada."},
         {"You look at your hands. You aren't carrying anything."});
}

// All hands full: the list is the only value and no count is shown.
void act_check_hands_2(const TS& ts, TB& tb, std::string_view handsContentsStr) {
    show(ts, tb,
         {"Miras tus manos. Llevas {}. Tienes todas las manos ocupadas.", values(handsContentsStr)},
         {"You look at your hands. You are holding {}. You have no free hands.",
          values(handsContentsStr)});
}

// Singular "mano libre"/"free hand"; the caller picks this one or the plural by the count.
// freeHands becomes text through std::to_string, 1 -> "1".
void act_check_hands_3(const TS& ts, TB& tb, std::string_view handsContentsStr, int freeHands) {
    show(ts, tb,
         {"Miras tus manos. Llevas {}. Tienes {} mano libre.", values(handsContentsStr, freeHands)},
         {"You look at your hands. You are holding {}. You have {} free hand.",
          values(handsContentsStr, freeHands)});
}

// Plural form of the one above; a count of 3 reads "Tienes 3 manos libres".
void act_check_hands_4(const TS& ts, TB& tb, std::string_view handsContentsStr, int freeHands) {
    show(ts, tb,
         {"Miras tus manos. Llevas {}. Tienes {} manos libres.",
          values(handsContentsStr, freeHands)},
         {"You look at your hands. You are holding {}. You have {} free hands.",
          values(handsContentsStr, freeHands)});
}

// Shown when nothing is installed, in place of the heading and the list.
void act_check_upgrades_1(const TS& ts, TB& tb) {
    show(ts, tb, {"No tienes ninguna mejora instalada."}, {"You have no installed upgrades."});
}

// Heading ending in a colon, for the per-upgrade lines of act_check_upgrades_3.
void act_check_upgrades_2(const TS& ts, TB& tb) {
    show(ts, tb, {"Estas son las mejoras que tienes instaladas:"},
         {"These are your installed upgrades:"});
}

// One line of the upgrades list; the same template and values serve both languages, so only "lang"
// decides whether it is shown at all.
void act_check_upgrades_3(const TS& ts, TB& tb, const classes::upgrade& upgrade) {
    // Colour, capitalised noun and upgrade text, in template order; a noun "garra" shows as
    // "Garra".
    const frame::Values line =
        values(upgrade.displayColor, frame::capitalised(frame::noun(upgrade)), upgrade.text);
    // The single Values vector is shared by both Texts.
    show(ts, tb, {kUpgradeLine, line}, {kUpgradeLine, line});
}

// ---------------------------------------------------------------- save, load, moving, fleeing

void act_save_1(const TS& ts, TB& tb) {
    // Confirms a save; takes no values.
    show(ts, tb, {"Se ha guardado la partida."}, {"The game has been saved."});
}

// Confirms a load; takes no values.
void act_load_1(const TS& ts, TB& tb) {
    show(ts, tb, {"Se ha cargado la partida."}, {"The game has been loaded."});
}

// Direction first, then zone description, in both templates; neither value is escaped here.
void act_go_1(const TS& ts, TB& tb, std::string_view direction, std::string_view zoneDescription) {
    show(ts, tb,
         {"Vas hacia el {}. Llegas a {}. No hay nada más por aquí.",
          values(direction, zoneDescription)},
         {"You go {}. You reach {}. There is nothing else around here.",
          values(direction, zoneDescription)});
}

// Like act_go_1, with the zone's contents list as a third value.
void act_go_2(const TS& ts, TB& tb, std::string_view direction, std::string_view zoneDescription,
              std::string_view zoneContentsStr) {
    show(ts, tb,
         {"Vas hacia el {}. Llegas a {}. Ves {}.",
          values(direction, zoneDescription, zoneContentsStr)},
         {"You go {}. You reach {}. You see {}.",
          values(direction, zoneDescription, zoneContentsStr)});
}

// Returns the word to show for a stored direction. Only an English game translates; any other
// language gets the word back unchanged.
std::string act_go_direction(const TS& ts, std::string_view direction) {
    // The interpreter always stores the Spanish word; only an English game shows another.
    if (terminalManager::language_of(ts) != terminalManager::Language::english)
        return std::string(direction);
    // Spanish to English pairs, searched in order.
    struct Word {
        std::string_view spanish;
        std::string_view english;
    };
    // Four entries, one per compass word of the help list's "ir (n/s/e/o)".
    constexpr std::array<Word, 4> words{
        {{"norte", "north"}, {"sur", "south"}, {"este", "east"}, {"oeste", "west"}}};
    // Exact match only: "oeste" -> "west", while "Oeste" matches no entry.
    for (const Word& word : words) {
        if (direction == word.spanish) return std::string(word.english);
    }
    // A word not in the table comes back as given, even in an English game.
    return std::string(direction);
}

// Spanish takes four values, the capitalised definite phrase then the pronoun slot after "escapar
// de"; English takes only the three phrase values.
void act_flee_1(const TS& ts, TB& tb, const Named& attacker) {
    show(ts, tb,
         {"¡{} [color={}]{}[/color] te hiere gravemente, pero logras escapar de {}!",
          values(phrase(attacker, Slot::definite, true), frame::slot(attacker, Slot::pronoun))},
         {"{} [color={}]{}[/color] badly hurts you, but you manage to escape!",
          phrase(attacker, Slot::definite, true)});
}

// Singular damage wording. The Spanish adds the pronoun after the damage (five values); the
// English takes four.
void act_flee_2(const TS& ts, TB& tb, const Named& attacker, int damage) {
    show(ts, tb,
         {"¡{} [color={}]{}[/color] te golpea y sufres [color=red]{}[/color] punto de daño, pero "
          "logras escapar de {}!",
          values(phrase(attacker, Slot::definite, true), damage,
                 frame::slot(attacker, Slot::pronoun))},
         {"{} [color={}]{}[/color] hits you and you receive [color=red]{}[/color] damage point, "
          "but you manage to flee!",
          values(phrase(attacker, Slot::definite, true), damage)});
}

// Plural twin of act_flee_2, with the same values and only "puntos"/"points" changed; the caller
// chooses between the two.
void act_flee_3(const TS& ts, TB& tb, const Named& attacker, int damage) {
    show(ts, tb,
         {"¡{} [color={}]{}[/color] te golpea y sufres [color=red]{}[/color] puntos de daño, pero "
          "logras escapar de {}!",
          values(phrase(attacker, Slot::definite, true), damage,
                 frame::slot(attacker, Slot::pronoun))},
         {"{} [color={}]{}[/color] hits you and you receive [color=red]{}[/color] damage points, "
          "but you manage to flee!",
          values(phrase(attacker, Slot::definite, true), damage)});
}

// Spanish uses the three ofThe values. The English template has two "{}", so it gets only colour
// and noun.
void act_flee_4(const TS& ts, TB& tb, const Named& attacker) {
    // The English text says "the" itself; the attacker's own article is not used.
    show(ts, tb,
         {"¡Escapas {} [color={}]{}[/color] sin un rasguño!", phrase(attacker, Slot::ofThe)},
         {"You flee from the [color={}]{}[/color] without a scratch!",
          values(attacker.displayColor(), frame::noun(attacker))});
}

// ---------------------------------------------------------------- reading

void act_read_1(const TS& ts, TB& tb, const classes::book& target) {
    // Spanish puts the ofThe slot after "el contenido", English the definite one; the book text is
    // the fourth value in both, inside the sky-coloured quotes.
    show(ts, tb,
         {"Reproduces el contenido {} [color={}]{}[/color]: [color=sky]\"{}\"[/color].",
          values(phrase(target, Slot::ofThe), target.text)},
         {"You read the contents from {} [color={}]{}[/color]: [color=sky]\"{}\"[/color].",
          values(phrase(target, Slot::definite), target.text)});
}

// The held-book variant: the same values, with "en tus manos"/"on your hands" added to both
// templates.
void act_read_2(const TS& ts, TB& tb, const classes::book& target) {
    show(ts, tb,
         {"Reproduces el contenido {} [color={}]{}[/color] en tus manos: "
          "[color=sky]\"{}\"[/color].",
          values(phrase(target, Slot::ofThe), target.text)},
         {"You read the contents from {} [color={}]{}[/color] on your hands: "
          "[color=sky]\"{}\"[/color].",
          values(phrase(target, Slot::definite), target.text)});
}

// ---------------------------------------------------------------- attack

void act_attack_1(const TS& ts, TB& tb, const Named& target, int damage) {
    // The Spanish target takes the toThe slot, after "Golpeas"; the English takes definite.
    // Singular damage wording; act_attack_2 is the plural.
    show(ts, tb,
         {"Golpeas {} [color={}]{}[/color] y le haces [color=red]{}[/color] punto de daño.",
          values(phrase(target, Slot::toThe), damage)},
         {"You hit {} [color={}]{}[/color] and deal [color=red]{}[/color] damage point.",
          values(phrase(target, Slot::definite), damage)});
}

// Plural twin of act_attack_1; a damage of 4 reads "4 puntos de daño".
void act_attack_2(const TS& ts, TB& tb, const Named& target, int damage) {
    show(ts, tb,
         {"Golpeas {} [color={}]{}[/color] y le haces [color=red]{}[/color] puntos de daño.",
          values(phrase(target, Slot::toThe), damage)},
         {"You hit {} [color={}]{}[/color] and deal [color=red]{}[/color] damage points.",
          values(phrase(target, Slot::definite), damage)});
}

// The target opens the sentence, so its definite phrase is capitalised in both languages.
void act_attack_3(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb,
         {"¡{} [color={}]{}[/color] resiste tu ataque!", phrase(target, Slot::definite, true)},
         {"{} [color={}]{}[/color] resists your attack!", phrase(target, Slot::definite, true)});
}

// The target is named twice: toThe (Spanish) or definite (English) after "killed", then the
// capitalised definite phrase opening the next sentence. English adds the pronoun slot, for seven
// values against six.
void act_attack_4(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb,
         {"¡Has matado {} [color={}]{}[/color]! {} [color={}]{}[/color] deja caer todo lo que "
          "llevaba.",
          values(phrase(target, Slot::toThe), phrase(target, Slot::definite, true))},
         {"You have killed {} [color={}]{}[/color]! {} [color={}]{}[/color] drops everything {} "
          "was carrying.",
          values(phrase(target, Slot::definite), phrase(target, Slot::definite, true),
                 frame::slot(target, Slot::pronoun))});
}

// The kill without the drop sentence: three values each.
void act_attack_5(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb, {"¡Has matado {} [color={}]{}[/color]!", phrase(target, Slot::toThe)},
         {"You have killed {} [color={}]{}[/color]!", phrase(target, Slot::definite)});
}

// The target opens the sentence, so its phrase is capitalised.
void act_attack_6(const TS& ts, TB& tb, const Named& target) {
    show(ts, tb, {"¡{} [color={}]{}[/color] se ha enfadado!", phrase(target, Slot::definite, true)},
         {"{} [color={}]{}[/color] is now furious!", phrase(target, Slot::definite, true)});
}

// ---------------------------------------------------------------- steal
// The attempt has no end punctuation: the dots that follow it on its line complete it.
// The outcomes start with dots of their own and name only the owner.

void act_steal_1(const TS& ts, TB& tb, const Named& target, const Named& targetOwner) {
    // Six values each. In English, the first three are the owner's and the fourth is the owner's
    // ofThe text, which the template joins straight after the owner's noun.
    show(ts, tb,
         {"Intentas robar {} [color={}]{}[/color] {} [color={}]{}[/color]",
          frame::es_possessive(target, targetOwner)},
         {"You try to steal {} [color={}]{}[/color]{} [color={}]{}[/color]",
          frame::en_possessive(target, targetOwner)});
}

// The target goes unused; only the owner is named. The parameter stays so all steal outcomes share
// one signature.
void act_steal_2(const TS& ts, TB& tb, const Named& /*target*/, const Named& targetOwner) {
    show(ts, tb,
         {"...¡y lo consigues! {} [color={}]{}[/color] no se ha dado cuenta.",
          phrase(targetOwner, Slot::definite, true)},
         {"...and you manage to get it! {} [color={}]{}[/color] hasn't noticed at all.",
          phrase(targetOwner, Slot::definite, true)});
}

// Lowercase definite after "¡Pero"; the Spanish adds the owner's ending slot to agree with
// "furios{}", for four values against three.
void act_steal_3(const TS& ts, TB& tb, const Named& /*target*/, const Named& targetOwner) {
    show(ts, tb,
         {"...¡y lo consigues! ¡Pero {} [color={}]{}[/color] te ha visto y ahora está furios{}!",
          values(phrase(targetOwner, Slot::definite), frame::slot(targetOwner, Slot::ending))},
         {"...and you manage to get it! But {} [color={}]{}[/color] has seen you and is now "
          "furious!",
          phrase(targetOwner, Slot::definite)});
}

// The owner opens the Spanish sentence after "¡", so its phrase is capitalised; the ending slot is
// the fourth value.
void act_steal_4(const TS& ts, TB& tb, const Named& /*target*/, const Named& targetOwner) {
    show(
        ts, tb,
        {"...¡pero fracasas! ¡{} [color={}]{}[/color] te ha pillado y ahora está furios{}!",
         values(phrase(targetOwner, Slot::definite, true), frame::slot(targetOwner, Slot::ending))},
        {"...but you fail! {} [color={}]{}[/color] has caught you and is now furious!",
         phrase(targetOwner, Slot::definite, true)});
}

// The Spanish uses the capitalised toThe slot ("a la" -> "A la") as the sentence's indirect
// object; the English uses the capitalised definite one.
void act_steal_5(const TS& ts, TB& tb, const Named& /*target*/, const Named& targetOwner) {
    // Without the opening "¡" of the failure above: the game has always read so.
    show(ts, tb,
         {"...pero fracasas! {} [color={}]{}[/color] no parece importarle mucho, pero deberías "
          "andarte con cuidado.",
          phrase(targetOwner, Slot::toThe, true)},
         {"...but you fail! {} [color={}]{}[/color] does not seem to care, but you should be "
          "careful next time.",
          phrase(targetOwner, Slot::definite, true)});
}

}  // namespace localization

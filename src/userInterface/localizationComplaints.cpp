// The ip_ messages: what the game says when a command cannot be understood or
// carried out, and the remark about the moon. None of them uses the player's turn;
// the command interpreter decides which one fits, they only speak.
#include "userInterface/localization.hpp"
#include "userInterface/localizationFrame.hpp"

namespace localization {

using frame::phrase;
using frame::Slot;
using frame::values;

namespace {

// Words that several complaints say alike. Each is one text, so the complaints
// that share it can never drift apart.

// A name that matches nothing: look, take, read, steal, use and give.
constexpr std::string_view notFound_es = "No encuentras ese objeto.";
// Shown alike by the look, take, read, steal, use and give complaints numbered 1; it carries no
// braces, so it needs no values.
constexpr std::string_view notFound_en = "You can't find that object.";

// No hand free for the thing: take and steal.
constexpr std::string_view noFreeHands_es = "¡No tienes manos libres para coger eso!";
// Used by ip_take_error_2 and ip_steal_error_5.
constexpr std::string_view noFreeHands_en = "You don't have free hands to take that!";

// A thing that cannot be taken, by its indefinite phrase. Steal says the Spanish words
// too, but has English words of its own.
constexpr std::string_view cannotTake_es = "¡No puedes coger {} [color={}]{}[/color]!";
// Three braces each, filled by one phrase triple. The counts must agree, since fill leaves a brace
// with no value as literal text and drops values with no brace.
constexpr std::string_view cannotTake_en = "You cannot take {} [color={}]{}[/color]!";

// Already in the player's hands, by its definite phrase: take and steal.
constexpr std::string_view alreadyHeld_es = "¡Ya tienes {} [color={}]{}[/color] en tus manos!";
// ip_take_error_6 and ip_steal_error_6 show exactly this pair.
constexpr std::string_view alreadyHeld_en =
    "You already have {} [color={}]{}[/color] on your hands!";

// Already installed, by its definite phrase: take and steal.
constexpr std::string_view alreadyInstalled_es = "¡Ya has instalado {} [color={}]{}[/color]!";
// ip_take_error_8 and ip_steal_error_7 show exactly this pair.
constexpr std::string_view alreadyInstalled_en =
    "You have already installed {} [color={}]{}[/color]!";

// The take command with nothing named; the lone steal word gets the same question.
constexpr std::string_view whatToTake_es = "¿Qué quieres coger?";
// Shown by ip_take_error_7 and ip_steal_error_8.
constexpr std::string_view whatToTake_en = "What do you want to take?";

// An installed upgrade stays: drop and give. The Spanish participle takes the upgrade's
// ending (instalado, instalada); the English one needs none.
constexpr std::string_view cannotRemove_es =
    "No puedes quitarte {} [color={}]{}[/color] una vez instalad{}.";
// Three braces here against four in the Spanish, so the English side is given the phrase alone and
// the Spanish side gets the ending as well.
constexpr std::string_view cannotRemove_en =
    "You cannot remove {} [color={}]{}[/color] once installed.";

// The one body behind ip_drop_error_2 and ip_give_error_3, so the two complaints cannot say
// different things.
void show_cannot_remove(const TS& ts, TB& tb, const Named& target) {
    // values() joins the definite triple and the ending slot into four values; an ending of "a"
    // closes the sentence with "instalada.".
    frame::show(ts, tb,
                {cannotRemove_es,
                 values(phrase(target, Slot::definite), frame::slot(target, Slot::ending))},
                {cannotRemove_en, phrase(target, Slot::definite)});
}

}  // namespace

// ---------------------------------------------------------------- general and look

void ip_nothing_error_1(const TS& ts, TB& tb) {
    // Texts given without values, like this one, go to the terminal unchanged, so any brace in
    // them would be printed as it stands.
    frame::show(ts, tb, {"Tienes que escribir algo."}, {"You have to type something."});
}

void ip_jump_error_1(const TS& ts, TB& tb) {
    // The escaped quotes appear on screen around the word.
    frame::show(ts, tb, {"No puedes saltar \"algo\"."}, {"You cannot jump \"something\"."});
}

void ip_help_error_1(const TS& ts, TB& tb) {
    // Each language points to its own command word, so the player is told to type the word of the
    // language they see.
    frame::show(ts, tb, {"Si estás perdido escribe \"ayuda\"."},
                {"If you are lost type \"help\"."});
}

void ip_close_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"Si quieres cerrar el juego escribe \"cerrar\"."},
                {"If you want to close the game type \"close\"."});
}

void ip_look_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {notFound_es}, {notFound_en});
}

void ip_look_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Qué estás buscando?"}, {"What are you looking for?"});
}

void ip_look_direction_error_1(const TS& ts, TB& tb, std::string_view direction) {
    // The same `direction` string fills both languages and is not escaped, so the word shows in
    // whatever language it arrives in. For example, "norte" in an English game gives "You look
    // towards the norte. There is nothing that way.".
    frame::show(ts, tb, {"Miras hacia el {}. No hay nada por allí.", values(direction)},
                {"You look towards the {}. There is nothing that way.", values(direction)});
}

void ip_look_moon(const TS& ts, TB& tb) {
    // The colour span is written in the pattern itself, so no values are needed.
    frame::show(ts, tb, {"La [color=azure]Luna[/color] yace rota en el firmamento."},
                {"The [color=azure]Moon[/color] lies broken in the sky."});
}

// ---------------------------------------------------------------- take and drop

void ip_take_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {notFound_es}, {notFound_en});
}

void ip_take_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {noFreeHands_es}, {noFreeHands_en});
}

void ip_take_error_3(const TS& ts, TB& tb, const Named& target) {
    // Uses the indefinite slot, so the article before the coloured noun is the indefinite one.
    frame::show(ts, tb, {cannotTake_es, phrase(target, Slot::indefinite)},
                {cannotTake_en, phrase(target, Slot::indefinite)});
}

void ip_take_error_4(const TS& ts, TB& tb, const Named& target) {
    // Word for word the same as ip_take_error_3: both show cannotTake through the indefinite slot,
    // so a change to the shared text changes both.
    frame::show(ts, tb, {cannotTake_es, phrase(target, Slot::indefinite)},
                {cannotTake_en, phrase(target, Slot::indefinite)});
}

// The Spanish side takes seven values: es_possessive's six for the two triples, then the target's
// ending for "robarl{}". The English side takes en_possessive's six and a fixed "it".
void ip_take_error_5(const TS& ts, TB& tb, const Named& target, const Named& targetOwner) {
    // The Spanish hint agrees with the thing: robarlo, robarla, robarlos, robarlas.
    frame::show(
        ts, tb,
        {"¡No puedes coger {} [color={}]{}[/color] {} [color={}]{}[/color]! (Aunque puedes "
         "intentar robarl{})",
         values(frame::es_possessive(target, targetOwner), frame::slot(target, Slot::ending))},
        {"You cannot take {} [color={}]{}[/color]{} [color={}]{}[/color]! (Although you "
         "can attempt to steal it)",
         frame::en_possessive(target, targetOwner)});
}

void ip_take_error_6(const TS& ts, TB& tb, const Named& target) {
    frame::show(ts, tb, {alreadyHeld_es, phrase(target, Slot::definite)},
                {alreadyHeld_en, phrase(target, Slot::definite)});
}

void ip_take_error_7(const TS& ts, TB& tb) {
    // The same question as ip_steal_error_8, from the one shared pair.
    frame::show(ts, tb, {whatToTake_es}, {whatToTake_en});
}

void ip_take_error_8(const TS& ts, TB& tb, const Named& target) {
    frame::show(ts, tb, {alreadyInstalled_es, phrase(target, Slot::definite)},
                {alreadyInstalled_en, phrase(target, Slot::definite)});
}

void ip_drop_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"No tienes ese objeto."}, {"You don't have that object."});
}

void ip_drop_error_2(const TS& ts, TB& tb, const Named& target) {
    // The Spanish text takes the definite triple plus the ending; the English text takes the
    // triple alone.
    show_cannot_remove(ts, tb, target);
}

void ip_drop_error_3(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Qué quieres soltar?"}, {"What do you want to drop?"});
}

// ---------------------------------------------------------------- check and movement

void ip_check_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"No puedes comprobar eso. Consulta \"ayuda\"."},
                {"You cannot check that. Type \"help\"."});
}

void ip_check_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Qué quieres mirar? Consulta \"ayuda\"."},
                {"What do you want to check? Type \"help\"."});
}

// A refusal with no reason given; the terrain complaints below give one per obstacle.
void ip_go_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¡No puedes ir por ahí!"}, {"You cannot go that way!"});
}

void ip_go_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Hacia dónde quieres ir?"}, {"Where do you want to go?"});
}

void ip_go_error_terrain_1(const TS& ts, TB& tb) {
    // Each terrain complaint names one obstacle and takes no values; the interpreter's choice of
    // number is all that tells them apart.
    frame::show(ts, tb, {"¡No puedes cruzar el océano!"}, {"You cannot cross the ocean!"});
}

void ip_go_error_terrain_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¡No puedes escalar la montaña! La ladera es demasiado empinada."},
                {"You cannot climb the mountain! The slope is too steep."});
}

void ip_go_error_terrain_3(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¡No puedes andar por el camino de grava! Tus piernas se atascarían."},
                {"You cannot walk on the gravel path! Your legs would get stuck."});
}

void ip_go_error_terrain_4(const TS& ts, TB& tb) {
    frame::show(ts, tb,
                {"¡No puedes adentrarte en el desierto! Tu sistema de ventilación se atascaría con "
                 "la arena."},
                {"You cannot go into the desert! The sand would break your ventilation system."});
}

void ip_go_error_terrain_5(const TS& ts, TB& tb) {
    // The zone's name is written capitalised in the text itself, with no colour span.
    frame::show(ts, tb, {"¡No puedes adentrarte en la Zona Ionizada! Tus sistemas se freirían."},
                {"You cannot go into the Ionized Zone! Your systems would get fried."});
}

void ip_go_error_terrain_6(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¡No puedes atravesar la pared del Templo! Busca la puerta."},
                {"You cannot go through the Temple walls! Look for the door."});
}

// Unlike terrain 6, which points to the door, this refuses entry for lack of the key.
void ip_go_error_terrain_7(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¡No puedes entrar en el Templo sin la llave!"},
                {"You cannot enter the Temple without the key!"});
}

void ip_go_error_terrain_8(const TS& ts, TB& tb) {
    // Tells the player the way round rather than giving a plain refusal.
    frame::show(ts, tb, {"¡No puedes escalar esta roca gigantesca! Tendrás que rodearla."},
                {"You cannot climb this huge rock! You will have to walk around it."});
}

// ---------------------------------------------------------------- reading and talking

void ip_read_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {notFound_es}, {notFound_en});
}

void ip_read_error_2(const TS& ts, TB& tb, const Named& target) {
    // Reads the indefinite slot, unlike ip_read_error_5, which names its target by the definite
    // slot.
    frame::show(ts, tb,
                {"¡No puedes leer {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)},
                {"You cannot read {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)});
}

// The Spanish side gets es_possessive's six values and nothing more, so no ending slot is read
// here.
void ip_read_error_3(const TS& ts, TB& tb, const Named& target, const Named& targetOwner) {
    // Unlike the take complaint, the Spanish hint keeps "robarlo" for every book.
    frame::show(ts, tb,
                {"¡No puedes leer {} [color={}]{}[/color] {} [color={}]{}[/color]! (Aunque puedes "
                 "intentar robarlo)",
                 frame::es_possessive(target, targetOwner)},
                {"You cannot read {} [color={}]{}[/color]{} [color={}]{}[/color]! (Although you "
                 "can attempt to steal it)",
                 frame::en_possessive(target, targetOwner)});
}

void ip_read_error_4(const TS& ts, TB& tb) {
    // Like the other question-form complaints, it takes no values and names nothing.
    frame::show(ts, tb, {"¿Qué quieres leer?"}, {"What do you want to read?"});
}

void ip_read_error_5(const TS& ts, TB& tb, const Named& target) {
    frame::show(
        ts, tb,
        {"No sabes cómo decodificar {} [color={}]{}[/color].", phrase(target, Slot::definite)},
        {"You don't know how to decode {} [color={}]{}[/color].", phrase(target, Slot::definite)});
}

void ip_talk_1(const TS& ts, TB& tb) {
    // Speaks of a person, where ip_attack_error_1 speaks of a creature and the thing complaints
    // numbered 1 speak of an object.
    frame::show(ts, tb, {"No encuentras a esa persona."}, {"You can't find that person."});
}

void ip_talk_2(const TS& ts, TB& tb, const Named& target) {
    frame::show(
        ts, tb,
        {"¡No puedes hablar con {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)},
        {"You cannot talk with {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)});
}

// The Spanish side adds the ending for "enfadad{}" as a fourth value; the English adjective needs
// none.
void ip_talk_3(const TS& ts, TB& tb, const Named& target) {
    // The sentence opens with the character: its article capitalised, its noun as stored.
    frame::show(ts, tb,
                {"{} [color={}]{}[/color] está enfadad{} y no quiere hablar.",
                 values(phrase(target, Slot::definite, true), frame::slot(target, Slot::ending))},
                {"{} [color={}]{}[/color] is angry and doesn't want to talk.",
                 phrase(target, Slot::definite, true)});
}

void ip_talk_4(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Con quién quieres hablar?"}, {"Who do you want to speak with?"});
}

// ---------------------------------------------------------------- attack and steal

void ip_attack_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"No encuentras esa criatura."}, {"You can't find that creature."});
}

void ip_attack_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"Herirte a ti mismo no te ayudará."}, {"Hurting yourself will not help."});
}

void ip_attack_error_3(const TS& ts, TB& tb, const Named& target) {
    // Indefinite triple in both languages. The sentence opens with the verb, so no capitalisation
    // is asked for.
    frame::show(ts, tb,
                {"Atacar a {} [color={}]{}[/color] no sería de gran utilidad.",
                 phrase(target, Slot::indefinite)},
                {"Attacking {} [color={}]{}[/color] would not be very useful.",
                 phrase(target, Slot::indefinite)});
}

void ip_attack_4(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿A quién quieres atacar?"}, {"Who do you want to attack?"});
}

void ip_steal_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {notFound_es}, {notFound_en});
}

void ip_steal_error_2(const TS& ts, TB& tb, const Named& target) {
    frame::show(ts, tb,
                {"¡No puedes robar {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)},
                {"You cannot steal {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)});
}

void ip_steal_error_3(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"Puedes coger eso sin necesidad de robarlo."},
                {"You can take that without having to steal."});
}

void ip_steal_error_4(const TS& ts, TB& tb, const Named& target) {
    // The Spanish reads exactly as ip_take_error_3; the English swaps "take" for "hold".
    frame::show(ts, tb, {cannotTake_es, phrase(target, Slot::indefinite)},
                {"You cannot hold {} [color={}]{}[/color]!", phrase(target, Slot::indefinite)});
}

void ip_steal_error_5(const TS& ts, TB& tb) {
    frame::show(ts, tb, {noFreeHands_es}, {noFreeHands_en});
}

void ip_steal_error_6(const TS& ts, TB& tb, const Named& target) {
    // Shows the same text as ip_take_error_6.
    frame::show(ts, tb, {alreadyHeld_es, phrase(target, Slot::definite)},
                {alreadyHeld_en, phrase(target, Slot::definite)});
}

void ip_steal_error_7(const TS& ts, TB& tb, const Named& target) {
    // Same text as ip_take_error_8.
    frame::show(ts, tb, {alreadyInstalled_es, phrase(target, Slot::definite)},
                {alreadyInstalled_en, phrase(target, Slot::definite)});
}

void ip_steal_error_8(const TS& ts, TB& tb) {
    frame::show(ts, tb, {whatToTake_es}, {whatToTake_en});
}

// ---------------------------------------------------------------- use, give and the fall-back

void ip_use_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {notFound_es}, {notFound_en});
}

void ip_use_error_2(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"No hay nada a lo que atacar."}, {"There is no one you could attack."});
}

void ip_use_error_3(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Qué quieres usar?"}, {"What do you want to use?"});
}

void ip_give_error_1(const TS& ts, TB& tb) {
    frame::show(ts, tb, {notFound_es}, {notFound_en});
}

void ip_give_error_2(const TS& ts, TB& tb, const Named& item) {
    // The escaped quotes put the verb in quotation marks on screen.
    frame::show(ts, tb,
                {"¡No puedes \"dar\" {} [color={}]{}[/color]!", phrase(item, Slot::indefinite)},
                {"You cannot \"give\" {} [color={}]{}[/color]!", phrase(item, Slot::indefinite)});
}

void ip_give_error_3(const TS& ts, TB& tb, const Named& target) {
    show_cannot_remove(ts, tb, target);
}

void ip_give_error_4(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"No puedes dar algo que no tienes."},
                {"You cannot give something that you don't have."});
}

// Spanish opens with the character's toThe slot and English with its definite slot. Each has six
// values, the character's triple before the item's.
void ip_give_error_5(const TS& ts, TB& tb, const Named& item, const Named& npc) {
    // The character comes first in both languages, its first word capitalised.
    frame::show(ts, tb,
                {"{} [color={}]{}[/color] no le interesa {} [color={}]{}[/color] ahora mismo.",
                 values(phrase(npc, Slot::toThe, true), phrase(item, Slot::definite))},
                {"{} [color={}]{}[/color] is not interested in {} [color={}]{}[/color] right now.",
                 values(phrase(npc, Slot::definite, true), phrase(item, Slot::definite))});
}

void ip_give_error_6(const TS& ts, TB& tb) {
    // There is someone here, but no one wants the thing; ip_give_error_7 covers the case where
    // there is no one to give it to.
    frame::show(ts, tb, {"Parece que eso no le interesa a nadie aquí..."},
                {"It seems no one here is interested in that..."});
}

void ip_give_error_7(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"Aquí no hay nadie a quien darle eso."},
                {"There is no one here you could give that to."});
}

void ip_give_error_8(const TS& ts, TB& tb) {
    frame::show(ts, tb, {"¿Qué quieres dar?"}, {"What do you want to give?"});
}

void ip_noInput_error_1(const TS& ts, TB& tb) {
    // Distinct from ip_nothing_error_1: this one answers a line that was typed but not understood,
    // while that one asks for something to be typed.
    frame::show(ts, tb, {"No te he entendido."}, {"I didn't understand you."});
}

}  // namespace localization

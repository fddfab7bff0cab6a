// The complaints about commands: their words in both languages, filled with the
// game's own things and beings, read back from the text area.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/headless.hpp"
#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "support/gameTestSupport.hpp"
#include "textUtils.hpp"
#include "userInterface/localization.hpp"

namespace localization {
namespace {

using cellterm::testing::HeadlessSession;
using Lines = std::vector<std::string>;

// Every complaint fits on one line of this text area, so the buffer shows each message whole.
using testSupport::roomy_settings_in;

// The text area's lines without the blank the wrap leaves after each line's last word.
Lines shown(const TB& buffer) {
    // Builds a trimmed copy of each buffer line, cutting everything after the last non-space
    // character. For example, "palo " becomes "palo". A line that is empty or all spaces gives
    // npos, and npos + 1 wraps to 0, so that line comes out as an empty string rather than being
    // dropped.
    Lines lines;
    // Iterates the buffer in order, so the returned vector keeps the same line count and order
    // that the complaint produced.
    for (const std::string& line : buffer)
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    // Returned by value; tests compare it whole against a Lines literal, so extra or missing lines
    // fail just as wrong words do.
    return lines;
}

// The things and beings the complaints are tried on, made by the game's generators in
// the language of the settings.
struct Cast {
    // The fields are shared pointers that live as long as the Cast. Rows receive the objects by
    // reference through dereference, and the tests that reword names edit these same objects in
    // place.
    std::shared_ptr<classes::item> stick;
    std::shared_ptr<classes::item> brokenMoon;
    // Three creatures cover different articles: the cow with "una", the lizard with "un", and the
    // crocodile with the contraction "del" after the feminine bottle.
    std::shared_ptr<classes::creature> dairyCow;
    std::shared_ptr<classes::creature> marshLizard;
    std::shared_ptr<classes::creature> crocodile;
    // The botanist serves as the holder and the receiver in the two-thing complaints; the nurse is
    // the one the angry-talk complaint speaks of.
    std::shared_ptr<classes::npc> botanist;
    std::shared_ptr<classes::npc> nurse;
    std::shared_ptr<classes::upgrade> propeller;
    // A book whose name is feminine in Spanish, so the Spanish hint's object pronoun can be
    // checked against it.
    std::shared_ptr<classes::book> voidBottle20;
    // Made by the player generator and held as classes::player; the talk row uses it for the
    // player trying to talk to themselves.
    std::shared_ptr<classes::player> castaway;

    // Every generator gets the same settings, so all names in one Cast share one language. The
    // first test therefore builds a fresh Cast for each language rather than reusing one.
    explicit Cast(const TS& settings)
        : stick(itemData::gen_stick(settings)),
          brokenMoon(itemData::gen_brokenMoon(settings)),
          dairyCow(creatureData::gen_dairyCow(settings)),
          marshLizard(creatureData::gen_marshLizard(settings)),
          crocodile(creatureData::gen_crocodile(settings)),
          botanist(npcData::gen_botanist(settings)),
          nurse(npcData::gen_nurse(settings)),
          propeller(upgradeData::gen_propeller(settings)),
          voidBottle20(bookData::gen_voidBottle_20(settings)),
          castaway(creatureData::gen_player(settings)) {}

    // Returns ten pointers into the name members of the shared objects, valid only while this Cast
    // lives. Writing through them changes what every later complaint call reads from this Cast.
    std::vector<classes::NameForms*> all_names() {
        return {&stick->name,        &brokenMoon->name, &dairyCow->name, &marshLizard->name,
                &crocodile->name,    &botanist->name,   &nurse->name,    &propeller->name,
                &voidBottle20->name, &castaway->name};
    }
};

// One catalogue row: a label for the failure trace, a call that writes one complaint into a
// buffer, and the exact single line expected in each language.
struct Case {
    const char* message;
    // Takes the Cast as const, so a row can only read names; changes to names happen beforehand,
    // outside the table.
    std::function<void(const TS&, TB&, const Cast&)> call;
    std::string spanish;
    std::string english;
};

// A complaint of fixed words, whatever the things and beings around.
using Fixed = void (*)(const TS&, TB&);
// Adapts a two-argument complaint to the three-argument call shape by capturing the function
// pointer by value and ignoring the Cast. Fixed-word complaints can then share the table and every
// test loop with the named ones.
Case fixed(const char* message, Fixed call, std::string spanish, std::string english) {
    return {message, [call](const TS& ts, TB& tb, const Cast&) { call(ts, tb); },
            std::move(spanish), std::move(english)};
}

// Shared by the six not-found rows, so those commands are held to identical words in each
// language.
const std::string notFound_es = "No encuentras ese objeto.";
const std::string notFound_en = "You can't find that object.";

// Every complaint of the catalogue: those that name a thing or a being, filled with the
// game's own; the direction and moon remarks; and every complaint of fixed words, those
// that several commands share word for word among them.
const std::vector<Case>& cases() {
    // A function-local static, built on the first call and then shared by every test. Later calls
    // return the same rows without rebuilding them.
    static const std::vector<Case> table = {
        // Complaints that name a thing or a being.
        {"ip_take_error_3 (a being)",
         [](const TS& ts, TB& tb, const Cast& c) { ip_take_error_3(ts, tb, *c.marshLizard); },
         "¡No puedes coger un [color=orange]lagarto de marisma[/color]!",
         "You cannot take a [color=orange]marsh lizard[/color]!"},
        {"ip_take_error_4 (cannot be held)",
         [](const TS& ts, TB& tb, const Cast& c) { ip_take_error_4(ts, tb, *c.brokenMoon); },
         "¡No puedes coger una [color=azure]luna rota[/color]!",
         "You cannot take a [color=azure]broken Moon[/color]!"},
        {"ip_take_error_5 (in another's hands)",
         [](const TS& ts, TB& tb, const Cast& c) {
             // The thing comes before its holder in the call. The Spanish text keeps that order
             // ("palo de la Botánica"), while the English text puts the holder first as a
             // possessive.
             ip_take_error_5(ts, tb, *c.stick, *c.botanist);
         },
         "¡No puedes coger el [color=cyan]palo[/color] de la [color=yellow]Botánica[/color]! "
         "(Aunque puedes intentar robarlo)",
         "You cannot take the [color=yellow]Botanist[/color]'s [color=cyan]stick[/color]! "
         "(Although you can attempt to steal it)"},
        {"ip_take_error_5 (a feminine thing)",
         [](const TS& ts, TB& tb, const Cast& c) {
             // The feminine bottle brings the Spanish hint to "robarla" and the holder's article
             // to "del". This row is the counterpart of the masculine stick row above.
             ip_take_error_5(ts, tb, *c.voidBottle20, *c.crocodile);
         },
         "¡No puedes coger la [color=purple]botella de vacío 20[/color] del "
         "[color=orange]cocodrilo[/color]! (Aunque puedes intentar robarla)",
         "You cannot take the [color=orange]crocodile[/color]'s [color=purple]void bottle "
         "20[/color]! (Although you can attempt to steal it)"},
        {"ip_take_error_6",
         [](const TS& ts, TB& tb, const Cast& c) { ip_take_error_6(ts, tb, *c.stick); },
         "¡Ya tienes el [color=cyan]palo[/color] en tus manos!",
         "You already have the [color=cyan]stick[/color] on your hands!"},
        {"ip_take_error_8",
         [](const TS& ts, TB& tb, const Cast& c) { ip_take_error_8(ts, tb, *c.propeller); },
         "¡Ya has instalado la [color=pink]hélice[/color]!",
         "You have already installed the [color=pink]propeller[/color]!"},
        {"ip_drop_error_2",
         [](const TS& ts, TB& tb, const Cast& c) { ip_drop_error_2(ts, tb, *c.propeller); },
         "No puedes quitarte la [color=pink]hélice[/color] una vez instalada.",
         "You cannot remove the [color=pink]propeller[/color] once installed."},
        {"ip_read_error_2",
         [](const TS& ts, TB& tb, const Cast& c) { ip_read_error_2(ts, tb, *c.stick); },
         "¡No puedes leer un [color=cyan]palo[/color]!",
         "You cannot read a [color=cyan]stick[/color]!"},
        {"ip_read_error_3 (the hint keeps robarlo)",
         [](const TS& ts, TB& tb, const Cast& c) {
             // Uses the same pair as the feminine take row, but this read complaint's Spanish hint
             // still ends in "robarlo". The row pins that difference between the two functions.
             ip_read_error_3(ts, tb, *c.voidBottle20, *c.crocodile);
         },
         "¡No puedes leer la [color=purple]botella de vacío 20[/color] del "
         "[color=orange]cocodrilo[/color]! (Aunque puedes intentar robarlo)",
         "You cannot read the [color=orange]crocodile[/color]'s [color=purple]void bottle "
         "20[/color]! (Although you can attempt to steal it)"},
        {"ip_read_error_5",
         [](const TS& ts, TB& tb, const Cast& c) { ip_read_error_5(ts, tb, *c.voidBottle20); },
         "No sabes cómo decodificar la [color=purple]botella de vacío 20[/color].",
         "You don't know how to decode the [color=purple]void bottle 20[/color]."},
        {"ip_talk_2 (oneself)",
         [](const TS& ts, TB& tb, const Cast& c) { ip_talk_2(ts, tb, *c.castaway); },
         "¡No puedes hablar con un [color=yellow]Náufrago[/color]!",
         "You cannot talk with a [color=yellow]Castaway[/color]!"},
        {"ip_talk_3", [](const TS& ts, TB& tb, const Cast& c) { ip_talk_3(ts, tb, *c.nurse); },
         "La [color=yellow]enfermera[/color] está enfadada y no quiere hablar.",
         "The [color=yellow]nurse[/color] is angry and doesn't want to talk."},
        {"ip_attack_error_3",
         [](const TS& ts, TB& tb, const Cast& c) { ip_attack_error_3(ts, tb, *c.stick); },
         "Atacar a un [color=cyan]palo[/color] no sería de gran utilidad.",
         "Attacking a [color=cyan]stick[/color] would not be very useful."},
        {"ip_steal_error_2",
         [](const TS& ts, TB& tb, const Cast& c) { ip_steal_error_2(ts, tb, *c.dairyCow); },
         "¡No puedes robar una [color=orange]vaca lechera[/color]!",
         "You cannot steal a [color=orange]dairy cow[/color]!"},
        {"ip_steal_error_4 (take's Spanish words, English of its own)",
         [](const TS& ts, TB& tb, const Cast& c) { ip_steal_error_4(ts, tb, *c.brokenMoon); },
         "¡No puedes coger una [color=azure]luna rota[/color]!",
         "You cannot hold a [color=azure]broken Moon[/color]!"},
        {"ip_steal_error_6",
         [](const TS& ts, TB& tb, const Cast& c) { ip_steal_error_6(ts, tb, *c.stick); },
         "¡Ya tienes el [color=cyan]palo[/color] en tus manos!",
         "You already have the [color=cyan]stick[/color] on your hands!"},
        {"ip_steal_error_7",
         [](const TS& ts, TB& tb, const Cast& c) { ip_steal_error_7(ts, tb, *c.propeller); },
         "¡Ya has instalado la [color=pink]hélice[/color]!",
         "You have already installed the [color=pink]propeller[/color]!"},
        {"ip_give_error_2",
         [](const TS& ts, TB& tb, const Cast& c) { ip_give_error_2(ts, tb, *c.dairyCow); },
         "¡No puedes \"dar\" una [color=orange]vaca lechera[/color]!",
         "You cannot \"give\" a [color=orange]dairy cow[/color]!"},
        {"ip_give_error_3",
         [](const TS& ts, TB& tb, const Cast& c) { ip_give_error_3(ts, tb, *c.propeller); },
         "No puedes quitarte la [color=pink]hélice[/color] una vez instalada.",
         "You cannot remove the [color=pink]propeller[/color] once installed."},
        {"ip_give_error_5 (the character first)",
         [](const TS& ts, TB& tb, const Cast& c) {
             // The sentence opens with the character. In Spanish, "A la" comes from the botanist's
             // "to the" form with its first letter raised, as the capitalising test below shows.
             ip_give_error_5(ts, tb, *c.stick, *c.botanist);
         },
         "A la [color=yellow]Botánica[/color] no le interesa el [color=cyan]palo[/color] ahora "
         "mismo.",
         "The [color=yellow]Botanist[/color] is not interested in the [color=cyan]stick[/color] "
         "right now."},
        // The direction's word in the language in force, inserted as given.
        {"ip_look_direction_error_1",
         [](const TS& ts, TB& tb, const Cast&) {
             // The direction word is chosen here from ts.lang. For any other language the Spanish
             // word is passed, and the other-language test still requires nothing to be written.
             ip_look_direction_error_1(ts, tb, ts.lang == "english" ? "west" : "oeste");
         },
         "Miras hacia el oeste. No hay nada por allí.",
         "You look towards the west. There is nothing that way."},
        // The moon remark carries its own colour.
        {"ip_look_moon", [](const TS& ts, TB& tb, const Cast&) { ip_look_moon(ts, tb); },
         "La [color=azure]Luna[/color] yace rota en el firmamento.",
         "The [color=azure]Moon[/color] lies broken in the sky."},
        // A name that matches nothing gets the same words from every command but talk and
        // attack, which speak of a person and a creature.
        fixed("ip_look_error_1", ip_look_error_1, notFound_es, notFound_en),
        fixed("ip_take_error_1", ip_take_error_1, notFound_es, notFound_en),
        fixed("ip_read_error_1", ip_read_error_1, notFound_es, notFound_en),
        fixed("ip_steal_error_1", ip_steal_error_1, notFound_es, notFound_en),
        fixed("ip_use_error_1", ip_use_error_1, notFound_es, notFound_en),
        fixed("ip_give_error_1", ip_give_error_1, notFound_es, notFound_en),
        fixed("ip_talk_1", ip_talk_1, "No encuentras a esa persona.",
              "You can't find that person."),
        fixed("ip_attack_error_1", ip_attack_error_1, "No encuentras esa criatura.",
              "You can't find that creature."),
        // No free hand, for taking and for stealing alike.
        fixed("ip_take_error_2", ip_take_error_2, "¡No tienes manos libres para coger eso!",
              "You don't have free hands to take that!"),
        fixed("ip_steal_error_5", ip_steal_error_5, "¡No tienes manos libres para coger eso!",
              "You don't have free hands to take that!"),
        // A command word alone: the lone steal word is asked what to take.
        fixed("ip_take_error_7", ip_take_error_7, "¿Qué quieres coger?",
              "What do you want to take?"),
        fixed("ip_steal_error_8", ip_steal_error_8, "¿Qué quieres coger?",
              "What do you want to take?"),
        fixed("ip_drop_error_3", ip_drop_error_3, "¿Qué quieres soltar?",
              "What do you want to drop?"),
        fixed("ip_read_error_4", ip_read_error_4, "¿Qué quieres leer?",
              "What do you want to read?"),
        fixed("ip_talk_4", ip_talk_4, "¿Con quién quieres hablar?",
              "Who do you want to speak with?"),
        fixed("ip_attack_4", ip_attack_4, "¿A quién quieres atacar?", "Who do you want to attack?"),
        fixed("ip_use_error_3", ip_use_error_3, "¿Qué quieres usar?", "What do you want to use?"),
        fixed("ip_give_error_8", ip_give_error_8, "¿Qué quieres dar?", "What do you want to give?"),
        fixed("ip_nothing_error_1", ip_nothing_error_1, "Tienes que escribir algo.",
              "You have to type something."),
        fixed("ip_noInput_error_1", ip_noInput_error_1, "No te he entendido.",
              "I didn't understand you."),
        // A one-word command with more words after it.
        fixed("ip_jump_error_1", ip_jump_error_1, "No puedes saltar \"algo\".",
              "You cannot jump \"something\"."),
        fixed("ip_help_error_1", ip_help_error_1, "Si estás perdido escribe \"ayuda\".",
              "If you are lost type \"help\"."),
        fixed("ip_close_error_1", ip_close_error_1,
              "Si quieres cerrar el juego escribe \"cerrar\".",
              "If you want to close the game type \"close\"."),
        // Looking with nothing named, and checking what is neither hands nor upgrades.
        fixed("ip_look_error_2", ip_look_error_2, "¿Qué estás buscando?",
              "What are you looking for?"),
        fixed("ip_check_error_1", ip_check_error_1, "No puedes comprobar eso. Consulta \"ayuda\".",
              "You cannot check that. Type \"help\"."),
        // The Spanish words ask what to look at, the English ones what to check.
        fixed("ip_check_error_2", ip_check_error_2, "¿Qué quieres mirar? Consulta \"ayuda\".",
              "What do you want to check? Type \"help\"."),
        // Dropping what the player does not have.
        fixed("ip_drop_error_1", ip_drop_error_1, "No tienes ese objeto.",
              "You don't have that object."),
        // Going nowhere, off the island, and onto each ground that is closed.
        fixed("ip_go_error_2", ip_go_error_2, "¿Hacia dónde quieres ir?",
              "Where do you want to go?"),
        fixed("ip_go_error_1", ip_go_error_1, "¡No puedes ir por ahí!", "You cannot go that way!"),
        fixed("ip_go_error_terrain_1", ip_go_error_terrain_1, "¡No puedes cruzar el océano!",
              "You cannot cross the ocean!"),
        fixed("ip_go_error_terrain_2", ip_go_error_terrain_2,
              "¡No puedes escalar la montaña! La ladera es demasiado empinada.",
              "You cannot climb the mountain! The slope is too steep."),
        fixed("ip_go_error_terrain_3", ip_go_error_terrain_3,
              "¡No puedes andar por el camino de grava! Tus piernas se atascarían.",
              "You cannot walk on the gravel path! Your legs would get stuck."),
        fixed("ip_go_error_terrain_4", ip_go_error_terrain_4,
              "¡No puedes adentrarte en el desierto! Tu sistema de ventilación se atascaría con la "
              "arena.",
              "You cannot go into the desert! The sand would break your ventilation system."),
        fixed("ip_go_error_terrain_5", ip_go_error_terrain_5,
              "¡No puedes adentrarte en la Zona Ionizada! Tus sistemas se freirían.",
              "You cannot go into the Ionized Zone! Your systems would get fried."),
        fixed("ip_go_error_terrain_6", ip_go_error_terrain_6,
              "¡No puedes atravesar la pared del Templo! Busca la puerta.",
              "You cannot go through the Temple walls! Look for the door."),
        fixed("ip_go_error_terrain_7", ip_go_error_terrain_7,
              "¡No puedes entrar en el Templo sin la llave!",
              "You cannot enter the Temple without the key!"),
        fixed("ip_go_error_terrain_8", ip_go_error_terrain_8,
              "¡No puedes escalar esta roca gigantesca! Tendrás que rodearla.",
              "You cannot climb this huge rock! You will have to walk around it."),
        // Attacking oneself: the Spanish words stay masculine whoever the player is.
        fixed("ip_attack_error_2", ip_attack_error_2, "Herirte a ti mismo no te ayudará.",
              "Hurting yourself will not help."),
        // Stealing what lies free on the ground.
        fixed("ip_steal_error_3", ip_steal_error_3, "Puedes coger eso sin necesidad de robarlo.",
              "You can take that without having to steal."),
        // Using a weapon with no one else here.
        fixed("ip_use_error_2", ip_use_error_2, "No hay nada a lo que atacar.",
              "There is no one you could attack."),
        // Giving what the player does not hold, what no one here wants, or to no one.
        fixed("ip_give_error_4", ip_give_error_4, "No puedes dar algo que no tienes.",
              "You cannot give something that you don't have."),
        fixed("ip_give_error_6", ip_give_error_6, "Parece que eso no le interesa a nadie aquí...",
              "It seems no one here is interested in that..."),
        fixed("ip_give_error_7", ip_give_error_7, "Aquí no hay nadie a quien darle eso.",
              "There is no one here you could give that to."),
    };
    // Returned by const reference, so the loops walk the static table without copying its
    // functions and strings.
    return table;
}

// Each test gets a fresh HeadlessSession. Only the other-language test reads it, comparing the
// refresh count and the list of delays before and after the complaints.
class ComplaintsTest : public ::testing::Test {
  protected:
    HeadlessSession session;
};

TEST_F(ComplaintsTest, EachComplaintShowsItsWordsInTheLanguageInForce) {
    // Each const char* is copied into a std::string, so lang == "spanish" below compares contents,
    // not pointers.
    for (const std::string lang : {"spanish", "english"}) {
        // The roomy width keeps each complaint on one line; a wrap here would yield several lines
        // and fail the single-line comparison.
        const TS settings = roomy_settings_in(lang);
        const Cast cast(settings);
        for (const Case& row : cases()) {
            SCOPED_TRACE(std::string(row.message) + " in " + lang);
            // A fresh, empty buffer for each row keeps one complaint's output from leaking into
            // the next row's comparison.
            TB buffer;
            row.call(settings, buffer, cast);
            // Lines{...} holds exactly one element, so the complaint must produce one line only,
            // with exactly these words and colour tags.
            EXPECT_EQ(shown(buffer), Lines{lang == "spanish" ? row.spanish : row.english});
        }
    }
}

// Uses the usual settings rather than the roomy ones, so the long possessive complaint has to
// wrap.
TEST_F(ComplaintsTest, AtTheUsualWidthALongComplaintIsStillOneWholeEntry) {
    // The possessive complaint is wider than the text area: it wraps, and nothing of it is
    // lost or left unfilled.
    const TS settings = testSupport::settings_in("spanish");
    const Cast cast(settings);
    // Starting from "antes" checks that the complaint is appended after existing content and does
    // not replace it.
    TB buffer{"antes"};
    ip_take_error_5(settings, buffer, *cast.stick, *cast.botanist);
    const Lines lines = shown(buffer);
    // More than two lines means the old line plus at least two wrapped pieces. ASSERT stops the
    // test here, so front() and begin() + 1 below are safe to use.
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "antes");
    // Joining the pieces with single spaces rebuilds the message only if each break fell on one
    // space, since shown removed the trailing blank. No word may be dropped, split or left
    // unfilled.
    EXPECT_EQ(textUtils::join(Lines(lines.begin() + 1, lines.end()), " "),
              "¡No puedes coger el [color=cyan]palo[/color] de la [color=yellow]Botánica[/color]! "
              "(Aunque puedes intentar robarlo)");
}

// Each language string differs from "spanish" or "english" by case, emptiness, another tongue or a
// trailing space. Every complaint must then leave the buffer untouched and cause no refresh or
// delay.
TEST_F(ComplaintsTest, AnyOtherLanguageShowsNothingAndChangesNothing) {
    // One Spanish Cast serves all five strings: since nothing may be shown, the names the rows
    // carry do not matter.
    const Cast cast(roomy_settings_in("spanish"));
    for (const std::string lang : {"Spanish", "ENGLISH", "", "french", "spanish "}) {
        const TS settings = roomy_settings_in(lang);
        // Snapshots are taken before the language's rows and compared after all of them, so a
        // refresh or wait from any single row shows as a difference.
        const int refreshes = session.refreshes();
        const auto waits = session.delays().size();
        for (const Case& row : cases()) {
            SCOPED_TRACE(std::string(row.message) + " in \"" + lang + "\"");
            // Pre-filling the buffer catches both an added line and a cleared one, which an empty
            // start could not tell apart.
            TB buffer{"antes"};
            row.call(settings, buffer, cast);
            EXPECT_EQ(buffer, Lines{"antes"});
        }
        EXPECT_EQ(session.refreshes(), refreshes) << lang;
        EXPECT_EQ(session.delays().size(), waits) << lang;
    }
}

// Each row edits one name form, then calls a complaint. The expected line shows that only the
// sentence-opening slot is recased, while nouns and later articles appear as stored.
TEST_F(ComplaintsTest, CapitalisingTouchesOnlyTheSlotWords) {
    struct Capitalised {
        const char* what;
        const char* lang;
        // Runs after the Cast is built, which is why the loop's Cast is not const.
        std::function<void(Cast&)> reword;
        std::function<void(const TS&, TB&, const Cast&)> call;
        std::string shown;
    };
    // In the last two rows, Spanish "LA" opening the angry-talk complaint shows as "La", and
    // English "tHE OLD" as "The old". Every word after the first letter is lowered, not just the
    // first word.
    const std::vector<Capitalised> table = {
        {"several words: the first letter up, the rest down", "spanish",
         [](Cast& c) { c.botanist->name.toThe = "a LA"; },
         [](const TS& ts, TB& tb, const Cast& c) {
             ip_give_error_5(ts, tb, *c.stick, *c.botanist);
         },
         "A la [color=yellow]Botánica[/color] no le interesa el [color=cyan]palo[/color] ahora "
         "mismo."},
        {"the noun stays as stored, the second article too", "spanish",
         [](Cast& c) {
             // "botánica MAYOR" and "EL" appear unchanged in the output, because neither fills the
             // slot that opens the sentence.
             c.botanist->name.noun = "botánica MAYOR";
             c.stick->name.definite = "EL";
         },
         [](const TS& ts, TB& tb, const Cast& c) {
             ip_give_error_5(ts, tb, *c.stick, *c.botanist);
         },
         "A la [color=yellow]botánica MAYOR[/color] no le interesa EL [color=cyan]palo[/color] "
         "ahora mismo."},
        {"an angry character's article", "spanish", [](Cast& c) { c.nurse->name.definite = "LA"; },
         [](const TS& ts, TB& tb, const Cast& c) { ip_talk_3(ts, tb, *c.nurse); },
         "La [color=yellow]enfermera[/color] está enfadada y no quiere hablar."},
        {"an English article of two words", "english",
         [](Cast& c) { c.nurse->name.definite = "tHE OLD"; },
         [](const TS& ts, TB& tb, const Cast& c) { ip_talk_3(ts, tb, *c.nurse); },
         "The old [color=yellow]nurse[/color] is angry and doesn't want to talk."},
    };
    for (const Capitalised& row : table) {
        SCOPED_TRACE(row.what);
        // The row's language picks both the settings and, through the Cast, the names being
        // edited.
        const TS settings = roomy_settings_in(row.lang);
        // A new Cast per row keeps one row's rewording from carrying into the next.
        Cast cast(settings);
        row.reword(cast);
        TB buffer;
        row.call(settings, buffer, cast);
        // The whole line is compared, so recasing that spilled into other slots or tags would fail
        // here too.
        EXPECT_EQ(shown(buffer), Lines{row.shown});
    }
}

// After clearing the ending and "to the" forms on every name, the English line of each row must
// still match exactly.
TEST_F(ComplaintsTest, EnglishTextsReadNeitherEndingNorToThe) {
    // English things carry no agreement ending and no "to the" form a complaint could use:
    // with both slots empty every English complaint reads exactly as before, with no gap.
    const TS settings = roomy_settings_in("english");
    Cast cast(settings);
    // Through the pointers from all_names, the clearing reaches the same objects the rows read.
    for (classes::NameForms* name : cast.all_names()) {
        name->ending.clear();
        name->toThe.clear();
    }
    // The whole table runs, including the fixed rows; those ignore the Cast and pass unchanged.
    for (const Case& row : cases()) {
        SCOPED_TRACE(row.message);
        TB buffer;
        row.call(settings, buffer, cast);
        // Matching the unedited English line exactly means an empty slot leaves no doubled or
        // stray space behind.
        EXPECT_EQ(shown(buffer), Lines{row.english});
    }
}

}  // namespace
}  // namespace localization

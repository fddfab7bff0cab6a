// The act_ messages: what the player reads after each action, read back from the text
// buffer with the island's own things, beings and zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "entityData/bookData.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "entityData/weaponData.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/terminalManager.hpp"

namespace localization {
namespace {

using cellterm::testing::HeadlessSession;
using Lines = std::vector<std::string>;

// The island built in one language, and the things and beings the messages are shown
// with, all made in that language. The text area is made wide enough that every message
// is one line of the buffer, so a line reads back as the whole text that was shown.
struct Cast {
    // Built first because members are initialised in declaration order, and everything below reads
    // from it: ts refers into its settings, and lightkeeper and oilLamp point into its start zone.
    testSupport::World world;
    // Refers to world.terminalSettings after widened has run. It is valid only while this Cast's
    // world lives. Every generator below is given it, so each thing and being carries the words of
    // the Cast's language.
    const TS& ts;
    // Each of these is made by its own generator with ts, apart from the world's zones. The
    // expected texts read description and text back from these same objects, so a change of
    // wording in the data does not break the tests.
    std::shared_ptr<classes::item> stick;
    std::shared_ptr<classes::upgrade> propeller;  // feminine in Spanish
    std::shared_ptr<classes::upgrade> radShield;  // masculine in Spanish
    std::shared_ptr<classes::upgrade> templeKey;  // a capital after the first letter
    std::shared_ptr<classes::creature> marshLizard;
    std::shared_ptr<classes::creature> crocodile;
    std::shared_ptr<classes::npc> botanist;
    std::shared_ptr<classes::npc> thief;
    std::shared_ptr<classes::weapon> dagger;
    std::shared_ptr<classes::book> voidBottle3;
    std::shared_ptr<classes::player> player;  // a player of its own, holding a stick
    // Raw pointer to the first creature of the start zone. The shared_ptr in hasCreatures owns it,
    // so it stays valid as long as world does.
    classes::creatureBase* lightkeeper;       // on the start beach, holding the oil lamp
    // Raw pointer to the first thing the lightkeeper holds, owned by its holding list.
    classes::itemBase* oilLamp;

    // Needs the start zone to have at least one creature, and that creature to hold at least one
    // thing. front() on an empty list would be undefined, and in both languages the first creature
    // there is the Lightkeeper with the oil lamp.
    explicit Cast(const std::string& lang)
        : world(lang),
          ts(widened(world.terminalSettings)),
          stick(itemData::gen_stick(ts)),
          propeller(upgradeData::gen_propeller(ts)),
          radShield(upgradeData::gen_radShield(ts)),
          templeKey(upgradeData::gen_templeKey(ts)),
          marshLizard(creatureData::gen_marshLizard(ts)),
          crocodile(creatureData::gen_crocodile(ts)),
          botanist(npcData::gen_botanist(ts)),
          thief(npcData::gen_thief(ts)),
          dagger(weaponData::gen_dagger(ts)),
          voidBottle3(bookData::gen_voidBottle_3(ts)),
          player(creatureData::gen_player(ts)),
          lightkeeper(world.currentZone.hasCreatures->front().get()),
          oilLamp(lightkeeper->holding.front().get()) {
        // A second stick, separate from the stick member, so dropping or looking at c.stick never
        // touches the player's hands. This is what hands_of_player and the player's look case
        // report as "palo" or "stick".
        player->holding.push_back(itemData::gen_stick(ts));
    }

    // Static because it runs in the initialiser list before the Cast is complete. It changes
    // world's own settings in place and hands them back as const, so ts and the world share the
    // wide window. With 2000 columns each message stays on one buffer line. The long-result test
    // leaves the width alone and gets several lines.
    static const TS& widened(TS& settings) {
        settings.windowWidth = "2000";
        return settings;
    }
    // The zone the world starts in: the white-sand beach with the Lightkeeper.
    const classes::zone& startBeach() const { return world.currentZone; }
    // A mutable reference into world, so a case can rewrite a zone's localizer before showing it.
    // The edit lasts only for this Cast, because each language run builds a new one. (0, 0) is the
    // ocean and (1, 8) the Colosseum in the cases below.
    classes::zone& zone(int x, int y) { return world.zone_at(x, y); }
};

// How a text stands in the text area: the wrap keeps the blank after every word, the
// last one included; the empty text is an empty line.
Lines entries(const Lines& texts) {
    // Example: {"You jump.", ""} becomes {"You jump. ", ""}. This matches the buffer only when
    // each text fits one line, as the widened Cast ensures.
    Lines lines;
    for (const std::string& text : texts) lines.push_back(text.empty() ? text : text + " ");
    return lines;
}

using Call = std::function<void(const TS&, TB&, Cast&)>;
using Expect = std::function<std::string(Cast&)>;

// For messages whose text needs nothing from the Cast. The text is captured by value and the Cast
// argument is ignored.
Expect says(std::string text) {
    return [text](Cast&) { return text; };
}

// One row of a table. The Rendering tests run call first and only then ask the expectation for the
// language, so an expectation sees any change call made to the Cast, such as a rewritten
// localizer.
struct Case {
    std::string name;  // the message, and what it is shown with when a message has several
    // Makes exactly one display call with the given settings, buffer and Cast. It may change the
    // Cast before that call.
    Call call;
    // Builds the expected Spanish text from the same Cast the call used.
    Expect spanish;
    Expect english;
};

// gtest uses this to print a parameter in failure output, so a failing case shows its name rather
// than raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Names each instance after its Case. gtest needs these names to be letters, digits and
// underscores, unique within one instantiation, and every table here keeps to that.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A fixture with no state of its own. Both TEST_P bodies run once for each Case of every
// INSTANTIATE_TEST_SUITE_P below.
class Rendering : public ::testing::TestWithParam<Case> {};

// Each message is one display call giving one entry of the text area, in the language in
// force, with every placeholder filled.
TEST_P(Rendering, ShowsItsTextInEachLanguage) {
    const Case& c = GetParam();
    // The const char* literals become std::string so they compare by content with == below. Each
    // language gets a new Cast, so a zone rewritten in the Spanish pass is rebuilt before the
    // English one.
    for (const std::string lang : {"spanish", "english"}) {
        SCOPED_TRACE(lang);
        Cast cast(lang);
        // Opened after the Cast is built, so its counts cover the display call rather than the
        // building of the world and its things.
        HeadlessSession session;
        TB textBuffer;
        c.call(cast.ts, textBuffer, cast);
        const Expect& expect = lang == "spanish" ? c.spanish : c.english;
        // The buffer must hold exactly one entry equal to the expected text. A second entry, or a
        // text split over two lines, fails here.
        EXPECT_EQ(textBuffer, entries({expect(cast)}));
        // One message means one redraw of the screen.
        EXPECT_EQ(session.refreshes(), 1);
    }
}

// Only the exact words "spanish" and "english" choose a text; any other value shows
// nothing and leaves the text area as it was.
TEST_P(Rendering, ShowsNothingInAnyOtherLanguage) {
    // One Spanish Cast serves every language tried here. Its things keep Spanish words, but
    // nothing is expected to appear anyway.
    Cast cast("spanish");
    // "spanish " with a trailing blank and the capitalised forms check that the language is
    // matched as an exact whole word.
    for (const std::string lang : {"Spanish", "ENGLISH", "English", "", "french", "spanish "}) {
        SCOPED_TRACE("lang \"" + lang + "\"");
        // A copy of the widened settings with only lang changed, leaving the Cast's own settings
        // untouched for the next round.
        TS settings = cast.ts;
        settings.lang = lang;
        HeadlessSession session;
        // Filled beforehand to show that the call neither appends an entry nor clears the old one.
        TB textBuffer{"an earlier line"};
        GetParam().call(settings, textBuffer, cast);
        EXPECT_EQ(textBuffer, Lines{"an earlier line"});
        EXPECT_EQ(session.refreshes(), 0);
    }
}

// ---------------------------------------------------------------- jump and close

const std::vector<Case> kJumpAndClose = {
    {"act_jump_1", [](const TS& ts, TB& tb, Cast&) { act_jump_1(ts, tb); }, says("Das un saltito."),
     says("You jump.")},
    {"act_close_1", [](const TS& ts, TB& tb, Cast&) { act_close_1(ts, tb); },
     says("Se va a guardar y cerrar el juego. ¿Estás segur@? (sí / no)"),
     says("The game will be saved and closed. Are you sure? (yes / no)")},
    {"act_close_2", [](const TS& ts, TB& tb, Cast&) { act_close_2(ts, tb); },
     says("Cierre del juego cancelado."), says("Game closing cancelled.")},
};
// gtest joins these prefixes with the case name, giving names such as
// JumpAndClose/Rendering.ShowsItsTextInEachLanguage/act_jump_1.
INSTANTIATE_TEST_SUITE_P(JumpAndClose, Rendering, ::testing::ValuesIn(kJumpAndClose), case_name);

// ---------------------------------------------------------------- look

const std::vector<Case> kLook = {
    {"act_look_around_2_lightkeeper_on_the_beach",
     [](const TS& ts, TB& tb, Cast& c) {
         // list_entities_in_zone makes the phrase for what is in the zone. On the start beach this
         // is the Lightkeeper, read as "al Farero" and "the Lightkeeper".
         act_look_around_2(ts, tb, c.startBeach(),
                           entityChecks::list_entities_in_zone(ts, c.startBeach()));
     },
     says("Miras a tu alrededor. Estás en una playa de arena blanca. Hay algunas palmeras a lo "
          "largo de la costa. Ves al [color=yellow]Farero[/color]."),
     says("You take a look around. You are on a beach of white sand. A few palm trees are "
          "further down the coast. You see the [color=yellow]Lightkeeper[/color].")},
    {"act_look_around_1_the_beach_alone",
     [](const TS& ts, TB& tb, Cast& c) { act_look_around_1(ts, tb, c.startBeach()); },
     says("Miras a tu alrededor. Estás en una playa de arena blanca. Hay algunas palmeras a lo "
          "largo de la costa. No hay nada más por aquí."),
     says("You take a look around. You are on a beach of white sand. A few palm trees are "
          "further down the coast. There is nothing else around here.")},
    {"act_look_around_1_the_ocean",
     [](const TS& ts, TB& tb, Cast& c) { act_look_around_1(ts, tb, c.zone(0, 0)); },
     says("Miras a tu alrededor. Estás en el océano. No hay nada más por aquí."),
     says("You take a look around. You are on the ocean. There is nothing else around here.")},
    // A zone's place word read from a save may hold anything: it is shown as written, never
    // read as markup ("[[" and "]]" in the text area are a bracket shown).
    {"act_look_around_1_a_place_word_of_brackets",
     [](const TS& ts, TB& tb, Cast& c) {
         // The ocean's English place word is normally "on". Here it is replaced by text that looks
         // like markup. The Spanish sentence ignores the place word and still says "en el océano",
         // while the English one inserts it with every bracket doubled so that it is shown as
         // written.
         c.zone(0, 0).localizer = "[color=red]in[";
         act_look_around_1(ts, tb, c.zone(0, 0));
     },
     says("Miras a tu alrededor. Estás en el océano. No hay nada más por aquí."),
     says("You take a look around. You are [[color=red]]in[[ the ocean. There is nothing else "
          "around here.")},
    {"act_look_around_2_a_place_word_of_brackets",
     [](const TS& ts, TB& tb, Cast& c) {
         // A closing tag and a lone "]" are tried this time. The entity phrase "a cow" is plain
         // text given directly instead of a list from the zone.
         c.zone(1, 8).localizer = "[/color]in]";
         act_look_around_2(ts, tb, c.zone(1, 8), "a cow");
     },
     [](Cast& c) {
         // The zone's own description is read back, so the test does not depend on how the
         // Colosseum is worded.
         return "Miras a tu alrededor. Estás en " + c.zone(1, 8).description + ". Ves a cow.";
     },
     [](Cast& c) {
         return "You take a look around. You are [[/color]]in]] " + c.zone(1, 8).description +
                ". You see a cow.";
     }},
    // The Colosseum is a place one is "in"; Spanish has no such word.
    {"act_look_around_2_in_the_colosseum",
     [](const TS& ts, TB& tb, Cast& c) {
         // Uses the Colosseum's untouched localizer, which gives "in" in English. The Champion
         // there comes out as "a la Campeona" and "the Champion".
         act_look_around_2(ts, tb, c.zone(1, 8),
                           entityChecks::list_entities_in_zone(ts, c.zone(1, 8)));
     },
     [](Cast& c) {
         return "Miras a tu alrededor. Estás en " + c.zone(1, 8).description +
                ". Ves a la [color=yellow]Campeona[/color].";
     },
     [](Cast& c) {
         return "You take a look around. You are in " + c.zone(1, 8).description +
                ". You see the [color=yellow]Champion[/color].";
     }},
    {"act_look_direction_1",
     [](const TS& ts, TB& tb, Cast& c) {
         // act_go_direction gives "norte" in Spanish and "north" in English. What follows "Ves" or
         // "You see" comes from the start beach's name.
         act_look_direction_1(ts, tb, act_go_direction(ts, "norte"), c.startBeach().name);
     },
     says("Miras hacia el norte. Ves una playa."), says("You look to the north. You see a beach.")},
    {"act_look_at_object_1_stick",
     [](const TS& ts, TB& tb, Cast& c) { act_look_at_object_1(ts, tb, *c.stick); },
     [](Cast& c) { return "Miras el [color=cyan]palo[/color]. " + c.stick->description; },
     [](Cast& c) { return "You look at the [color=cyan]stick[/color]. " + c.stick->description; }},
    {"act_look_at_object_2_marsh_lizard",
     [](const TS& ts, TB& tb, Cast& c) { act_look_at_object_2(ts, tb, *c.marshLizard); },
     [](Cast& c) {
         // The article agrees with the being. A masculine noun takes "al" (a plus el), as here,
         // while the feminine Botanist takes "a la".
         return "Miras al [color=orange]lagarto de marisma[/color]. " + c.marshLizard->description;
     },
     [](Cast& c) {
         return "You look at the [color=orange]marsh lizard[/color]. " + c.marshLizard->description;
     }},
    {"act_look_at_object_2_botanist",
     [](const TS& ts, TB& tb, Cast& c) { act_look_at_object_2(ts, tb, *c.botanist); },
     [](Cast& c) {
         return "Miras a la [color=yellow]Botánica[/color]. " + c.botanist->description;
     },
     [](Cast& c) {
         return "You look at the [color=yellow]Botanist[/color]. " + c.botanist->description;
     }},
    {"act_look_at_object_3_lightkeeper",
     [](const TS& ts, TB& tb, Cast& c) {
         // list_items_in_hands builds the phrase of what the Lightkeeper holds. English picks "an"
         // before "oil lamp" and Spanish "un candil".
         act_look_at_object_3(ts, tb, *c.lightkeeper,
                              entityChecks::list_items_in_hands(ts, *c.lightkeeper));
     },
     [](Cast& c) {
         return "Miras al [color=yellow]Farero[/color]. " + c.lightkeeper->description +
                " Lleva un [color=cyan]candil[/color].";
     },
     [](Cast& c) {
         return "You look at the [color=yellow]Lightkeeper[/color]. " + c.lightkeeper->description +
                " He is holding an [color=cyan]oil lamp[/color].";
     }},
    // The player's own English pronoun is "they", and the sentence keeps its verb.
    {"act_look_at_object_3_the_player_at_itself",
     [](const TS& ts, TB& tb, Cast& c) {
         // The player is shown like any other being. Its hands hold the stick pushed in the Cast
         // constructor.
         act_look_at_object_3(ts, tb, *c.player, entityChecks::list_items_in_hands(ts, *c.player));
     },
     [](Cast& c) {
         return "Miras al [color=yellow]Náufrago[/color]. " + c.player->description +
                " Lleva un [color=cyan]palo[/color].";
     },
     [](Cast& c) {
         return "You look at the [color=yellow]Castaway[/color]. " + c.player->description +
                " They is holding a [color=cyan]stick[/color].";
     }},
    {"act_look_at_object_4_stick",
     [](const TS& ts, TB& tb, Cast& c) { act_look_at_object_4(ts, tb, *c.stick); },
     [](Cast& c) {
         return "Miras el [color=cyan]palo[/color] en tus manos. " + c.stick->description;
     },
     [](Cast& c) {
         return "You look at the [color=cyan]stick[/color] on your hands. " + c.stick->description;
     }},
    {"act_look_at_object_5_the_lightkeepers_lamp",
     [](const TS& ts, TB& tb, Cast& c) {
         // Takes the thing and its holder. English puts the owner first with "'s", and Spanish
         // names the thing and then "del" with the owner.
         act_look_at_object_5(ts, tb, *c.oilLamp, *c.lightkeeper);
     },
     [](Cast& c) {
         return "Miras el [color=cyan]candil[/color] del [color=yellow]Farero[/color]. " +
                c.oilLamp->description;
     },
     [](Cast& c) {
         return "You look at the [color=yellow]Lightkeeper[/color]'s [color=cyan]oil "
                "lamp[/color]. " +
                c.oilLamp->description;
     }},
    {"act_look_at_object_6_propeller",
     [](const TS& ts, TB& tb, Cast& c) { act_look_at_object_6(ts, tb, *c.propeller); },
     [](Cast& c) {
         // The participle agrees with the upgrade: "instalada" for the feminine propeller here,
         // "instalado" for the masculine shield below.
         return "Miras la [color=pink]hélice[/color] que llevas instalada. " +
                c.propeller->description;
     },
     [](Cast& c) {
         return "You look at the [color=pink]propeller[/color] that you have installed. " +
                c.propeller->description;
     }},
    {"act_look_at_object_6_radiation_shield",
     [](const TS& ts, TB& tb, Cast& c) { act_look_at_object_6(ts, tb, *c.radShield); },
     [](Cast& c) {
         return "Miras el [color=pink]escudo de radiación[/color] que llevas instalado. " +
                c.radShield->description;
     },
     [](Cast& c) {
         return "You look at the [color=pink]radiation shield[/color] that you have installed. " +
                c.radShield->description;
     }},
};
INSTANTIATE_TEST_SUITE_P(Look, Rendering, ::testing::ValuesIn(kLook), case_name);

// ---------------------------------------------------------------- take and drop

const std::vector<Case> kTakeAndDrop = {
    {"act_take_1", [](const TS& ts, TB& tb, Cast& c) { act_take_1(ts, tb, *c.stick); },
     says("Coges el [color=cyan]palo[/color]."),
     says("You pick up the [color=cyan]stick[/color].")},
    {"act_take_upgrade_1",
     [](const TS& ts, TB& tb, Cast& c) { act_take_upgrade_1(ts, tb, *c.propeller); },
     [](Cast& c) { return "Te instalas la [color=pink]hélice[/color]. " + c.propeller->text; },
     [](Cast& c) { return "You install the [color=pink]propeller[/color]. " + c.propeller->text; }},
    {"act_drop_1", [](const TS& ts, TB& tb, Cast& c) { act_drop_1(ts, tb, *c.stick); },
     says("Sueltas el [color=cyan]palo[/color]."), says("You drop the [color=cyan]stick[/color].")},
};
INSTANTIATE_TEST_SUITE_P(TakeAndDrop, Rendering, ::testing::ValuesIn(kTakeAndDrop), case_name);

// ---------------------------------------------------------------- hands and upgrades

std::string hands_of_player(const TS& ts, Cast& c) {
    // The phrase for what the player holds, the one stick from the Cast constructor. The free-hand
    // counts in the cases are passed in apart from it: 1 gives the singular "mano libre" and
    // "hand", 12 the plural.
    return entityChecks::list_items_in_hands(ts, *c.player);
}

// The numbers given to check_hands_3 and check_hands_4 are printed as they are; nothing here
// counts the player's hands.
const std::vector<Case> kHandsAndUpgrades = {
    {"act_check_hands_1", [](const TS& ts, TB& tb, Cast&) { act_check_hands_1(ts, tb); },
     says("Miras tus manos. No llevas nada."),
     says("You look at your hands. You aren't carrying anything.")},
    {"act_check_hands_2",
     [](const TS& ts, TB& tb, Cast& c) { act_check_hands_2(ts, tb, hands_of_player(ts, c)); },
     says("Miras tus manos. Llevas un [color=cyan]palo[/color]. Tienes todas las manos ocupadas."),
     says("You look at your hands. You are holding a [color=cyan]stick[/color]. You have no free "
          "hands.")},
    {"act_check_hands_3",
     [](const TS& ts, TB& tb, Cast& c) { act_check_hands_3(ts, tb, hands_of_player(ts, c), 1); },
     says("Miras tus manos. Llevas un [color=cyan]palo[/color]. Tienes 1 mano libre."),
     says("You look at your hands. You are holding a [color=cyan]stick[/color]. You have 1 free "
          "hand.")},
    {"act_check_hands_4",
     [](const TS& ts, TB& tb, Cast& c) { act_check_hands_4(ts, tb, hands_of_player(ts, c), 12); },
     says("Miras tus manos. Llevas un [color=cyan]palo[/color]. Tienes 12 manos libres."),
     says("You look at your hands. You are holding a [color=cyan]stick[/color]. You have 12 free "
          "hands.")},
    {"act_check_upgrades_1", [](const TS& ts, TB& tb, Cast&) { act_check_upgrades_1(ts, tb); },
     says("No tienes ninguna mejora instalada."), says("You have no installed upgrades.")},
    {"act_check_upgrades_2", [](const TS& ts, TB& tb, Cast&) { act_check_upgrades_2(ts, tb); },
     says("Estas son las mejoras que tienes instaladas:"),
     says("These are your installed upgrades:")},
    {"act_check_upgrades_3_propeller",
     [](const TS& ts, TB& tb, Cast& c) { act_check_upgrades_3(ts, tb, *c.propeller); },
     [](Cast& c) { return "[color=pink]Hélice[/color]: " + c.propeller->text; },
     [](Cast& c) { return "[color=pink]Propeller[/color]: " + c.propeller->text; }},
    // Capitalising lowers the rest of the noun: "llave del Templo" loses its capital.
    {"act_check_upgrades_3_temple_key",
     [](const TS& ts, TB& tb, Cast& c) { act_check_upgrades_3(ts, tb, *c.templeKey); },
     [](Cast& c) { return "[color=pink]Llave del templo[/color]: " + c.templeKey->text; },
     [](Cast& c) { return "[color=pink]Temple key[/color]: " + c.templeKey->text; }},
};
INSTANTIATE_TEST_SUITE_P(HandsAndUpgrades, Rendering, ::testing::ValuesIn(kHandsAndUpgrades),
                         case_name);

// ---------------------------------------------------------------- save, load, moving, fleeing

const std::vector<Case> kSaveLoadMoveFlee = {
    {"act_save_1", [](const TS& ts, TB& tb, Cast&) { act_save_1(ts, tb); },
     says("Se ha guardado la partida."), says("The game has been saved.")},
    {"act_load_1", [](const TS& ts, TB& tb, Cast&) { act_load_1(ts, tb); },
     says("Se ha cargado la partida."), says("The game has been loaded.")},
    {"act_go_1",
     [](const TS& ts, TB& tb, Cast& c) {
         // "oeste" comes out as "west" in English. The start beach's description is placed after
         // "Llegas a" or "You reach".
         act_go_1(ts, tb, act_go_direction(ts, "oeste"), c.startBeach().description);
     },
     [](Cast& c) {
         return "Vas hacia el oeste. Llegas a " + c.startBeach().description +
                ". No hay nada más por aquí.";
     },
     [](Cast& c) {
         return "You go west. You reach " + c.startBeach().description +
                ". There is nothing else around here.";
     }},
    {"act_go_2",
     [](const TS& ts, TB& tb, Cast& c) {
         // Same sentence as act_go_1 with "sur" or "south", ending in the zone's entity phrase
         // instead of the empty-zone line.
         act_go_2(ts, tb, act_go_direction(ts, "sur"), c.startBeach().description,
                  entityChecks::list_entities_in_zone(ts, c.startBeach()));
     },
     [](Cast& c) {
         return "Vas hacia el sur. Llegas a " + c.startBeach().description +
                ". Ves al [color=yellow]Farero[/color].";
     },
     [](Cast& c) {
         return "You go south. You reach " + c.startBeach().description +
                ". You see the [color=yellow]Lightkeeper[/color].";
     }},
    {"act_flee_1_crocodile",
     [](const TS& ts, TB& tb, Cast& c) { act_flee_1(ts, tb, *c.crocodile); },
     says("¡El [color=orange]cocodrilo[/color] te hiere gravemente, pero logras escapar de él!"),
     says("The [color=orange]crocodile[/color] badly hurts you, but you manage to escape!")},
    {"act_flee_1_botanist", [](const TS& ts, TB& tb, Cast& c) { act_flee_1(ts, tb, *c.botanist); },
     says("¡La [color=yellow]Botánica[/color] te hiere gravemente, pero logras escapar de ella!"),
     says("The [color=yellow]Botanist[/color] badly hurts you, but you manage to escape!")},
    {"act_flee_2", [](const TS& ts, TB& tb, Cast& c) { act_flee_2(ts, tb, *c.crocodile, 1); },
     says("¡El [color=orange]cocodrilo[/color] te golpea y sufres [color=red]1[/color] punto de "
          "daño, pero logras escapar de él!"),
     says("The [color=orange]crocodile[/color] hits you and you receive [color=red]1[/color] "
          "damage point, but you manage to flee!")},
    {"act_flee_3", [](const TS& ts, TB& tb, Cast& c) { act_flee_3(ts, tb, *c.botanist, 4); },
     says("¡La [color=yellow]Botánica[/color] te golpea y sufres [color=red]4[/color] puntos de "
          "daño, pero logras escapar de ella!"),
     says("The [color=yellow]Botanist[/color] hits you and you receive [color=red]4[/color] "
          "damage points, but you manage to flee!")},
    {"act_flee_4", [](const TS& ts, TB& tb, Cast& c) { act_flee_4(ts, tb, *c.crocodile); },
     says("¡Escapas del [color=orange]cocodrilo[/color] sin un rasguño!"),
     says("You flee from the [color=orange]crocodile[/color] without a scratch!")},
};
// In the flee messages Spanish ends with "él" for the crocodile and "ella" for the Botanist, while
// English names neither. act_flee_2 is shown with 1 point (singular) and act_flee_3 with 4
// (plural).
INSTANTIATE_TEST_SUITE_P(SaveLoadMoveFlee, Rendering, ::testing::ValuesIn(kSaveLoadMoveFlee),
                         case_name);

// ---------------------------------------------------------------- reading

const std::vector<Case> kReading = {
    {"act_read_1", [](const TS& ts, TB& tb, Cast& c) { act_read_1(ts, tb, *c.voidBottle3); },
     [](Cast& c) {
         // The book's text goes between escaped double quotes inside a sky colour tag. Its own
         // content is not altered, as the FilledTexts test shows.
         return "Reproduces el contenido de la [color=purple]botella de vacío 3[/color]: "
                "[color=sky]\"" +
                c.voidBottle3->text + "\"[/color].";
     },
     [](Cast& c) {
         return "You read the contents from the [color=purple]void bottle 3[/color]: "
                "[color=sky]\"" +
                c.voidBottle3->text + "\"[/color].";
     }},
    {"act_read_2", [](const TS& ts, TB& tb, Cast& c) { act_read_2(ts, tb, *c.voidBottle3); },
     [](Cast& c) {
         // act_read_2 differs from act_read_1 only by "en tus manos" or "on your hands" after the
         // book's name.
         return "Reproduces el contenido de la [color=purple]botella de vacío 3[/color] en tus "
                "manos: [color=sky]\"" +
                c.voidBottle3->text + "\"[/color].";
     },
     [](Cast& c) {
         return "You read the contents from the [color=purple]void bottle 3[/color] on your "
                "hands: [color=sky]\"" +
                c.voidBottle3->text + "\"[/color].";
     }},
};
INSTANTIATE_TEST_SUITE_P(Reading, Rendering, ::testing::ValuesIn(kReading), case_name);

// ---------------------------------------------------------------- attack

const std::vector<Case> kAttack = {
    {"act_attack_1", [](const TS& ts, TB& tb, Cast& c) { act_attack_1(ts, tb, *c.marshLizard, 1); },
     says("Golpeas al [color=orange]lagarto de marisma[/color] y le haces [color=red]1[/color] "
          "punto de daño."),
     says("You hit the [color=orange]marsh lizard[/color] and deal [color=red]1[/color] damage "
          "point.")},
    {"act_attack_2", [](const TS& ts, TB& tb, Cast& c) { act_attack_2(ts, tb, *c.botanist, 3); },
     says("Golpeas a la [color=yellow]Botánica[/color] y le haces [color=red]3[/color] puntos de "
          "daño."),
     says("You hit the [color=yellow]Botanist[/color] and deal [color=red]3[/color] damage "
          "points.")},
    {"act_attack_3", [](const TS& ts, TB& tb, Cast& c) { act_attack_3(ts, tb, *c.marshLizard); },
     says("¡El [color=orange]lagarto de marisma[/color] resiste tu ataque!"),
     says("The [color=orange]marsh lizard[/color] resists your attack!")},
    {"act_attack_4", [](const TS& ts, TB& tb, Cast& c) { act_attack_4(ts, tb, *c.botanist); },
     says("¡Has matado a la [color=yellow]Botánica[/color]! La [color=yellow]Botánica[/color] deja "
          "caer todo lo que llevaba."),
     says("You have killed the [color=yellow]Botanist[/color]! The [color=yellow]Botanist[/color] "
          "drops everything she was carrying.")},
    {"act_attack_5", [](const TS& ts, TB& tb, Cast& c) { act_attack_5(ts, tb, *c.marshLizard); },
     says("¡Has matado al [color=orange]lagarto de marisma[/color]!"),
     says("You have killed the [color=orange]marsh lizard[/color]!")},
    {"act_attack_6", [](const TS& ts, TB& tb, Cast& c) { act_attack_6(ts, tb, *c.botanist); },
     says("¡La [color=yellow]Botánica[/color] se ha enfadado!"),
     says("The [color=yellow]Botanist[/color] is now furious!")},
};
// act_attack_1 is shown with 1 point (singular) and act_attack_2 with 3 (plural). The Botanist's
// death line adds her dropping what she carried.
INSTANTIATE_TEST_SUITE_P(Attack, Rendering, ::testing::ValuesIn(kAttack), case_name);

// ---------------------------------------------------------------- steal
// The outcomes name only the owner: they are shown here with a thing the owner does not
// even hold, and read the same.

const std::vector<Case> kSteal = {
    {"act_steal_1", [](const TS& ts, TB& tb, Cast& c) { act_steal_1(ts, tb, *c.dagger, *c.thief); },
     says("Intentas robar el [color=green]puñal[/color] del [color=yellow]Ladrón[/color]"),
     says("You try to steal the [color=yellow]Thief[/color]'s [color=green]dagger[/color]")},
    {"act_steal_2", [](const TS& ts, TB& tb, Cast& c) { act_steal_2(ts, tb, *c.stick, *c.thief); },
     says("...¡y lo consigues! El [color=yellow]Ladrón[/color] no se ha dado cuenta."),
     says("...and you manage to get it! The [color=yellow]Thief[/color] hasn't noticed at all.")},
    {"act_steal_3",
     [](const TS& ts, TB& tb, Cast& c) { act_steal_3(ts, tb, *c.dagger, *c.botanist); },
     says("...¡y lo consigues! ¡Pero la [color=yellow]Botánica[/color] te ha visto y ahora está "
          "furiosa!"),
     says("...and you manage to get it! But the [color=yellow]Botanist[/color] has seen you and "
          "is now furious!")},
    {"act_steal_4", [](const TS& ts, TB& tb, Cast& c) { act_steal_4(ts, tb, *c.dagger, *c.thief); },
     says("...¡pero fracasas! ¡El [color=yellow]Ladrón[/color] te ha pillado y ahora está "
          "furioso!"),
     says("...but you fail! The [color=yellow]Thief[/color] has caught you and is now furious!")},
    // Its Spanish text has no opening "¡", unlike the failure above.
    {"act_steal_5",
     [](const TS& ts, TB& tb, Cast& c) { act_steal_5(ts, tb, *c.propeller, *c.botanist); },
     says("...pero fracasas! A la [color=yellow]Botánica[/color] no parece importarle mucho, pero "
          "deberías andarte con cuidado."),
     says("...but you fail! The [color=yellow]Botanist[/color] does not seem to care, but you "
          "should be careful next time.")},
};
INSTANTIATE_TEST_SUITE_P(Steal, Rendering, ::testing::ValuesIn(kSteal), case_name);

// ---------------------------------------------------------------- the help list

// The first line where the text area and the list part, by its number and both texts; empty
// when they are the same.
std::string first_difference(const Lines& shown, const Lines& written) {
    // Gives "no line" when one list is shorter, so a missing or extra line is reported rather than
    // read past the end.
    const auto quoted = [](const Lines& lines, std::size_t i) {
        return i < lines.size() ? "\"" + lines[i] + "\"" : std::string("no line");
    };
    for (std::size_t i = 0; i < std::max(shown.size(), written.size()); ++i) {
        if (i < shown.size() && i < written.size() && shown[i] == written[i]) continue;
        return "line " + std::to_string(i + 1) + " shows " + quoted(shown, i) + ", written " +
               quoted(written, i);
    }
    // An empty string means both lists matched line for line.
    return "";
}

TEST(HelpList, EachLineItsOwnEntryInOrder) {
    // Eighteen lines, the fourth empty. entries keeps that one empty, so the blank line between
    // the heading and the actions must be an empty buffer line.
    const Lines spanish = {
        "[color=purple]Escribe acciones para realizarlas en tu turno.[/color]",
        "[color=purple]Algunas acciones aceptan parámetros extra.[/color]",
        "[color=purple]Lista de acciones disponibles:[/color]",
        "",
        "ir (n/s/e/o)",
        "mirar",
        "mirar (algo)",
        "coger (algo)",
        "soltar (algo)",
        "leer (algo)",
        "hablar con (alguien)",
        "atacar a (alguien)",
        "robar (algo)",
        "instalar (mejora)",
        "comprobar manos",
        "comprobar mejoras",
        "salir",
        "ayuda",
    };
    const Lines english = {
        "[color=purple]Type actions to perform them in your turn.[/color]",
        "[color=purple]Some actions accept extra parameters.[/color]",
        "[color=purple]List of available actions:[/color]",
        "",
        "go (n/s/e/w)",
        "look",
        "look at (something)",
        "take (something)",
        "drop (something)",
        "read (something)",
        "talk to (someone)",
        "attack (someone)",
        "steal (something)",
        "install (upgrade)",
        "check hands",
        "check upgrades",
        "exit",
        "help",
    };
    const std::vector<std::pair<std::string, Lines>> languages = {{"spanish", spanish},
                                                                  {"english", english}};
    // Each language gets a new session and buffer, so counts and lines from the Spanish pass do
    // not carry over.
    for (const auto& [lang, expected] : languages) {
        SCOPED_TRACE(lang);
        HeadlessSession session;
        TB textBuffer;
        // settings_in keeps its own window width. The test expects each help line to fit as one
        // buffer line at that width.
        act_help_1(testSupport::settings_in(lang), textBuffer);
        const std::string difference = first_difference(textBuffer, entries(expected));
        EXPECT_TRUE(difference.empty()) << difference;
        // Each line is drawn and paced on its own.
        EXPECT_EQ(session.refreshes(), static_cast<int>(expected.size()));
        // One pause of 125 per line, in order: 18 lines give 18 delays of 125.
        EXPECT_EQ(session.delays(), std::vector<int>(expected.size(), 125));
    }
}

TEST(HelpList, AddsNoLineInAnyOtherLanguage) {
    // No Cast is built here; act_help_1 takes only settings and a buffer.
    for (const std::string lang : {"Spanish", "ENGLISH", "", "french"}) {
        SCOPED_TRACE("lang \"" + lang + "\"");
        HeadlessSession session;
        TB textBuffer{"an earlier line"};
        act_help_1(testSupport::settings_in(lang), textBuffer);
        EXPECT_EQ(textBuffer, Lines{"an earlier line"});
        EXPECT_EQ(session.refreshes(), 0);
    }
}

// ---------------------------------------------------------------- the direction word

TEST(DirectionWord, OnlyAnEnglishGameTurnsTheFourSpanishWords) {
    struct Row {
        std::string lang;
        std::string direction;
        std::string shown;
    };
    // Each row gives a language, the word passed in, and the word expected back.
    const std::vector<Row> rows = {
        {"english", "norte", "north"},
        {"english", "sur", "south"},
        {"english", "este", "east"},
        {"english", "oeste", "west"},
        {"spanish", "norte", "norte"},
        {"spanish", "sur", "sur"},
        {"spanish", "este", "este"},
        {"spanish", "oeste", "oeste"},
        // Exact whole words only.
        {"english", "north", "north"},
        {"english", "Norte", "Norte"},
        {"english", "norte ", "norte "},
        {"english", "", ""},
        {"english", "arriba", "arriba"},
        // Any other language keeps the word, though no message would show it.
        {"English", "oeste", "oeste"},
        {"", "oeste", "oeste"},
        {"french", "norte", "norte"},
    };
    // One session for every row. act_go_direction only returns a word, so after all sixteen calls
    // the screen has still not been redrawn.
    HeadlessSession session;
    for (const Row& row : rows) {
        SCOPED_TRACE("lang \"" + row.lang + "\", \"" + row.direction + "\"");
        EXPECT_EQ(act_go_direction(testSupport::settings_in(row.lang), row.direction), row.shown);
    }
    EXPECT_EQ(session.refreshes(), 0);
}

// ---------------------------------------------------------------- language and texts

// A thing keeps the words it was made with: a Spanish stick and propeller shown in an
// English game read in Spanish inside the English sentence.
TEST(LanguageInForce, EntityWordsStayInTheLanguageTheyWereMadeIn) {
    HeadlessSession session;
    const TS spanish = testSupport::settings_in("spanish");
    // Both things are made with Spanish settings, so their names and articles are Spanish before
    // any English sentence uses them.
    const auto stick = itemData::gen_stick(spanish);
    const auto propeller = upgradeData::gen_propeller(spanish);
    TB textBuffer;
    const TS english = testSupport::settings_in("english");
    // The English sentence takes the stick's whole phrase, article included, which is how "el"
    // appears inside "You pick up".
    act_take_1(english, textBuffer, *stick);
    act_check_upgrades_3(english, textBuffer, *propeller);
    // The default width from settings_in is used here; both texts are short enough to stay one
    // line each.
    EXPECT_EQ(textBuffer, entries({"You pick up el [color=cyan]palo[/color].",
                                   "[color=pink]Hélice[/color]: " + propeller->text}));
}

// What an entity brings is inserted as it is: braces in a book are not placeholders and
// its markup is not re-read.
TEST(FilledTexts, ABooksContentIsInsertedUnchanged) {
    HeadlessSession session;
    TS settings = testSupport::settings_in("spanish");
    // Widened as in Cast, so the filled text stays one buffer line.
    settings.windowWidth = "2000";
    const auto bottle = bookData::gen_voidBottle_3(settings);
    // Empty braces, a numbered brace and a colour tag, all of which could be mistaken for
    // placeholders or markup.
    bottle->text = "{} y {0} [color=red]{}[/color]";
    TB textBuffer;
    act_read_2(settings, textBuffer, *bottle);
    // The braces stay as written and the inner tag is not doubled into "[[", unlike a zone's place
    // word. A book's text is inserted as markup, while the place word is shown as plain text.
    EXPECT_EQ(
        textBuffer,
        entries({"Reproduces el contenido de la [color=purple]botella de vacío 3[/color] en tus "
                 "manos: [color=sky]\"{} y {0} [color=red]{}[/color]\"[/color]."}));
}

// A long result wraps over several lines of the text area and is still one entry: one
// draw, one pause.
TEST(FilledTexts, ALongResultIsOneEntryOverSeveralLines) {
    // Left at the default width so act_attack_4's long English text has to wrap.
    HeadlessSession session;
    const TS settings = testSupport::settings_in("english");
    const auto botanist = npcData::gen_botanist(settings);
    TB textBuffer;
    act_attack_4(settings, textBuffer, *botanist);
    // Stops here if the text fitted one line, since the checks below only mean something for a
    // wrapped entry.
    ASSERT_GT(textBuffer.size(), 1u);
    EXPECT_EQ(session.refreshes(), 1);
    EXPECT_EQ(session.delays(), std::vector<int>{125});
    // rfind with position 0 returns 0 only when the first line begins with this prefix.
    EXPECT_EQ(textBuffer.front().rfind("You have killed the [color=yellow]Botanist[/color]!", 0),
              0u);
    // No unfilled "{}" is left in the wrapped tail.
    EXPECT_EQ(textBuffer.back().find("{}"), std::string::npos);
}

}  // namespace
}  // namespace localization

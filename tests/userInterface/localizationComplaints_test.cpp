// The complaints about commands: their words in both languages, filled with the
// game's own things and beings, read back from the text area.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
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

// A text area wide enough that every complaint fits on one line, so the buffer shows
// each message whole.
TS wide_settings(const std::string& lang) {
    TS settings = testSupport::settings_in(lang);
    settings.windowWidth = "400";
    return settings;
}

// The text area's lines without the blank the wrap leaves after each line's last word.
Lines shown(const TB& buffer) {
    Lines lines;
    for (const std::string& line : buffer)
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
}

// The things and beings the complaints are tried on, made by the game's generators in
// the language of the settings.
struct Cast {
    std::shared_ptr<classes::item> stick;
    std::shared_ptr<classes::item> brokenMoon;
    std::shared_ptr<classes::creature> dairyCow;
    std::shared_ptr<classes::creature> marshLizard;
    std::shared_ptr<classes::creature> crocodile;
    std::shared_ptr<classes::npc> botanist;
    std::shared_ptr<classes::npc> nurse;
    std::shared_ptr<classes::upgrade> propeller;
    std::shared_ptr<classes::book> voidBottle20;
    std::shared_ptr<classes::player> castaway;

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

    std::vector<classes::NameForms*> all_names() {
        return {&stick->name,        &brokenMoon->name, &dairyCow->name, &marshLizard->name,
                &crocodile->name,    &botanist->name,   &nurse->name,    &propeller->name,
                &voidBottle20->name, &castaway->name};
    }
};

struct Case {
    const char* message;
    std::function<void(const TS&, TB&, const Cast&)> call;
    std::string spanish;
    std::string english;
};

const std::string notFound_es = "No encuentras ese objeto.";
const std::string notFound_en = "You can't find that object.";

// Every complaint that names a thing or a being, filled with the game's own; the
// direction and moon remarks; and the plain complaints whose words several commands
// share, which must stay word for word alike.
const std::vector<Case>& cases() {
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
             ip_take_error_5(ts, tb, *c.stick, *c.botanist);
         },
         "¡No puedes coger el [color=cyan]palo[/color] de la [color=yellow]Botánica[/color]! "
         "(Aunque puedes intentar robarlo)",
         "You cannot take the [color=yellow]Botanist[/color]'s [color=cyan]stick[/color]! "
         "(Although you can attempt to steal it)"},
        {"ip_take_error_5 (a feminine thing)",
         [](const TS& ts, TB& tb, const Cast& c) {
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
             ip_give_error_5(ts, tb, *c.stick, *c.botanist);
         },
         "A la [color=yellow]Botánica[/color] no le interesa el [color=cyan]palo[/color] ahora "
         "mismo.",
         "The [color=yellow]Botanist[/color] is not interested in the [color=cyan]stick[/color] "
         "right now."},
        // The direction's word in the language in force, inserted as given.
        {"ip_look_direction_error_1",
         [](const TS& ts, TB& tb, const Cast&) {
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
        {"ip_look_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_look_error_1(ts, tb); },
         notFound_es, notFound_en},
        {"ip_take_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_take_error_1(ts, tb); },
         notFound_es, notFound_en},
        {"ip_read_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_read_error_1(ts, tb); },
         notFound_es, notFound_en},
        {"ip_steal_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_steal_error_1(ts, tb); },
         notFound_es, notFound_en},
        {"ip_use_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_use_error_1(ts, tb); },
         notFound_es, notFound_en},
        {"ip_give_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_give_error_1(ts, tb); },
         notFound_es, notFound_en},
        {"ip_talk_1", [](const TS& ts, TB& tb, const Cast&) { ip_talk_1(ts, tb); },
         "No encuentras a esa persona.", "You can't find that person."},
        {"ip_attack_error_1", [](const TS& ts, TB& tb, const Cast&) { ip_attack_error_1(ts, tb); },
         "No encuentras esa criatura.", "You can't find that creature."},
        // No free hand, for taking and for stealing alike.
        {"ip_take_error_2", [](const TS& ts, TB& tb, const Cast&) { ip_take_error_2(ts, tb); },
         "¡No tienes manos libres para coger eso!", "You don't have free hands to take that!"},
        {"ip_steal_error_5", [](const TS& ts, TB& tb, const Cast&) { ip_steal_error_5(ts, tb); },
         "¡No tienes manos libres para coger eso!", "You don't have free hands to take that!"},
        // A command word alone: the lone steal word is asked what to take.
        {"ip_take_error_7", [](const TS& ts, TB& tb, const Cast&) { ip_take_error_7(ts, tb); },
         "¿Qué quieres coger?", "What do you want to take?"},
        {"ip_steal_error_8", [](const TS& ts, TB& tb, const Cast&) { ip_steal_error_8(ts, tb); },
         "¿Qué quieres coger?", "What do you want to take?"},
        {"ip_drop_error_3", [](const TS& ts, TB& tb, const Cast&) { ip_drop_error_3(ts, tb); },
         "¿Qué quieres soltar?", "What do you want to drop?"},
        {"ip_nothing_error_1",
         [](const TS& ts, TB& tb, const Cast&) { ip_nothing_error_1(ts, tb); },
         "Tienes que escribir algo.", "You have to type something."},
    };
    return table;
}

class ComplaintsTest : public ::testing::Test {
  protected:
    HeadlessSession session;
};

TEST_F(ComplaintsTest, EachComplaintShowsItsWordsInTheLanguageInForce) {
    for (const std::string lang : {"spanish", "english"}) {
        const TS settings = wide_settings(lang);
        const Cast cast(settings);
        for (const Case& row : cases()) {
            SCOPED_TRACE(std::string(row.message) + " in " + lang);
            TB buffer;
            row.call(settings, buffer, cast);
            EXPECT_EQ(shown(buffer), Lines{lang == "spanish" ? row.spanish : row.english});
        }
    }
}

TEST_F(ComplaintsTest, AtTheUsualWidthALongComplaintIsStillOneWholeEntry) {
    // The possessive complaint is wider than the text area: it wraps, and nothing of it is
    // lost or left unfilled.
    const TS settings = testSupport::settings_in("spanish");
    const Cast cast(settings);
    TB buffer{"antes"};
    ip_take_error_5(settings, buffer, *cast.stick, *cast.botanist);
    const Lines lines = shown(buffer);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "antes");
    EXPECT_EQ(textUtils::join(Lines(lines.begin() + 1, lines.end()), " "),
              "¡No puedes coger el [color=cyan]palo[/color] de la [color=yellow]Botánica[/color]! "
              "(Aunque puedes intentar robarlo)");
}

TEST_F(ComplaintsTest, AnyOtherLanguageShowsNothingAndChangesNothing) {
    const Cast cast(wide_settings("spanish"));
    for (const std::string lang : {"Spanish", "ENGLISH", "", "french", "spanish "}) {
        const TS settings = wide_settings(lang);
        const int refreshes = session.refreshes();
        const auto waits = session.delays().size();
        for (const Case& row : cases()) {
            SCOPED_TRACE(std::string(row.message) + " in \"" + lang + "\"");
            TB buffer{"antes"};
            row.call(settings, buffer, cast);
            EXPECT_EQ(buffer, Lines{"antes"});
        }
        EXPECT_EQ(session.refreshes(), refreshes) << lang;
        EXPECT_EQ(session.delays().size(), waits) << lang;
    }
}

TEST_F(ComplaintsTest, EachCallFollowsTheLanguageOfTheMoment) {
    TS settings = wide_settings("spanish");
    TB buffer;
    ip_noInput_error_1(settings, buffer);
    settings.lang = "english";
    ip_noInput_error_1(settings, buffer);
    settings.lang = "none";
    ip_noInput_error_1(settings, buffer);
    settings.lang = "spanish";
    ip_noInput_error_1(settings, buffer);
    EXPECT_EQ(shown(buffer),
              (Lines{"No te he entendido.", "I didn't understand you.", "No te he entendido."}));
}

TEST_F(ComplaintsTest, CapitalisingTouchesOnlyTheSlotWords) {
    struct Capitalised {
        const char* what;
        const char* lang;
        std::function<void(Cast&)> reword;
        std::function<void(const TS&, TB&, const Cast&)> call;
        std::string shown;
    };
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
        const TS settings = wide_settings(row.lang);
        Cast cast(settings);
        row.reword(cast);
        TB buffer;
        row.call(settings, buffer, cast);
        EXPECT_EQ(shown(buffer), Lines{row.shown});
    }
}

TEST_F(ComplaintsTest, EnglishTextsReadNeitherEndingNorToThe) {
    // English things carry no agreement ending and no "to the" form a complaint could use:
    // with both slots empty every English complaint reads exactly as before, with no gap.
    const TS settings = wide_settings("english");
    Cast cast(settings);
    for (classes::NameForms* name : cast.all_names()) {
        name->ending.clear();
        name->toThe.clear();
    }
    for (const Case& row : cases()) {
        SCOPED_TRACE(row.message);
        TB buffer;
        row.call(settings, buffer, cast);
        EXPECT_EQ(shown(buffer), Lines{row.english});
    }
}

}  // namespace
}  // namespace localization

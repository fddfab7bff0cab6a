// The characters' words, the creatures' attacks, the death lines and the paced
// screens: the story of a new game and the ending in the Goddess's room.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/markup.hpp"
#include "entityChecks.hpp"
#include "entityData/creatureData.hpp"
#include "entityData/itemData.hpp"
#include "entityData/npcData.hpp"
#include "entityData/upgradeData.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/localization.hpp"

namespace localization {
namespace {

using cellterm::testing::HeadlessSession;
using terminalManager::TerminalSettings;
using terminalManager::TextBuffer;

using testSupport::roomy_settings_in;

using Call = std::function<void(const TerminalSettings&, TextBuffer&)>;

// ---------------------------------------------------------------- one-line messages

TEST(ScreenMessagesTest, FillTheirTemplatesWithTheGameEntities) {
    // Each case pairs a trace name and a language with one call and the text it must leave; the
    // expected text is written without the trailing space that the check below adds back.
    struct Case {
        const char* name;
        std::string lang;
        Call call;
        std::string expected;
    };
    // Every message appears once in Spanish and once in English, and each lambda builds its
    // entities from the same settings it passes on, so the names inside the expected text come out
    // in that language.
    const std::vector<Case> cases = {
        {"dial_general, the Champion", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_general(ts, tb, *npcData::gen_champion(ts), "¿Qué miras?");
         },
         "La [color=yellow]Campeona[/color] dice: [color=sky]\"¿Qué miras?\"[/color]."},
        {"dial_general, the Champion", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_general(ts, tb, *npcData::gen_champion(ts), "What are you looking at?");
         },
         "The [color=yellow]Champion[/color] says: [color=sky]\"What are you looking "
         "at?\"[/color]."},
        // The line is data, never a template: its braces and markup stay as they are.
        {"dial_general, a line with braces", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // The King's line holds a formatting placeholder on purpose: the expected text keeps
             // "{} and {}" as it is, so a message that ran the line through the template a second
             // time would fail here.
             dial_general(ts, tb, *npcData::gen_king(ts), "{} and {}");
         },
         "The [color=yellow]King[/color] says: [color=sky]\"{} and {}\"[/color]."},
        {"dial_confirm_give_and_take, the Thief's trade", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // Three entities, three colours: per the expected text the NPC comes out yellow, the
             // taken item cyan and the offered upgrade pink, in both languages.
             dial_confirm_give_and_take(ts, tb, *npcData::gen_thief(ts), *itemData::gen_oilLamp(ts),
                                        *upgradeData::gen_radShield(ts));
         },
         "El [color=yellow]Ladrón[/color] coge tu [color=cyan]candil[/color] y te ofrece un "
         "[color=pink]escudo de radiación[/color]."},
        {"dial_confirm_give_and_take, the Thief's trade", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_give_and_take(ts, tb, *npcData::gen_thief(ts), *itemData::gen_oilLamp(ts),
                                        *upgradeData::gen_radShield(ts));
         },
         "The [color=yellow]Thief[/color] takes your [color=cyan]oil lamp[/color] and offers a "
         "[color=pink]radiation shield[/color]."},
        {"dial_confirm_take", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_take(ts, tb, *npcData::gen_thief(ts), *itemData::gen_oilLamp(ts));
         },
         "El [color=yellow]Ladrón[/color] coge tu [color=cyan]candil[/color]."},
        {"dial_confirm_take", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_take(ts, tb, *npcData::gen_thief(ts), *itemData::gen_oilLamp(ts));
         },
         "The [color=yellow]Thief[/color] takes your [color=cyan]oil lamp[/color]."},
        // The gift keeps its indefinite article as stored, never capitalised.
        {"dial_confirm_give", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // The Botanist is used for Spanish so the feminine article and name, "La Botánica",
             // and the plural article "unas" of the treads are checked.
             dial_confirm_give(ts, tb, *npcData::gen_botanist(ts),
                               *upgradeData::gen_tankTreads(ts));
         },
         "La [color=yellow]Botánica[/color] te ofrece unas [color=pink]cadenas de "
         "oruga[/color]."},
        {"dial_confirm_give", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_give(ts, tb, *npcData::gen_thief(ts), *upgradeData::gen_radShield(ts));
         },
         "The [color=yellow]Thief[/color] offers you a [color=pink]radiation shield[/color]."},
        {"dial_confirm_mark_map", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_mark_map(ts, tb, *npcData::gen_artist(ts));
         },
         "El [color=yellow]Artista[/color] marca una posición en tu mapa."},
        {"dial_confirm_mark_map", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_mark_map(ts, tb, *npcData::gen_artist(ts));
         },
         "The [color=yellow]Artist[/color] marks a location on your map."},
        {"creat_act_attack_2, the crocodile", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // Five points of damage takes the plural wording, "puntos" and "points", with the
             // number wrapped in a red span.
             creat_act_attack_2(ts, tb, *creatureData::gen_crocodile(ts), 5);
         },
         "El [color=orange]cocodrilo[/color] te golpea y recibes [color=red]5[/color] puntos de "
         "daño."},
        {"creat_act_attack_2, the crocodile", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             creat_act_attack_2(ts, tb, *creatureData::gen_crocodile(ts), 5);
         },
         "The [color=orange]crocodile[/color] hits you and you receive [color=red]5[/color] "
         "damage points."},
        // One point still prints its number, with the singular word.
        {"creat_act_attack_1", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // Paired with the attack_2 cases above, this shows the singular and plural wordings
             // are separate functions; the caller picks one, not the number.
             creat_act_attack_1(ts, tb, *creatureData::gen_crocodile(ts), 1);
         },
         "El [color=orange]cocodrilo[/color] te golpea y recibes [color=red]1[/color] punto de "
         "daño."},
        {"creat_act_attack_1", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             creat_act_attack_1(ts, tb, *creatureData::gen_crocodile(ts), 1);
         },
         "The [color=orange]crocodile[/color] hits you and you receive [color=red]1[/color] "
         "damage point."},
        {"creat_act_attack_3", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // The resisted attack takes no damage figure, so only the creature's name is filled
             // in.
             creat_act_attack_3(ts, tb, *creatureData::gen_crocodile(ts));
         },
         "¡El [color=orange]cocodrilo[/color] te ataca, pero resistes el golpe!"},
        {"creat_act_attack_3", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             creat_act_attack_3(ts, tb, *creatureData::gen_crocodile(ts));
         },
         "The [color=orange]crocodile[/color] attacks you, but you resist!"},
        {"spec_scre_ask_if_continue_1", "spanish", spec_scre_ask_if_continue_1,
         "¿Continuar? (sí / no)"},
        {"spec_scre_ask_if_continue_1", "english", spec_scre_ask_if_continue_1,
         "Continue? (yes / no)"},
        {"spec_scre_player_dead_1", "spanish", spec_scre_player_dead_1,
         "¡Tu cuerpo ha sido destruido!"},
        {"spec_scre_player_dead_1", "english", spec_scre_player_dead_1,
         "Your body has been destroyed!"},
        {"spec_scre_player_dead_2", "spanish", spec_scre_player_dead_2,
         "En la oscuridad, una nueva directiva aparece ante tu mente:"},
        {"spec_scre_player_dead_2", "english", spec_scre_player_dead_2,
         "In the darkness, a new directive appears in your mind:"},
        {"spec_scre_player_dead_3", "spanish", spec_scre_player_dead_3,
         "[color=red]Vamos, levántate. Aún tienes una tarea que cumplir. Escala la Montaña. "
         "Mata a la Diosa.[/color]"},
        {"spec_scre_player_dead_3", "english", spec_scre_player_dead_3,
         "[color=red]C'mon. Get up. You still have a task to accomplish. Climb the Mountain. "
         "Kill the Goddess.[/color]"},
        // The description goes in as passed, lower-case article and all; "in" in English
        // whatever the zone's own localizer.
        {"spec_scre_player_dead_4", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // Dead_4 only fills the zone description into "You are in …"; the Spanish case passes
             // its own article and the English case "a", and neither is changed.
             spec_scre_player_dead_4(ts, tb, "un promontorio junto a la playa");
         },
         "Vuelves a distinguir la luz. Estás en un promontorio junto a la playa."},
        {"spec_scre_player_dead_4", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             spec_scre_player_dead_4(ts, tb, "a hill next to the beach");
         },
         "You discern light again. You are in a hill next to the beach."},
        {"spec_scre_player_dead_5", "spanish",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // Dead_5 joins the description and the listing with ". Ves " or ". You see " and
             // closes with a full stop; the listing's colour spans pass through untouched.
             spec_scre_player_dead_5(ts, tb, "un promontorio",
                                     "una [color=azure]máquina[/color] y el "
                                     "[color=orange]cocodrilo[/color]");
         },
         "Vuelves a distinguir la luz. Estás en un promontorio. Ves una "
         "[color=azure]máquina[/color] y el [color=orange]cocodrilo[/color]."},
        // A description holding braces is not filled again: the listing still goes second.
        {"spec_scre_player_dead_5, braces in the description", "english",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // The description goes in first and keeps its literal "{}", while the listing still
             // lands after "You see", so the two arguments are never filled into each other.
             spec_scre_player_dead_5(ts, tb, "a room marked {}", "a [color=cyan]stick[/color]");
         },
         "You discern light again. You are in a room marked {}. You see a "
         "[color=cyan]stick[/color]."},
        {"spec_scre_start_help_msg", "spanish", spec_scre_start_help_msg,
         "[color=grey](Puedes escribir \"ayuda\" en cualquier momento para ver una lista de "
         "comandos disponibles.)[/color]"},
        {"spec_scre_start_help_msg", "english", spec_scre_start_help_msg,
         "[color=grey](You can type \"help\" at any time to see a list of available "
         "commands.)[/color]"},
    };
    // A fresh HeadlessSession per case starts the recorded waits empty, so each case's delay check
    // sees only its own call.
    for (const Case& c : cases) {
        HeadlessSession session;
        const TerminalSettings settings = roomy_settings_in(c.lang);
        TextBuffer textBuffer;
        c.call(settings, textBuffer);
        // The buffer must hold exactly one entry, the message followed by one space; for example
        // the English continue prompt leaves "Continue? (yes / no) ". A second entry or a missing
        // space fails the whole comparison.
        EXPECT_EQ(textBuffer, TextBuffer{c.expected + " "}) << c.name << ", " << c.lang;
        // One display call: one redraw wait.
        EXPECT_EQ(session.delays(), std::vector<int>{125}) << c.name << ", " << c.lang;
    }
}

// The death lines as the death screen passes them: the respawn zone's own description
// and listing, untouched.
TEST(ScreenMessagesTest, RespawnLineNamesTheZoneAndWhatIsInIt) {
    // A World built in the language gives zones whose descriptions are already in that language,
    // as the death screen would pass them.
    for (const std::string lang : {"spanish", "english"}) {
        HeadlessSession session;
        testSupport::World world(lang);
        const TerminalSettings settings = roomy_settings_in(lang);
        // The test takes the zone at (3, 1) as the respawn zone and uses its stored description
        // and its entity listing as the two arguments.
        const classes::zone& respawn = world.zone_at(3, 1);
        const std::string listing = entityChecks::list_entities_in_zone(settings, respawn);
        // The listing must carry at least one colour tag, so the comparison below would notice if
        // the message stripped, escaped or recoloured the listing's markup.
        ASSERT_NE(listing.find("[color="), std::string::npos) << lang;
        TextBuffer textBuffer;
        spec_scre_player_dead_5(settings, textBuffer, respawn.description, listing);
        // The expected line is built by plain concatenation around the zone's own strings, so any
        // change made to the description or to the listing by the message shows up as a mismatch.
        const std::string expected = lang == "spanish"
                                         ? "Vuelves a distinguir la luz. Estás en " +
                                               respawn.description + ". Ves " + listing + "."
                                         : "You discern light again. You are in " +
                                               respawn.description + ". You see " + listing + ".";
        EXPECT_EQ(textBuffer, TextBuffer{expected + " "}) << lang;
    }
}

// Every message of this family, with fitting arguments.
std::vector<std::pair<const char*, Call>> all_screen_messages() {
    return {
        {"dial_general",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_general(ts, tb, *npcData::gen_champion(ts), "...");
         }},
        {"dial_confirm_give_and_take",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_give_and_take(ts, tb, *npcData::gen_thief(ts), *itemData::gen_oilLamp(ts),
                                        *upgradeData::gen_radShield(ts));
         }},
        {"dial_confirm_take",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_take(ts, tb, *npcData::gen_thief(ts), *itemData::gen_oilLamp(ts));
         }},
        {"dial_confirm_give",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_give(ts, tb, *npcData::gen_thief(ts), *upgradeData::gen_radShield(ts));
         }},
        {"dial_confirm_mark_map",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             dial_confirm_mark_map(ts, tb, *npcData::gen_servant(ts));
         }},
        {"creat_act_attack_1",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             creat_act_attack_1(ts, tb, *creatureData::gen_crocodile(ts), 1);
         }},
        {"creat_act_attack_2",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             creat_act_attack_2(ts, tb, *creatureData::gen_crocodile(ts), 3);
         }},
        {"creat_act_attack_3",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             creat_act_attack_3(ts, tb, *creatureData::gen_crocodile(ts));
         }},
        {"spec_scre_ask_if_continue_1", spec_scre_ask_if_continue_1},
        {"spec_scre_player_dead_1", spec_scre_player_dead_1},
        {"spec_scre_player_dead_2", spec_scre_player_dead_2},
        {"spec_scre_player_dead_3", spec_scre_player_dead_3},
        {"spec_scre_player_dead_4",
         [](const TerminalSettings& ts, TextBuffer& tb) { spec_scre_player_dead_4(ts, tb, "x"); }},
        {"spec_scre_player_dead_5",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             spec_scre_player_dead_5(ts, tb, "x", "y");
         }},
        {"spec_scre_story_intro_full", spec_scre_story_intro_full},
        {"spec_scre_start_help_msg", spec_scre_start_help_msg},
        {"spec_scre_endgame_room_full",
         [](const TerminalSettings& ts, TextBuffer& tb) {
             // The game settings are fixed to Spanish while the terminal settings carry the
             // language under test, so an empty result can only come from the terminal settings'
             // language.
             const classes::generalSettings generalSettings("spanish");
             spec_scre_endgame_room_full(ts, tb, generalSettings);
         }},
    };
}

// Any other "lang" shows nothing, waits for nothing and reads nothing: the session's
// script is empty and would throw at a read.
TEST(ScreenMessagesTest, OtherLanguagesShowNothing) {
    // The list holds the empty string, capitalised forms and a trailing blank, so only the exact
    // strings "spanish" and "english" select a language.
    for (const std::string lang : {"", "Spanish", "ENGLISH", "french", "spanish "}) {
        for (const auto& [name, call] : all_screen_messages()) {
            HeadlessSession session;
            const TerminalSettings settings = roomy_settings_in(lang);
            // The buffer starts with one entry, so the check sees both that nothing is appended
            // and that nothing already there is removed.
            TextBuffer textBuffer{"before "};
            call(settings, textBuffer);
            EXPECT_EQ(textBuffer, TextBuffer{"before "}) << name << ", \"" << lang << "\"";
            // No wait at all means not even the redraw wait that each display call costs in the
            // tests above.
            EXPECT_TRUE(session.delays().empty()) << name << ", \"" << lang << "\"";
            EXPECT_TRUE(session.reads().empty()) << name << ", \"" << lang << "\"";
        }
    }
}

// The language is read on every call.
TEST(ScreenMessagesTest, FollowTheLanguageOfTheMoment) {
    // One session and one settings object serve both calls; only the lang field changes between
    // them.
    HeadlessSession session;
    TerminalSettings settings = roomy_settings_in("spanish");
    TextBuffer textBuffer;
    spec_scre_player_dead_1(settings, textBuffer);
    // Switching the field on the same object is enough: the second call comes out in English, so
    // the language is not kept from the first call.
    settings.lang = "english";
    spec_scre_player_dead_1(settings, textBuffer);
    // The buffer keeps both entries in call order, each with its trailing space.
    EXPECT_EQ(textBuffer,
              (TextBuffer{"¡Tu cuerpo ha sido destruido! ", "Your body has been destroyed! "}));
}

// ---------------------------------------------------------------- paced screens

// The first and the last word of a line of the game's own narration, as the player reads
// them (colour spans left out, punctuation kept).
struct Ends {
    // The first word is matched against the text's start and the last word against its end; both
    // include any punctuation that is part of the word, such as "abajo.".
    std::string first;
    std::string last;
};

// What one entry of the text area must be. Where the game's own narration stands, the
// entry is checked for its shape (plain or all red, with the colour span it must carry)
// and for the words it begins and ends with, so that no line can stand in another's place
// and a line that gains, loses or swaps a sentence fails.
struct Entry {
    // The kinds are checked as follows: exact compares the message without its trailing space; raw
    // compares the whole entry as stored; dots wants "..."; plain and red check the first and last
    // words and the markup shape; plainEnding checks the first word and a fixed tail.
    enum class Kind { exact, raw, dots, plain, red, plainEnding } kind;
    std::string text;  // exact: the message; raw: the whole entry; plain: a required span;
                       // plainEnding: how the line ends
    Ends ends = {};    // plain, red: its first and last words; plainEnding: its first word
};

// Exact and raw entries carry only the text, so their Ends stay empty and are never read.
Entry exact(std::string text) {
    return {Entry::Kind::exact, std::move(text)};
}
Entry raw(std::string text) {
    return {Entry::Kind::raw, std::move(text)};
}
Entry dots() {
    // A dots entry is checked against "..." directly; its text is never read.
    return {Entry::Kind::dots, ""};
}
// A plain line from `ends.first` to `ends.last`.
Entry plain(Ends ends) {
    return {Entry::Kind::plain, "", std::move(ends)};
}
// The same holding the colour span `with`.
Entry plain(std::string with, Ends ends) {
    return {Entry::Kind::plain, std::move(with), std::move(ends)};
}
// A line red as a whole, from `ends.first` to `ends.last`.
Entry red(Ends ends) {
    return {Entry::Kind::red, "", std::move(ends)};
}
// A plain line beginning with the word `first` and ending in `ending`.
Entry plain_ending(std::string ending, std::string first) {
    // The fixed tail goes into text and only the first word into ends, so ends_fault checks just
    // the start and the tail is matched separately in mismatch.
    return {Entry::Kind::plainEnding, std::move(ending), {std::move(first), ""}};
}

// Either bracket counts, so a lone bracket in plain narration is treated as markup too.
bool has_markup(std::string_view text) {
    return text.find('[') != std::string_view::npos || text.find(']') != std::string_view::npos;
}

// The text without its colour tags, as the player reads it.
std::string without_tags(std::string text) {
    // Each pass erases from a '[' through the next ']' and searches again from the same spot,
    // since erasing shifts what follows; "[color=red]luz roja[/color]" becomes "luz roja". An
    // unmatched '[' makes the erase run to the end of the text.
    for (std::size_t open = text.find('['); open != std::string::npos; open = text.find('[', open))
        text.erase(open, text.find(']', open) + 1 - open);
    return text;
}

// Why `text` does not run from `ends.first` to `ends.last`, whole words; "" when it does. An
// empty `last` checks the first word alone.
std::string ends_fault(const std::string& text, const Ends& ends) {
    // Matching runs on the tag-stripped text, so a first word that opens right after a colour tag
    // still counts as the first word.
    const std::string read = without_tags(text);
    // The space after the first word is required, which keeps "The" from matching "There is…"; the
    // equality case lets a one-word line pass.
    if (read != ends.first && !read.starts_with(ends.first + " "))
        return "does not begin with \"" + ends.first + "\"";
    // The leading space plays the same role for the last word: "day." matches "…a new day." but
    // not "…today.".
    if (!ends.last.empty() && read != ends.last && !read.ends_with(" " + ends.last))
        return "does not end with \"" + ends.last + "\"";
    return "";
}

// Why `line` is not what `entry` asks for; "" when it is.
std::string mismatch(const Entry& entry, const std::string& line) {
    // Every failure quotes the whole entry as stored, so a failing expectation shows the actual
    // line next to the reason.
    const auto fail = [&](const std::string& why) { return why + ": \"" + line + "\""; };
    // Raw and dots entries are compared whole, trailing characters included; the dots line has no
    // trailing space and would fail the message check below.
    if (entry.kind == Entry::Kind::raw) return line == entry.text ? "" : fail("not " + entry.text);
    if (entry.kind == Entry::Kind::dots) return line == "..." ? "" : fail("not a line of dots");
    // Messages are stored with one trailing space; anything without it, or shorter than three
    // characters, is rejected before any word checks.
    if (!line.ends_with(' ') || line.size() < 3) return fail("not a message");
    // The trailing space is cut off here so the kinds below compare and search the visible message
    // only.
    std::string message = line.substr(0, line.size() - 1);
    // Every kind except exact checks its first and last words first, so a line that has lost or
    // gained a sentence fails before its markup is looked at.
    if (entry.kind != Entry::Kind::exact) {
        if (const std::string why = ends_fault(message, entry.ends); !why.empty()) return fail(why);
    }
    switch (entry.kind) {
        case Entry::Kind::exact:
            return message == entry.text ? "" : fail("not " + entry.text);
        case Entry::Kind::plain:
        case Entry::Kind::plainEnding: {
            // For plainEnding the tail must be at the very end; it is cut off before the markup
            // check, so only the part before it has to be free of tags.
            if (entry.kind == Entry::Kind::plainEnding) {
                if (!message.ends_with(entry.text)) return fail("does not end " + entry.text);
                message.resize(message.size() - entry.text.size());
            } else if (!entry.text.empty()) {
                // The required span is found and removed once; any second copy would leave
                // brackets behind, so the span may occur only once and nothing else may carry
                // markup.
                const std::size_t at = message.find(entry.text);
                if (at == std::string::npos) return fail("lacks " + entry.text);
                message.erase(at, entry.text.size());
            }
            return has_markup(message) ? fail("markup beyond what it must carry") : "";
        }
        case Entry::Kind::red: {
            // A red line must open with the red tag and close with "[/color]"; the text in between
            // may hold no brackets, so the line is exactly one span.
            constexpr std::string_view open = "[color=red]", close = "[/color]";
            if (!message.starts_with(open) || !message.ends_with(close))
                return fail("not red as a whole");
            const std::string inner =
                message.substr(open.size(), message.size() - open.size() - close.size());
            return has_markup(inner) ? fail("more than one span") : "";
        }
        // Raw and dots have already returned above, and exact and the three shaped kinds are
        // handled in the cases, so this case only reports a kind the checks do not know.
        default:
            return fail("unknown entry");
    }
}

// The size is checked on its own, and then the common prefix is compared entry by entry, so a
// buffer that is too short or too long still reports which of its lines differ.
void expect_entries(const TextBuffer& textBuffer, const std::vector<Entry>& expected,
                    const std::string& trace) {
    EXPECT_EQ(textBuffer.size(), expected.size()) << trace;
    for (std::size_t i = 0; i < std::min(textBuffer.size(), expected.size()); ++i) {
        // Each mismatch is reported with its index, so the trace and the index together name the
        // failing line.
        const std::string why = mismatch(expected[i], textBuffer[i]);
        EXPECT_EQ(why, "") << trace << ", entry " << i;
    }
}

// The waits of the text layer: each redraw waits "delay", each dot its pause.
enum class Pause { none, dots, slow, v_slow, vvv_slow, dots_inline };

// Each sequence lists the waits in order: three dot steps, each a 125 redraw followed by that
// pause; v_slow and dots_inline open with a 1000 wait first, and vvv_slow opens with a 2400 wait.
std::vector<int> waits_of(Pause pause) {
    switch (pause) {
        case Pause::none:
            return {};
        case Pause::dots:
            return {125, 1000, 125, 1000, 125, 1000};
        case Pause::slow:
            return {125, 1333, 125, 1333, 125, 1333};
        case Pause::v_slow:
            return {1000, 125, 2100, 125, 2100, 125, 2100};
        case Pause::vvv_slow:
            return {2400, 125, 2400, 125, 2400, 125, 2400};
        case Pause::dots_inline:
            return {1000, 125, 1000, 125, 1000, 125, 1000};
    }
    // This return is reached only by a value outside the listed enumerators.
    return {};
}

// What a paced screen is expected to show and wait, built step by step.
struct Expected {
    // The entries and the delays are built side by side, so the expected text and the expected
    // waits stay in step with each other.
    std::vector<Entry> entries;
    std::vector<int> delays;

    // `times` pauses, then the line.
    void step(Pause pause, int times, Entry line) {
        // Each pause of the count runs before the line, so a count of two puts two lines of dots
        // ahead of it.
        for (int i = 0; i < times; ++i) wait(pause);
        shown(std::move(line));
    }
    void wait(Pause pause) {
        const std::vector<int> waits = waits_of(pause);
        delays.insert(delays.end(), waits.begin(), waits.end());
        // Every pause other than none and dots_inline adds a "..." entry; dots_inline adds its
        // waits but no entry, because its dots are appended to the line before.
        if (pause != Pause::none && pause != Pause::dots_inline) entries.push_back(dots());
    }
    void shown(Entry line) {
        entries.push_back(std::move(line));
        // Showing a line always costs one 125 redraw wait, the same single wait the one-line
        // message tests expect.
        delays.push_back(125);
    }
};

// ---- the story of a new game

TEST(StoryIntroTest, PlaysEveryLineInOrderWithItsPauses) {
    // Each step gives the pause, its count and the same line's expected entry in each language, so
    // both languages share one timeline.
    struct Step {
        Pause pause;
        int times;
        Entry spanish;
        Entry english;
    };
    // Steps with Pause::none and a count of zero are shown back to back with only their redraw
    // waits; the last step waits v_slow twice, giving two lines of dots before the final line.
    const std::vector<Step> steps = {
        {Pause::slow, 1, exact("[color=azure]Reiniciando sistemas.[/color]"),
         exact("[color=azure]Rebooting systems.[/color]")},
        {Pause::v_slow, 1,
         exact("[color=azure]Estado del paquete: en camino. Entrega estimada en T+117.403.272 "
               "minutos.[/color]"),
         exact("[color=azure]Package status: in transit. Delivery estimated in T+117.403.272 "
               "minutes.[/color]")},
        {Pause::v_slow, 1, exact("[color=azure]Estado de matriz de vuelo: viable.[/color]"),
         exact("[color=azure]State of flight matrix: viable.[/color]")},
        // The next pause's dots finish this line, outside its span.
        {Pause::v_slow, 1,
         raw("[color=azure]Objetivo en superficie localizado. Restableciendo ruta[/color] ..."),
         raw("[color=azure]Located target on surface. Reestablishing route.[/color] ...")},
        {Pause::dots_inline, 1, exact("[color=azure]Calculando trayectoria de descenso.[/color]"),
         exact("[color=azure]Calculating descent trajectory.[/color]")},
        {Pause::none, 0, exact("[color=azure]Corrigiendo perturbación gravitatoria.[/color]"),
         exact("[color=azure]Correcting gravitatory perturbation.[/color]")},
        {Pause::none, 0, exact("[color=azure]Precalentando retropropulsores.[/color]"),
         exact("[color=azure]Preheating retrorockets.[/color]")},
        {Pause::none, 0, exact("[color=azure]Iniciando inserción suborbital en:[/color]"),
         exact("[color=azure]Initiating suborbital insertion in:[/color]")},
        {Pause::none, 0, exact("[color=azure]3[/color]"), exact("[color=azure]3[/color]")},
        {Pause::none, 0, exact("[color=azure]2[/color]"), exact("[color=azure]2[/color]")},
        {Pause::none, 0, exact("[color=azure]1[/color]"), exact("[color=azure]1[/color]")},
        {Pause::none, 0, exact("[color=azure]Iniciando entrada atmosférica.[/color]"),
         exact("[color=azure]Initiating atmospheric entry.[/color]")},
        // The game's own narration, each line known by its first and last words.
        {Pause::v_slow, 1, plain({"Ninguna", "abajo."}), plain({"There", "down."})},
        {Pause::v_slow, 1, plain({"El", "reentrada."}), plain({"The", "re-entry."})},
        {Pause::v_slow, 1,
         exact("[color=azure]Atención: mensaje entrante desde fuente desconocida. Nivel de "
               "prioridad máximo.[/color]"),
         exact("[color=azure]Attention: incoming message from unknown source. Maximum priority "
               "level.[/color]")},
        {Pause::v_slow, 1, exact("[color=red]Escala la Montaña. Mata a la Diosa.[/color]"),
         exact("[color=red]Climb the Mountain. Kill the Goddess.[/color]")},
        {Pause::v_slow, 1, exact("[color=azure]Fin del mensaje.[/color]"),
         exact("[color=azure]End of message.[/color]")},
        {Pause::v_slow, 1, plain({"Sigues", "cerca."}), plain({"You", "near."})},
        {Pause::v_slow, 1, exact("[color=azure]Aviso: impacto inminente.[/color]"),
         exact("[color=azure]Warning: Imminent impact.[/color]")},
        {Pause::v_slow, 1, exact("Silencio."), exact("Silence.")},
        {Pause::v_slow, 2, exact("Despiertas."), exact("You wake up.")},
    };
    // The expected entries and delays are rebuilt from scratch for each language out of the shared
    // steps.
    for (const std::string lang : {"spanish", "english"}) {
        Expected expected;
        for (const Step& step : steps) {
            if (step.pause == Pause::dots_inline) {
                // The dots go onto the line before: no entry of their own.
                expected.wait(step.pause);
                expected.shown(lang == "spanish" ? step.spanish : step.english);
            } else {
                expected.step(step.pause, step.times,
                              lang == "spanish" ? step.spanish : step.english);
            }
        }
        HeadlessSession session;
        TextBuffer textBuffer;
        // The story is played into an empty buffer; its entry list and its full wait sequence must
        // match what the steps produce.
        spec_scre_story_intro_full(roomy_settings_in(lang), textBuffer);
        expect_entries(textBuffer, expected.entries, lang);
        EXPECT_EQ(session.delays(), expected.delays) << lang;
        // The intro never reads, so nothing has to be scripted on the session.
        EXPECT_TRUE(session.reads().empty()) << lang;
    }
}

// The dots that finish the route line show in the text area's own colour.
TEST(StoryIntroTest, RouteDotsStandOutsideTheAzureSpan) {
    for (const std::string lang : {"spanish", "english"}) {
        HeadlessSession session;
        TextBuffer textBuffer;
        spec_scre_story_intro_full(roomy_settings_in(lang), textBuffer);
        // The route word differs in form between the languages: Spanish ends the line on "ruta"
        // without a full stop, while English has "route.".
        const std::string routeWord = lang == "spanish" ? "ruta" : "route.";
        // The first entry that contains the route word is the one whose trailing dots come from
        // the dots_inline pause.
        const auto line = std::find_if(textBuffer.begin(), textBuffer.end(), [&](const auto& l) {
            return l.find(routeWord) != std::string::npos;
        });
        ASSERT_NE(line, textBuffer.end()) << lang;
        const cellterm::color_t white = cellterm::color_from_name("white");
        const std::vector<cellterm::markup::Glyph> glyphs =
            cellterm::markup::parse(*line, white, cellterm::color_from_name("black"));
        // Five glyphs are the minimum for the checks below: three dots, a space and one letter
        // before them.
        ASSERT_GE(glyphs.size(), 5u) << lang;
        const auto end = glyphs.end();
        // The last three glyphs must be dots in the default white; for the English line ending
        // "route.[/color] ..." these are the three final dots.
        for (auto dot = end - 3; dot != end; ++dot) {
            EXPECT_EQ(dot->code, U'.') << lang;
            EXPECT_EQ(dot->fg, white) << lang;
        }
        // The glyph fourth from the end is the blank that separates the closed span from the dots.
        EXPECT_EQ((end - 4)->code, U' ') << lang;
        // The glyph fifth from the end is the line's last character inside the span and must still
        // be azure, so the span closes right before the blank.
        EXPECT_EQ((end - 5)->fg, cellterm::color_from_name("azure")) << lang;
    }
}

// ---- the ending

enum class Ending { refused, killedAndDied, killedAndWalkedOn };

// The fixed words of the ending in one language, and the first and last words of each line
// of the game's own narration.
struct EndingWords {
    // The fixed strings are compared exactly, and the span strings must be found inside plain
    // lines; greeting and whoAreYou keep a "{}" for the title.
    std::string hallWords, greeting, resisting, livingUp, killMe, killMeAgain;
    std::string rings, redLight, question;
    std::string refusal, moon, thanksAtTheCore, thanksWhispered, whoAreYou, brokenMoon;
    std::string end, thankYou, typeClose;
    // The scene and the speech.
    Ends hall, lighthouse, sphere, longWay, yggdrasil, enough, voice, oldest, lonely, drone;
    // The endings: (a), (b) and (c) of each; of (b) of the third, its first word.
    Ends refusing, newDay, programming, rumble, worth, screech, price, cold;
};

// Any language other than "spanish" gets the English words; the tests pass only the two real
// languages.
EndingWords words_in(const std::string& lang) {
    if (lang == "spanish") {
        return {.hallWords = "Las palabras resuenan en tu mente como un trueno:",
                .greeting = "[color=red]Aquí estás, mi pequeño {}.[/color]",
                .resisting = "[color=red]Veo que te has estado resistiendo a tu propósito.[/color]",
                .livingUp = "[color=red]Veo que has estado haciendo honor a tu nombre.[/color]",
                .killMe = "[color=red]Vamos, mátame.[/color]",
                .killMeAgain = "[color=red]Mátame.[/color]",
                .rings = "[color=red]estructura de anillos[/color]",
                .redLight = "[color=red]luz roja[/color]",
                .question = "¿Matarás a la Diosa? (s/n)",
                .refusal =
                    "[color=red]¿Cómo? ¡No puedes negarte! ¡Vuelve aquí! ¡Es tu "
                    "destino![/color]",
                .moon = "[color=azure]Luna[/color]",
                .thanksAtTheCore = "[color=red]gracias[/color]",
                .thanksWhispered = "[color=red]gracias[/color]",
                .whoAreYou = "¿Quién eres? ¿Un Náufrago, un {}, o algo diferente?",
                .brokenMoon = "[color=azure]Luna rota[/color]",
                .end = "Fin.",
                .thankYou = "Gracias por jugar.",
                .typeClose = "Escribe \"cerrar\" para salir.",
                .hall = {"Entras", "años."},
                .lighthouse = {"En", "ruina."},
                .sphere = {"Entre", "ti."},
                .longWay = {"Has", "separados."},
                .yggdrasil = {"Te", "Yggdrasil."},
                .enough = {"Lo", "bastante."},
                .voice = {"Te", "Montaña?"},
                .oldest = {"No", "matar."},
                .lonely = {"Año", "razón."},
                .drone = {"Cuando", "destino."},
                .refusing = {"Bajas", "naturaleza."},
                .newDay = {"Sales", "día."},
                .programming = {"La", "siempre."},
                .rumble = {"Hundes", "retumba."},
                .worth = {"Sin", "pena."},
                .screech = {"Con", "gracias."},
                .price = {"Dejas", ""},
                .cold = {"Sales", "mirada."}};
    }
    // The English words have the same shape as the Spanish ones, so ending_sequence builds both
    // languages from one list.
    return {.hallWords = "The words sound like thunder in your mind:",
            .greeting = "[color=red]Here you are, my little {}.[/color]",
            .resisting = "[color=red]I see you have been resisting your purpose.[/color]",
            .livingUp = "[color=red]I see you have been living up to your name.[/color]",
            .killMe = "[color=red]Now, kill me.[/color]",
            .killMeAgain = "[color=red]Kill me.[/color]",
            .rings = "[color=red]ringed structure[/color]",
            .redLight = "[color=red]red light[/color]",
            .question = "Will you kill the Goddess? (y/n)",
            .refusal = "[color=red]What? You cannot refuse! Come back! This is your fate![/color]",
            .moon = "[color=azure]Moon[/color]",
            .thanksAtTheCore = "[color=red]thanks[/color]",
            .thanksWhispered = "[color=red]thank you[/color]",
            .whoAreYou = "Who are you? A Castaway, a {}, or something else?",
            .brokenMoon = "[color=azure]broken Moon[/color]",
            .end = "The End.",
            .thankYou = "Thank you for playing.",
            .typeClose = "Type \"close\" to exit.",
            .hall = {"You", "years."},
            .lighthouse = {"In", "ruin."},
            .sphere = {"Among", "you."},
            .longWay = {"You", "apart."},
            .yggdrasil = {"I", "Network."},
            .enough = {"What", "enough."},
            .voice = {"You", "Mountain?"},
            .oldest = {"Do", "kill."},
            .lonely = {"Year", "it."},
            .drone = {"When", "destiny."},
            .refusing = {"You", "nature."},
            .newDay = {"You", "day."},
            .programming = {"The", "you."},
            .rumble = {"You", "rumbles."},
            .worth = {"Without", "it."},
            .screech = {"With", "you."},
            .price = {"You", ""},
            .cold = {"You", "you."}};
}

// Only the first "{}" is replaced; a pattern without one makes find return npos, and replace then
// throws std::out_of_range.
std::string with_title(std::string pattern, const std::string& title) {
    pattern.replace(pattern.find("{}"), 2, title);
    return pattern;
}

// The scene and the speech up to the question's first showing, then the question `asked`
// times; the ending and the closing lines when one is given.
Expected ending_sequence(const std::string& lang, const std::string& title, bool resisting,
                         int asked, std::optional<Ending> ending) {
    // The sequence is built in the order the screen must play, so one Expected holds both the
    // entries and the waits.
    const EndingWords w = words_in(lang);
    Expected e;
    // The hall line comes first, with no pause before it, so the first entry of the buffer is
    // narration.
    e.step(Pause::none, 0, plain(w.hall));
    // Every later line of the scene and the speech comes after one vvv_slow pause, each of which
    // also adds a line of dots.
    e.step(Pause::vvv_slow, 1, plain(w.rings, w.lighthouse));
    e.step(Pause::vvv_slow, 1, plain(w.redLight, w.sphere));
    e.step(Pause::vvv_slow, 1, exact(w.hallWords));
    // The greeting carries the title earned from the kill count, filled in where the "{}" stands.
    e.step(Pause::vvv_slow, 1, exact(with_title(w.greeting, title)));
    e.step(Pause::vvv_slow, 1, red(w.longWay));
    // Whether the Goddess speaks of resisting or of living up to the name depends on the case's
    // resisting flag.
    e.step(Pause::vvv_slow, 1, exact(resisting ? w.resisting : w.livingUp));
    e.step(Pause::vvv_slow, 1, red(w.yggdrasil));
    e.step(Pause::vvv_slow, 1, red(w.enough));
    e.step(Pause::vvv_slow, 1, exact(w.killMe));
    e.step(Pause::vvv_slow, 1, plain(w.voice));
    e.step(Pause::vvv_slow, 1, red(w.oldest));
    e.step(Pause::vvv_slow, 1, red(w.lonely));
    e.step(Pause::vvv_slow, 1, red(w.drone));
    e.step(Pause::vvv_slow, 1, exact(w.killMeAgain));
    // One dots pause comes before the first question; each repeated asking adds only its own
    // redraw wait and no further dots.
    e.wait(Pause::dots);
    // The question is shown once per answer read, so nine answers put nine copies of the question
    // into the buffer.
    for (int i = 0; i < asked; ++i) e.shown(exact(w.question));
    // Without an ending the sequence stops after the questions, which is where a closed window
    // ends the game.
    if (!ending) return e;
    // Each ending opens with a dots pause and then two vvv_slow lines, with its required span
    // inside the plain ones.
    switch (*ending) {
        case Ending::refused:
            e.step(Pause::dots, 1, plain(w.refusing));
            e.step(Pause::vvv_slow, 1, exact(w.refusal));
            e.step(Pause::vvv_slow, 1, plain(w.moon, w.newDay));
            break;
        case Ending::killedAndDied:
            e.step(Pause::dots, 1, plain(w.programming));
            e.step(Pause::vvv_slow, 1, plain(w.thanksAtTheCore, w.rumble));
            e.step(Pause::vvv_slow, 1, plain(w.worth));
            break;
        case Ending::killedAndWalkedOn:
            e.step(Pause::dots, 1, plain(w.thanksWhispered, w.screech));
            // The third line of this ending must begin with the first word of price and end with
            // the who-are-you question, titled; the middle is not checked.
            e.step(Pause::vvv_slow, 1, plain_ending(with_title(w.whoAreYou, title), w.price.first));
            e.step(Pause::vvv_slow, 1, plain(w.brokenMoon, w.cold));
            break;
    }
    // All three endings close the same way, and the final prompt to close comes after a slow pause
    // instead of vvv_slow.
    e.step(Pause::vvv_slow, 1, exact(w.end));
    e.step(Pause::vvv_slow, 1, exact(w.thankYou));
    e.step(Pause::slow, 1, exact(w.typeClose));
    return e;
}

// Answers equal to this string are turned into Escape presses by script; every other answer is
// typed as a line.
constexpr std::string_view ESC = "<<ESC>>";

// The answers are queued on the session before the screen runs, in the order the screen will read
// them.
void script(HeadlessSession& session, const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        if (answer == ESC) {
            session.escape();
        } else {
            session.line(answer);
        }
    }
}

// The kill count picks the title and the speech, and the typed answer picks which of the three
// endings is played.
TEST(EndingTest, TitleQuestionAndEndingFollowTheKillingsAndTheAnswer) {
    // The title and the resisting flag are the values the case expects for its kill count; the
    // ending is the one its last answer selects.
    struct Case {
        std::string lang;
        int npcsKilled;
        std::vector<std::string> answers;
        std::string title;
        bool resisting;  // the third ending is open
        Ending ending;
    };
    // Across these cases 0 kills give Mediator, 1 Explorer, 2 and 3 Knight, 4 to 6 Murderer, and 7
    // or more Monster; the resisting speech appears only for 0 or 1 kills.
    const std::vector<Case> cases = {
        {"spanish", 0, {"s"}, "Conciliador", true, Ending::killedAndWalkedOn},
        {"english", 0, {"yes"}, "Mediator", true, Ending::killedAndWalkedOn},
        // Either language's answers count in both.
        {"spanish", 1, {"y"}, "Explorador", true, Ending::killedAndWalkedOn},
        {"english", 1, {"sí"}, "Explorer", true, Ending::killedAndWalkedOn},
        {"spanish", 2, {"si"}, "Caballero", false, Ending::killedAndDied},
        {"english", 3, {"s"}, "Knight", false, Ending::killedAndDied},
        {"spanish", 4, {"yes"}, "Asesino", false, Ending::killedAndDied},
        {"english", 6, {"y"}, "Murderer", false, Ending::killedAndDied},
        {"spanish", 7, {"s"}, "Monstruo", false, Ending::killedAndDied},
        {"english", 40, {"yes"}, "Monster", false, Ending::killedAndDied},
        // No is the first ending whatever the count.
        {"spanish", 0, {"n"}, "Conciliador", true, Ending::refused},
        {"english", 9, {"no"}, "Monster", false, Ending::refused},
        // Answers are compared as typed: case, blanks, an empty line and Escape ask again.
        {"spanish",
         5,
         {"Sí", "SI", "Yes", "N", " s", "s ", "", std::string(ESC), "no"},
         "Asesino",
         false,
         Ending::refused},
        {"english",
         1,
         {"maybe", std::string(ESC), "y"},
         "Explorer",
         true,
         Ending::killedAndWalkedOn},
    };
    // Each case gets its own session, game settings and buffer, so no queued input or kill count
    // carries over.
    for (const Case& c : cases) {
        const std::string trace = c.lang + ", " + std::to_string(c.npcsKilled) + " killed, " +
                                  std::to_string(c.answers.size()) + " answers";
        HeadlessSession session;
        script(session, c.answers);
        classes::generalSettings generalSettings(c.lang);
        // The kill count is set in the game statistics before the call, and that is where the
        // screen reads it.
        generalSettings.statistics.npcs_killed = c.npcsKilled;
        TextBuffer textBuffer;
        spec_scre_endgame_room_full(roomy_settings_in(c.lang), textBuffer, generalSettings);

        // Every answer is read after one showing of the question, and only the last one is
        // accepted, so the number of questions equals the number of answers.
        const int asked = static_cast<int>(c.answers.size());
        const Expected expected = ending_sequence(c.lang, c.title, c.resisting, asked, c.ending);
        expect_entries(textBuffer, expected.entries, trace);
        EXPECT_EQ(session.delays(), expected.delays) << trace;
        // Every queued answer is read and none is left over, so the screen stops reading as soon
        // as an answer is accepted.
        EXPECT_EQ(session.reads().size(), c.answers.size()) << trace;
        EXPECT_EQ(session.pending_input(), 0u) << trace;
        // The ending does not change the kill count it reads.
        EXPECT_EQ(generalSettings.statistics.npcs_killed, c.npcsKilled) << trace;
    }
}

// A closed window leaves no one to answer: the terminal closes and the game ends with
// status 0 at once, whether or not the question was asked again before.
TEST(EndingTest, ClosedWindowAtTheQuestionEndsTheGame) {
    // The window is closed either at the first question or after one Escape, so the question has
    // been shown once or twice by then.
    for (const bool escapedFirst : {false, true}) {
        for (const std::string lang : {"spanish", "english"}) {
            HeadlessSession session;
            if (escapedFirst) session.escape();
            session.close_window();
            // With the trap in place, the game's exit comes back as ExitCalled carrying the exit
            // status instead of ending the test process.
            testSupport::ExitTrap trap;
            classes::generalSettings generalSettings(lang);
            TextBuffer textBuffer;
            // The status starts at -1, so a call that returns without exiting fails the check
            // below.
            int status = -1;
            try {
                spec_scre_endgame_room_full(roomy_settings_in(lang), textBuffer, generalSettings);
            } catch (const testSupport::ExitCalled& exit) {
                status = exit.status;
            }
            const std::string trace = lang + (escapedFirst ? ", after Escape" : "");
            EXPECT_EQ(status, 0) << trace;
            EXPECT_FALSE(session.is_open()) << trace;
            const int asked = escapedFirst ? 2 : 1;
            // The expected sequence stops at the questions, with the zero-kill title that
            // untouched game settings are expected to give.
            const Expected expected = ending_sequence(
                lang, lang == "spanish" ? "Conciliador" : "Mediator", true, asked, std::nullopt);
            expect_entries(textBuffer, expected.entries, trace);
            // One read per showing of the question: the Escape read and the closed-window read
            // when Escape came first.
            EXPECT_EQ(session.reads().size(), static_cast<std::size_t>(asked)) << trace;
        }
    }
}

}  // namespace
}  // namespace localization

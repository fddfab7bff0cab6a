#include "dialogue.hpp"

#include <cstddef>
#include <string>

#include "cellterm/cellterm.hpp"
#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "userInterface/localization.hpp"

namespace dialogue {

namespace {

// The fixed pause between a character's line and the confirmation of its deed.
constexpr int CONFIRMATION_PAUSE_MS = 125;

// Says line `k` of the character. No character of the island has fewer lines than its
// way of talking needs; should one have (a damaged save), it says its nearest line
// rather than read past its list, and a character without lines keeps silent.
void say_line(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
              const classes::npc& npc, int k) {
    const auto& lines = npc.dialogueList;
    if (lines.empty()) return;
    const int last = static_cast<int>(lines.size()) - 1;
    const int index = k < 0 ? 0 : (k > last ? last : k);
    localization::dial_general(terminalSettings, textBuffer, npc,
                               lines[static_cast<std::size_t>(index)]);
}

// The counter moves on to the next line, and stops on the last one.
void advance(classes::npc& npc) {
    if (npc.dialogueCounter < static_cast<int>(npc.dialogueList.size()) - 1) ++npc.dialogueCounter;
}

// Where a character stands against its action step (talk_times_for_action): its lines to
// say in turn before it, at it, or past it. The one reckoning of the step, which the talk and
// trade_of both read.
enum class Step { before, at, past };
Step step_of(const classes::npc& npc) {
    if (npc.dialogueCounter >= npc.talk_times_for_action) return Step::past;
    return npc.dialogueCounter == npc.talk_times_for_action - 1 ? Step::at : Step::before;
}

// Before its action step a character says its lines in turn, one a talk. True when this
// talk was one of those.
bool said_in_turn(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                  classes::npc& npc) {
    if (step_of(npc) != Step::before) return false;
    say_line(terminalSettings, textBuffer, npc, npc.dialogueCounter);
    ++npc.dialogueCounter;
    return true;
}

// Its current line, moving on to the next for the talk after; the last one repeats.
void say_and_advance(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc) {
    say_line(terminalSettings, textBuffer, npc, npc.dialogueCounter);
    advance(npc);
}

// Once its action step is behind it, a character says its closing lines in turn, the last
// one repeating. True when this talk was one of those.
bool said_after_step(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc) {
    if (step_of(npc) != Step::past) return false;
    say_and_advance(terminalSettings, textBuffer, npc);
    return true;
}

void pause() {
    cellterm::delay(CONFIRMATION_PAUSE_MS);
}

// The character's gift, taken out of its hands and laid on the zone's floor; null when
// it no longer holds it.
classes::ItemPtr hand_over_gift(classes::npc& npc, classes::zone& currentZone) {
    const entityChecks::TargetSearchResult found = entityChecks::search_hands(npc.gift_item, npc);
    classes::ItemPtr gift = found.hasFoundTarget ? found.item() : nullptr;
    if (!gift) return nullptr;
    currentZone.hasItems->push_back(gift);
    classes::remove_entry(npc.holding, gift, found.targetIndex);
    return gift;
}

}  // namespace

std::size_t lines_needed(int dialogueType, int talk_times_for_action) {
    const auto t = static_cast<std::size_t>(talk_times_for_action);
    switch (dialogueType) {
        case 0:
            return 1;
        case 2:
        case 3:
            return t + 1;
        default:
            return t + 2;
    }
}

Trade trade_of(const classes::npc& npc) {
    if (npc.dialogueType != 1) return Trade::none;
    switch (step_of(npc)) {
        case Step::before:
            return Trade::ahead;
        case Step::at:
            return Trade::now;
        case Step::past:
            break;
    }
    return Trade::none;
}

void dialogue_type_0(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc) {
    say_and_advance(terminalSettings, textBuffer, npc);
}

void dialogue_type_1(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::zone& currentZone) {
    if (trade_of(npc) != Trade::now) {
        if (!said_in_turn(terminalSettings, textBuffer, npc))
            said_after_step(terminalSettings, textBuffer, npc);
        return;
    }
    const int T = npc.talk_times_for_action;

    // The request: only what the player holds in its hands counts.
    const classes::CreaturePtr player = entityChecks::get_player_noindex(currentZone);
    const entityChecks::TargetSearchResult wanted =
        player ? entityChecks::search_hands(npc.wanted_item, *player)
               : entityChecks::TargetSearchResult{};
    const classes::ItemPtr wantedThing = wanted.hasFoundTarget ? wanted.item() : nullptr;
    if (!wantedThing) {
        say_line(terminalSettings, textBuffer, npc, T - 1);
        return;
    }

    // The exchange. The character keeps what it asked for; its gift goes to the floor.
    npc.holding.push_back(wantedThing);
    classes::remove_entry(player->holding, wantedThing, wanted.targetIndex);
    const classes::ItemPtr gift = hand_over_gift(npc, currentZone);
    npc.updateFreeHands();
    player->updateFreeHands();
    if (gift) {
        say_line(terminalSettings, textBuffer, npc, T);
        pause();
        localization::dial_confirm_give_and_take(terminalSettings, textBuffer, npc, *wantedThing,
                                                 *gift);
    } else {
        // The player took the gift from it before: it only takes.
        say_line(terminalSettings, textBuffer, npc, 0);
        pause();
        localization::dial_confirm_take(terminalSettings, textBuffer, npc, *wantedThing);
    }
    npc.dialogueCounter = T + 1;
}

void dialogue_type_2(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::zone& currentZone) {
    if (said_in_turn(terminalSettings, textBuffer, npc) ||
        said_after_step(terminalSettings, textBuffer, npc))
        return;
    const int T = npc.talk_times_for_action;
    const int c = npc.dialogueCounter;

    // The gift step comes once, whether or not the gift is still there to give.
    const classes::ItemPtr gift = hand_over_gift(npc, currentZone);
    if (gift) {
        npc.updateFreeHands();
        say_line(terminalSettings, textBuffer, npc, T - 1);
        pause();
        localization::dial_confirm_give(terminalSettings, textBuffer, npc, *gift);
    } else {
        say_line(terminalSettings, textBuffer, npc, 0);
    }
    npc.dialogueCounter = c + 1;
}

void dialogue_type_3(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::zone& currentZone) {
    if (said_in_turn(terminalSettings, textBuffer, npc)) return;
    const int T = npc.talk_times_for_action;
    // Serving for good: the counter stays where it is.
    const classes::CreaturePtr player = entityChecks::get_player_noindex(currentZone);
    // Health above its maximum is no hurt to heal: healing would lower it.
    if (!player || player->health >= player->maxHealth) {
        say_line(terminalSettings, textBuffer, npc, T - 1);
        return;
    }
    player->heal_to_maxHealth();
    say_line(terminalSettings, textBuffer, npc, T);
}

void dialogue_type_4(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                     classes::npc& npc, classes::generalSettings& generalSettings,
                     classes::terrainMap& currentMap) {
    if (said_in_turn(terminalSettings, textBuffer, npc) ||
        said_after_step(terminalSettings, textBuffer, npc))
        return;
    const int T = npc.talk_times_for_action;

    // The marking step comes once. A place off the island, or none at all, counts as
    // already known: there is nothing to mark.
    classes::iconCell* cell = nullptr;
    if (npc.zone_to_discover) {
        const auto [x, y] = *npc.zone_to_discover;
        if (x >= 0 && x < static_cast<int>(currentMap.icon_map.size())) {
            auto& column = currentMap.icon_map[static_cast<std::size_t>(x)];
            if (y >= 0 && y < static_cast<int>(column.size()))
                cell = &column[static_cast<std::size_t>(y)];
        }
    }
    if (cell != nullptr && cell->level == 0) {
        // Marked as seen from afar, not visited; the redraw puts it on the panel before
        // the line brings it on screen.
        cell->level = 1;
        mapManager::display_full_icon_map(generalSettings, terminalSettings, currentMap);
        say_line(terminalSettings, textBuffer, npc, T);
        localization::dial_confirm_mark_map(terminalSettings, textBuffer, npc);
    } else {
        say_line(terminalSettings, textBuffer, npc, T - 1);
    }
    npc.dialogueCounter = T + 1;
}

}  // namespace dialogue

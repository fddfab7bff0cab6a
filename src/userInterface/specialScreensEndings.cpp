#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cellterm/cellterm.hpp"
#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "platform.hpp"
#include "saveSystem.hpp"
#include "userInterface/localization.hpp"
#include "userInterface/specialScreens.hpp"
#include "userInterface/statUI.hpp"

namespace specialScreens {

namespace {

// Answers are taken exactly as typed: no change of case, no blanks removed.
constexpr std::array<std::string_view, 5> YES_ANSWERS{"s", "sí", "si", "y", "yes"};
constexpr std::array<std::string_view, 2> NO_ANSWERS{"n", "no"};
constexpr std::array<std::string_view, 5> CLOSING_WORDS{"cerrar", "salir", "close", "exit", "quit"};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& words, std::string_view typed) {
    return std::find(words.begin(), words.end(), typed) != words.end();
}

// One read of the going-on question: true to go on, false to stop, nothing to ask again.
// A window that is gone cannot answer any more, so it counts as stopping; Escape is just
// an answer that is not on the lists.
std::optional<bool> read_going_on_answer(const TerminalSettings& terminalSettings,
                                         TextBuffer& textBuffer) {
    const terminalManager::PlayerInput input =
        terminalManager::read_player_input(terminalSettings, textBuffer);
    if (input.cancelled) {
        if (input.closed) return false;
        return std::nullopt;
    }
    if (is_one_of(YES_ANSWERS, input.text)) return true;
    if (is_one_of(NO_ANSWERS, input.text)) return false;
    return std::nullopt;
}

}  // namespace

bool ask_if_continue(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    while (true) {
        localization::spec_scre_ask_if_continue_1(terminalSettings, textBuffer);
        if (const auto answer = read_going_on_answer(terminalSettings, textBuffer)) return *answer;
    }
}

bool ask_if_continue_no_question(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    while (true) {
        if (const auto answer = read_going_on_answer(terminalSettings, textBuffer)) return *answer;
    }
}

void wait_for_close(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    while (true) {
        const terminalManager::PlayerInput input =
            terminalManager::read_player_input(terminalSettings, textBuffer);
        // A closed window ends the game as a closing word does; Escape is read past.
        const bool windowGone = input.cancelled && input.closed;
        if (windowGone || (!input.cancelled && is_one_of(CLOSING_WORDS, input.text))) {
            cellterm::close();
            platform::exit_process(0);
        }
    }
}

void player_dead(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                 classes::terrainMap& currentMap, classes::zone& currentZone,
                 classes::generalSettings& generalSettings) {
    localization::spec_scre_player_dead_1(terminalSettings, textBuffer);
    terminalManager::display_loading_dots(terminalSettings, textBuffer);
    localization::spec_scre_player_dead_2(terminalSettings, textBuffer);
    terminalManager::display_loading_dots_slow(terminalSettings, textBuffer);
    localization::spec_scre_player_dead_3(terminalSettings, textBuffer);
    terminalManager::display_loading_dots(terminalSettings, textBuffer);

    // close_game comes back only when its save failed with the window still open: the player
    // has been told, and is asked again rather than lose the game.
    while (!ask_if_continue(terminalSettings, textBuffer)) {
        saveSystem::close_game(currentMap, generalSettings, terminalSettings, textBuffer);
    }

    const std::string zoneDescription = currentZone.description;
    const std::string zoneContentsStr =
        entityChecks::list_entities_in_zone(terminalSettings, currentZone);
    terminalManager::display_loading_dots(terminalSettings, textBuffer);
    generalSettings.should_display_dict = classes::DisplayFlags{};
    if (zoneContentsStr.empty()) {
        localization::spec_scre_player_dead_4(terminalSettings, textBuffer, zoneDescription);
    } else {
        localization::spec_scre_player_dead_5(terminalSettings, textBuffer, zoneDescription,
                                              zoneContentsStr);
    }
}

void enter_goddess_room(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                        classes::generalSettings& generalSettings, classes::terrainMap& currentMap,
                        classes::zone& currentZone) {
    mapManager::display_full_icon_map(generalSettings, terminalSettings, currentMap);
    statUI::display_full_stat_UI(terminalSettings, generalSettings, currentZone);
    localization::spec_scre_endgame_room_full(terminalSettings, textBuffer, generalSettings);
    wait_for_close(terminalSettings, textBuffer);
}

}  // namespace specialScreens

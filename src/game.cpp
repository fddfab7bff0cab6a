#include "game.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "entityChecks.hpp"
#include "mapUtilities/mapManager.hpp"
#include "turnSystem.hpp"
#include "userInterface/inputParser.hpp"
#include "userInterface/specialScreens.hpp"
#include "userInterface/statUI.hpp"

namespace game {
namespace {

void draw_panels(GameState& state) {
    mapManager::display_full_icon_map(state.generalSettings, state.terminalSettings,
                                      state.currentMap);
    statUI::display_full_stat_UI(state.terminalSettings, state.generalSettings, state.currentZone);
}

// A run played from a script sets MAREVANTA_SEED to meet the same chance every time;
// any other run draws from the machine's own randomness.
void seed_from_environment(classes::generalSettings& generalSettings) {
    const char* seed = std::getenv("MAREVANTA_SEED");
    if (seed == nullptr || *seed == '\0') return;
    char* end = nullptr;
    const std::uint64_t value = std::strtoull(seed, &end, 10);
    if (*end != '\0') return;  // not a number: play with true chance
    generalSettings.randomSource = platform::make_seeded_random_source(value);
}

}  // namespace

void game() {
    const std::unique_ptr<GameState> state = specialScreens::initialize_game();
    seed_from_environment(state->generalSettings);
    run_rounds(*state);
}

void run_rounds(GameState& state) {
    classes::generalSettings& generalSettings = state.generalSettings;
    const bool isMainLoopActive = true;  // nothing ends the loop: the process ends inside it
    while (isMainLoopActive) {
        generalSettings.turnList = turnSystem::make_turn_list(generalSettings, state.currentZone);
        generalSettings.should_restart_turn_list = false;
        // By position in the live list: an entry taken out during the round is not visited.
        for (std::size_t position = 0; position < generalSettings.turnList.size(); ++position) {
            generalSettings.current_turn_index = static_cast<int>(position);
            const classes::CreaturePtr entry = generalSettings.turnList[position];
            if (entityChecks::is_player(*entry)) {
                while (!generalSettings.hasInputAction) {
                    draw_panels(state);
                    inputParser::listen_to_player(state.terminalSettings, state.textBuffer,
                                                  state.currentZone, state.currentMap,
                                                  generalSettings);
                }
                generalSettings.hasInputAction = false;
            } else if (!generalSettings.should_restart_turn_list) {
                turnSystem::other_creature_turn(state.terminalSettings, state.textBuffer,
                                                generalSettings, entry, state.currentZone,
                                                state.currentMap);
            }
            draw_panels(state);
        }
    }
}

}  // namespace game

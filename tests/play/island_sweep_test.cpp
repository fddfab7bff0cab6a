// Walking the whole island: from every zone, in every direction, with every combination
// of the six abilities that open ground, through the real command interpreter. Who may
// enter what is decided by the target's terrain alone, the edge is never crossed, and the
// player is always exactly where its coordinates say.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cellterm/headless.hpp"
#include "entityChecks.hpp"
#include "support/gameTestSupport.hpp"
#include "userInterface/inputParser.hpp"
#include "userInterface/localization.hpp"

namespace {

namespace loc = localization;
using cellterm::testing::HeadlessSession;
using testSupport::ExitCalled;

using Complaint = void (*)(const loc::TS&, loc::TB&);

// The ground that needs an ability, in the order the rules test it, and the ground that
// stays closed whatever the player can do.
struct Ground {
    std::string_view terrain;
    std::optional<std::string_view> ability;  // none: never entered
    Complaint complaint;
};
constexpr std::array<Ground, 8> grounds{{
    {"ocean", "walk_on_water", loc::ip_go_error_terrain_1},
    {"mountain", "walk_on_mountain", loc::ip_go_error_terrain_2},
    {"pebbles", "walk_on_pebbles", loc::ip_go_error_terrain_3},
    {"desert", "walk_on_desert", loc::ip_go_error_terrain_4},
    {"poison", "walk_on_poison", loc::ip_go_error_terrain_5},
    {"templeWall", std::nullopt, loc::ip_go_error_terrain_6},
    {"templeInside", "enter_temple", loc::ip_go_error_terrain_7},
    {"bigRock", std::nullopt, loc::ip_go_error_terrain_8},
}};
constexpr std::array<std::string_view, 6> groundAbilities{"walk_on_water",  "walk_on_pebbles",
                                                          "walk_on_desert", "walk_on_mountain",
                                                          "walk_on_poison", "enter_temple"};

struct Direction {
    const char* word;
    int dx, dy;
};
// Both languages' words, short and long, take their turns.
constexpr std::array<Direction, 4> directions{
    {{"norte", 0, -1}, {"south", 0, 1}, {"e", 1, 0}, {"w", -1, 0}}};

TEST(IslandSweepSlow, EveryZoneAndDirectionUnderEveryCombinationOfGroundAbilities) {
    testSupport::TempGameDir dir;
    testSupport::ExitTrap trap;
    auto session = std::make_unique<HeadlessSession>();
    testSupport::World world("english");
    // A small text area on a small window: every message is still wrapped and drawn.
    auto& ts = world.terminalSettings;
    testSupport::small_text_window(ts);
    const auto fresh_window = [&] {
        session.reset();  // the ending closed the last one
        session = std::make_unique<HeadlessSession>();
        cellterm::set("window: size=" + ts.windowWidth + "x" + ts.windowHeight);
    };
    fresh_window();
    auto& gs = world.generalSettings;
    // Every move saves first. A save file name the game refuses makes each save fail at
    // once, before the island is written out (the player is told and the move goes on),
    // which keeps the sweep quick.
    gs.savefile_name = "no/save";
    const auto [width, height] = gs.map_dimensions;

    int moves = 0, refusals = 0, edges = 0, endings = 0;
    for (int mask = 0; mask < 1 << groundAbilities.size(); ++mask) {
        for (std::size_t bit = 0; bit < groundAbilities.size(); ++bit)
            *world.player->unlocked_abilities.find(groundAbilities[bit]) = (mask >> bit & 1) != 0;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                for (const Direction& d : directions) {
                    world.place_player_at(x, y);
                    world.player->heal_to_maxHealth();
                    world.textBuffer.clear();
                    gs.hasInputAction = false;
                    const int tx = x + d.dx, ty = y + d.dy;
                    const bool offMap = tx < 0 || ty < 0 || tx >= width || ty >= height;

                    // What the rules allow: the target's ground and the one ability it needs.
                    loc::TB expected;
                    bool enters = false;
                    if (offMap) {
                        loc::ip_go_error_1(ts, expected);
                    } else {
                        enters = true;
                        for (const Ground& g : grounds) {
                            if (world.zone_at(tx, ty).terrain != g.terrain) continue;
                            if (g.ability && *world.player->unlocked_abilities.find(*g.ability))
                                break;
                            g.complaint(ts, expected);
                            enters = false;
                        }
                    }
                    const bool ending = enters && world.zone_at(tx, ty).has_special_screen;

                    world.textBuffer.clear();
                    const std::vector<std::string> line{"go", d.word};
                    if (ending) {
                        // The Goddess's room plays the ending; only a closing word ends it.
                        session->line("n").line("close");
                        EXPECT_THROW(
                            inputParser::understand_input(line, ts, world.textBuffer,
                                                          world.currentZone, world.currentMap, gs),
                            ExitCalled);
                        fresh_window();
                        ++endings;
                    } else {
                        inputParser::understand_input(line, ts, world.textBuffer, world.currentZone,
                                                      world.currentMap, gs);
                    }

                    const classes::Coordinates at = gs.player_coordinates;
                    const classes::Coordinates from{x, y}, to{tx, ty};
                    if (enters) {
                        ++moves;
                        if (at != to || !(ending || gs.hasInputAction))
                            ADD_FAILURE() << "(" << x << "," << y << ") " << d.word << " mask "
                                          << mask << ": the move did not happen";
                    } else {
                        (offMap ? edges : refusals) += 1;
                        if (at != from || gs.hasInputAction || world.textBuffer != expected)
                            ADD_FAILURE() << "(" << x << "," << y << ") " << d.word << " mask "
                                          << mask << ": the move was not refused as it should";
                    }
                    // Nothing leaves the grid, and the player stands once, where it is said to.
                    ASSERT_TRUE(at.first >= 0 && at.first < width && at.second >= 0 &&
                                at.second < height);
                    int found = 0;
                    for (int zx = 0; zx < width; ++zx)
                        for (int zy = 0; zy < height; ++zy)
                            for (const auto& being : *world.zone_at(zx, zy).hasCreatures)
                                if (being == world.player) {
                                    ++found;
                                    ASSERT_EQ((classes::Coordinates{zx, zy}), at);
                                }
                    ASSERT_EQ(found, 1);
                    ASSERT_EQ(world.currentZone.hasCreatures,
                              world.zone_at(at.first, at.second).hasCreatures);
                }
            }
        }
    }
    // The sweep met every outcome: walks, refusals by ground, the edge and the ending.
    EXPECT_GT(moves, 0);
    EXPECT_GT(refusals, 0);
    EXPECT_GT(edges, 0);
    EXPECT_GT(endings, 0);
}

}  // namespace

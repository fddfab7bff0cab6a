/*
 * Checks mapManager's tileset loading, current-zone tracking and map panel, mostly on a headless
 * cellterm session whose recorded set calls, refresh count and layered scene cells are compared
 * with what the game should draw. load_tileset sends one tileset configuration per call and
 * returns a fresh name-to-code table. update_currentZone copies a zone's fields while sharing its
 * item and creature lists. get_currentZone returns the island's own pointer under the player, or
 * null off the island. display_full_icon_map raises icon levels and discovery statistics around
 * the player, then draws icons, frame and player tile as the display flags allow, without
 * refreshing. The last test repeats the first panel in an offscreen SDL window and samples its
 * pixels.
 */
#include "mapUtilities/mapManager.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "mapUtilities/mapGenerator.hpp"
#include "support/gameTestSupport.hpp"

namespace mapManager {
namespace {

namespace fs = std::filesystem;
using cellterm::color_from_name;
using cellterm::color_t;
using cellterm::testing::HeadlessSession;
using classes::Coordinates;
using classes::iconCell;
using testSupport::font_path;
using testSupport::save_png;

// Tile codes that the tile-table checks below confirm for "player" and "empty".
constexpr int PLAYER = 0x110F;
constexpr int EMPTY = 0x1147;
// The panel's background; hidden cells are drawn in it so that they vanish.
const color_t MAP_BK = color_from_name("#181818");
const color_t BLACK = color_from_name("black");
const color_t WHITE = color_from_name("white");

// Runs the test from another folder and goes back afterwards; the game finds its data
// relative to the working folder.
class WorkingFolder {
  public:
    // The previous folder is saved before switching, and the destructor puts it back even when a
    // failed ASSERT leaves the test early.
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous_); }
    // Copies are deleted so that the folder is restored exactly once.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    fs::path previous_;
};

// ---------------------------------------------------------------- tile table

TEST(TileTable, NamesTheSheetsPlacesFromTheFirstCodePoint) {
    HeadlessSession session;
    ::testing::internal::CaptureStderr();
    // stderr is captured and dropped because the test folder may not contain the sheet, and the
    // report would only add noise.
    TilesetDict first = load_tileset();
    const TilesetDict second = load_tileset();
    ::testing::internal::GetCapturedStderr();

    // 0x1100 through 0x1147 spans 72 codes; 69 carry names and the three codes 0x1142 to 0x1144
    // stay unnamed.
    EXPECT_EQ(first.size(), 69u);
    EXPECT_EQ(first.at("grass1"), 0x1100);
    EXPECT_EQ(first.at("player"), 0x110F);
    EXPECT_EQ(first.at("goddess2"), 0x1127);
    EXPECT_EQ(first.at("frameTopLeft"), 0x1128);
    EXPECT_EQ(first.at("frameBotRight"), 0x113A);
    EXPECT_EQ(first.at("singleOceanFromWest"), 0x1141);
    EXPECT_EQ(first.at("singleOceanFromSouth2"), 0x1145);
    EXPECT_EQ(first.at("empty"), 0x1147);
    std::set<int> codes;
    for (const auto& [name, code] : first) {
        EXPECT_GE(code, 0x1100) << name;
        EXPECT_LE(code, 0x1147) << name;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 69u);  // one place per name
    for (int unnamed : {0x1142, 0x1143, 0x1144}) EXPECT_FALSE(codes.contains(unnamed));

    // Each call gives a table of its own.
    EXPECT_EQ(first, second);
    // Editing one returned table must not reach the other, so each call builds a new map.
    first["player"] = 0;
    first.erase("empty");
    EXPECT_EQ(second.at("player"), 0x110F);
    EXPECT_EQ(second.at("empty"), 0x1147);

    // Each of the two calls sends the same configuration string once.
    const std::vector<std::string> sent(2, TILESET_CONFIGURATION);
    EXPECT_EQ(session.set_calls(), sent);
    EXPECT_EQ(std::string(TILESET_CONFIGURATION),
              "0x1100: ./gameData/graphics/tileset.png, size=16x16, spacing=2x1");
}

TEST(TileTable, RegistersTheSheetAsTwoCellTiles) {
    HeadlessSession session;
    // From the project folder the relative path in the configuration resolves, so loading reports
    // nothing.
    const WorkingFolder inProject(MAREVANTA_SOURCE_DIR);
    ::testing::internal::CaptureStderr();
    const TilesetDict tiles = load_tileset();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tiles.size(), 69u);
    const cellterm::TileRange* range = cellterm::find_tile(session.terminal().tiles(), PLAYER);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->first, 0x1100u);
    // 72 codes from 0x1100, each tile two cells wide and one tall, which is why icons sit on even
    // terminal columns.
    EXPECT_EQ(range->count, 72);
    EXPECT_EQ(range->span_x, 2);
    EXPECT_EQ(range->span_y, 1);
}

TEST(TileTable, AMissingSheetIsReportedAndTheTableStillReturned) {
    HeadlessSession session;
    // The process id in the name keeps concurrent runs from sharing the folder.
    const fs::path empty = fs::temp_directory_path() / ("no_tileset_" + std::to_string(getpid()));
    fs::create_directories(empty);
    TilesetDict tiles;
    std::string said;
    {
        // The scope ends before remove_all, so the working folder is restored before the empty
        // folder is deleted.
        const WorkingFolder elsewhere(empty);
        ::testing::internal::CaptureStderr();
        tiles = load_tileset();
        said = ::testing::internal::GetCapturedStderr();
    }
    fs::remove_all(empty);
    EXPECT_NE(said.find("./gameData/graphics/tileset.png"), std::string::npos) << said;
    EXPECT_EQ(tiles.size(), 69u);
    EXPECT_EQ(tiles.at("player"), PLAYER);
    // The names come back even though the sheet failed, but no tile range was registered for them.
    EXPECT_EQ(cellterm::find_tile(session.terminal().tiles(), PLAYER), nullptr);
}

// ---------------------------------------------------------------- current zone

std::shared_ptr<classes::zone> zone_with_everything(const std::string& tag, int mod) {
    // Every field depends on the tag or mod, so a copy from the wrong zone shows; an even mod also
    // turns on the special screen.
    auto z = std::make_shared<classes::zone>();
    z->name = "name " + tag;
    z->description = "description " + tag;
    z->localizer = "in " + tag;
    z->terrain = "terrain " + tag;
    z->powerMod = mod;
    z->defenseMod = mod + 1;
    z->skillMod = mod + 2;
    z->perceptionMod = mod + 3;
    z->hasItems->push_back(std::make_shared<classes::item>(1, true, 1));
    z->hasCreatures->push_back(std::make_shared<classes::creature>(5, 1, 1, 1, 1, 2, "neutral"));
    // zone_with_everything("a", 2) gets a screen, while ("b", 7) gets none.
    z->has_special_screen = mod % 2 == 0;
    if (z->has_special_screen) {
        z->associated_special_screen = classes::SpecialScreen::enter_goddess_room;
    }
    return z;
}

void expect_mirrors(const classes::zone& current, const classes::zone& island) {
    EXPECT_EQ(current.name, island.name);
    EXPECT_EQ(current.description, island.description);
    EXPECT_EQ(current.localizer, island.localizer);
    EXPECT_EQ(current.terrain, island.terrain);
    EXPECT_EQ(current.powerMod, island.powerMod);
    EXPECT_EQ(current.defenseMod, island.defenseMod);
    EXPECT_EQ(current.skillMod, island.skillMod);
    EXPECT_EQ(current.perceptionMod, island.perceptionMod);
    EXPECT_EQ(current.hasItems, island.hasItems);  // the very same lists
    EXPECT_EQ(current.hasCreatures, island.hasCreatures);
    EXPECT_EQ(current.has_special_screen, island.has_special_screen);
    EXPECT_EQ(current.associated_special_screen, island.associated_special_screen);
}

TEST(CurrentZone, SharesTheIslandZonesListsAndFollowsTheNextZoneWhole) {
    const auto first = zone_with_everything("a", 2);
    const auto second = zone_with_everything("b", 7);
    classes::zone currentZone;

    update_currentZone(currentZone, *first);
    expect_mirrors(currentZone, *first);
    // Pushing through currentZone grows first's list from one item to two, because both hold the
    // same list object.
    currentZone.hasItems->push_back(std::make_shared<classes::item>(2, true, 1));
    EXPECT_EQ(first->hasItems->size(), 2u);
    currentZone.hasCreatures->clear();
    EXPECT_TRUE(first->hasCreatures->empty());

    update_currentZone(currentZone, *second);
    expect_mirrors(currentZone, *second);
    // The second zone has no special screen, so updating must reset the optional value left over
    // from the first.
    EXPECT_FALSE(currentZone.associated_special_screen.has_value());  // rebinding clears it
    currentZone.hasItems->clear();
    // Updating repoints currentZone's lists rather than clearing or overwriting the first zone's.
    EXPECT_EQ(first->hasItems->size(), 2u);  // the first zone keeps its own lists
    EXPECT_TRUE(second->hasItems->empty());
    EXPECT_EQ(first->name, "name a");
}

TEST(CurrentZone, IsTheIslandsOwnZoneUnderThePlayer) {
    terminalManager::TerminalSettings ts = terminalManager::default_terminal_settings();
    classes::generalSettings gs("spanish");
    classes::terrainMap map = mapGenerator::gen_complete_maps(ts, gs);

    // The result is the grid's own shared pointer, so writes through it change the island.
    EXPECT_EQ(get_currentZone(gs, map), map.zone_map[1][2]);
    gs.player_coordinates = {2, 1};
    const auto zone = get_currentZone(gs, map);
    ASSERT_EQ(zone, map.zone_map[2][1]);
    zone->name = "renamed";
    EXPECT_EQ(map.zone_map[2][1]->name, "renamed");

    // Each point is just outside the grid on one axis: x of -1 or 13, or y of 10.
    for (Coordinates outside : {Coordinates{-1, 0}, Coordinates{13, 0}, Coordinates{0, 10}}) {
        gs.player_coordinates = outside;
        EXPECT_EQ(get_currentZone(gs, map), nullptr);
    }
}

// ---------------------------------------------------------------- map panel

// A new game's island and settings, drawn on a headless terminal with the tiles registered.
struct NewGame {
    HeadlessSession session;
    terminalManager::TerminalSettings ts = terminalManager::default_terminal_settings();
    classes::generalSettings gs{"spanish"};
    classes::terrainMap map;

    NewGame() {
        // The tiles are registered by hand with load_tileset's layout, because from this folder
        // the sheet would not load (see the missing-sheet test).
        session.register_tiles(0x1100, 72, 2, 1);
        ::testing::internal::CaptureStderr();
        gs.tilesetDict = load_tileset();
        ::testing::internal::GetCapturedStderr();
        map = mapGenerator::gen_complete_maps(ts, gs);
        // With composition on, the player's tile stacks on the icon as a second layer instead of
        // replacing it.
        cellterm::composition(cellterm::TK_ON);  // as the opened window has it
    }
    // Draws the panel and shows it, as the text area's redraw does after it in the game.
    void draw() {
        // The refresh count is read first so that the draw can be shown to make no refresh of its
        // own.
        const int refreshes = session.refreshes();
        display_full_icon_map(gs, ts, map);
        EXPECT_EQ(session.refreshes(), refreshes);  // the panel never shows itself
        cellterm::refresh();
    }
    // A cell of the headless session's scene, holding its stacked layers and background.
    const cellterm::Cell& cell(int x, int y) const { return session.scene().at(x, y); }
    // The terminal cell where icon (i, j) is drawn.
    static std::pair<int, int> at(int i, int j) { return {(2 + i) * 2, 3 + j}; }
    int code(const std::string& tile) const { return gs.tilesetDict.at(tile); }
    int level(int i, int j) const { return map.icon_map[i][j].level; }
};

// Every icon cell shows as its level says: blank, light grey or its own colour, all on the
// panel's background; the player's tile, when drawn, lies over the icon of its cell.
void expect_icons_drawn(const NewGame& g, bool withPlayer = true) {
    // Level 2 keeps the icon's own colour, level 1 draws the same tile in light grey, and level 0
    // draws the empty tile in the background colour.
    const auto [px, py] = g.gs.player_coordinates;
    for (int i = 0; i < 13; ++i) {
        for (int j = 0; j < 10; ++j) {
            const iconCell& icon = g.map.icon_map[i][j];
            const auto [x, y] = NewGame::at(i, j);
            const cellterm::Cell& cell = g.cell(x, y);
            cellterm::Layer expected{static_cast<char32_t>(g.code(icon.tile)),
                                     color_from_name(icon.color)};
            if (icon.level == 1) expected.fg = color_from_name("light grey");
            if (icon.level == 0) expected = {static_cast<char32_t>(EMPTY), MAP_BK};
            std::vector<cellterm::Layer> layers{expected};
            if (withPlayer && i == px && j == py)
                layers.push_back({static_cast<char32_t>(PLAYER), color_from_name("dark red")});
            EXPECT_EQ(cell.layers, layers) << "icon (" << i << ", " << j << ")";
            EXPECT_EQ(cell.bg, MAP_BK) << "icon (" << i << ", " << j << ")";
            // Tiles are two cells wide, so the right half must carry the panel background too.
            EXPECT_EQ(g.cell(x + 1, y).bg, MAP_BK) << "right half of (" << i << ", " << j << ")";
        }
    }
}

void expect_frame_drawn(const NewGame& g) {
    testSupport::expect_panel_frame(g.session, g.gs.tilesetDict, 2, 13);
}

TEST(MapPanel, FirstDrawOfANewGame) {
    NewGame g;
    g.draw();

    // The player on (1, 2) uncovers the nine cells around it; the sea shows in full at
    // once, the land in grey until visited.
    const std::set<std::pair<int, int>> sea{{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 3}};
    const std::set<std::pair<int, int>> land{{2, 1}, {2, 2}, {2, 3}};
    for (int i = 0; i < 13; ++i) {
        for (int j = 0; j < 10; ++j) {
            int expected = 0;
            // (11, 2) is already at level 2 before any draw, and the start becomes level 2 once
            // visited.
            if (sea.contains({i, j}) || (i == 1 && j == 2) || (i == 11 && j == 2)) expected = 2;
            if (land.contains({i, j})) expected = 1;
            EXPECT_EQ(g.level(i, j), expected) << "(" << i << ", " << j << ")";
        }
    }
    // All nine cells of the 3×3 block went up from level 0; only the start counts as visited.
    EXPECT_EQ(g.gs.statistics.zones_discovered, 9);
    EXPECT_EQ(g.gs.statistics.zones_visited, 1);

    expect_icons_drawn(g);
    expect_frame_drawn(g);
    // Spot checks of what that means on the screen.
    EXPECT_EQ(g.session.top_code(6, 5), static_cast<char32_t>(PLAYER));
    EXPECT_EQ(g.cell(6, 5).layers.front().code, static_cast<char32_t>(g.code("desert")));
    EXPECT_EQ(g.cell(6, 5).layers.front().fg, color_from_name("lighter yellow"));
    // (8, 4) is icon (2, 1), seen but unvisited and so grey.
    EXPECT_EQ(g.session.top_code(8, 4), static_cast<char32_t>(g.code("lighthouse")));
    EXPECT_EQ(g.session.fg(8, 4), color_from_name("light grey"));
    EXPECT_EQ(g.session.top_code(4, 4), static_cast<char32_t>(g.code("waterFixTopLeft")));
    EXPECT_EQ(g.session.fg(4, 4), color_from_name("light blue"));
    // (26, 5) is icon (11, 2): (2 + 11) × 2 = 26.
    EXPECT_EQ(g.session.top_code(26, 5), static_cast<char32_t>(g.code("goddess2")));
    EXPECT_EQ(g.session.fg(26, 5), color_from_name("dark red"));
    // (10, 5) is icon (3, 2), outside the block around the player.
    EXPECT_EQ(g.session.top_code(10, 5), static_cast<char32_t>(EMPTY));  // (3, 2) still hidden
    EXPECT_EQ(g.session.fg(10, 5), MAP_BK);
    EXPECT_EQ(g.session.bg(10, 5), MAP_BK);

    // The player's tile was drawn last: the window's own colours are back.
    EXPECT_EQ(g.session.terminal().current_color(), WHITE);
    EXPECT_EQ(g.session.terminal().current_bkcolor(), BLACK);

    // Drawing again on the same cell uncovers and counts nothing more.
    const auto icons = g.map.icon_map;
    g.draw();
    EXPECT_EQ(g.map.icon_map, icons);
    EXPECT_EQ(g.gs.statistics.zones_discovered, 9);
    EXPECT_EQ(g.gs.statistics.zones_visited, 1);
}

TEST(MapPanel, AMoveEastUncoversTheNextColumnOnTheNextDraw) {
    NewGame g;
    g.draw();
    g.gs.player_coordinates = {2, 2};
    EXPECT_EQ(g.level(3, 2), 0);  // moving alone uncovers nothing
    g.draw();

    // Nine plus the three cells of column 3 gives 12; the step onto (2, 2) makes two visits.
    EXPECT_EQ(g.gs.statistics.zones_discovered, 12);
    EXPECT_EQ(g.gs.statistics.zones_visited, 2);
    EXPECT_EQ(g.level(2, 2), 2);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(g.level(3, j), 1) << "(3, " << j << ")";
    EXPECT_EQ(g.level(2, 1), 1);  // seen, not visited
    EXPECT_EQ(g.level(4, 2), 0);

    expect_icons_drawn(g);
    expect_frame_drawn(g);
    EXPECT_EQ(g.session.top_code(8, 5), static_cast<char32_t>(PLAYER));
    EXPECT_EQ(g.cell(8, 5).layers.front(),
              (cellterm::Layer{static_cast<char32_t>(g.code("grass3")), color_from_name("green")}));
    // The start cell stays visited, now without the player on it.
    EXPECT_EQ(g.cell(6, 5).layers,
              (std::vector<cellterm::Layer>{
                  {static_cast<char32_t>(g.code("desert")), color_from_name("lighter yellow")}}));
    // (10, 4) is icon (3, 1).
    EXPECT_EQ(g.session.top_code(10, 4), static_cast<char32_t>(g.code("palm")));  // the respawn
    EXPECT_EQ(g.session.fg(10, 4), color_from_name("light grey"));
}

TEST(MapPanel, TempleWallsShowInFullOnceSeenLikeTheSea) {
    NewGame g;
    // Starting inside the Temple shows how walls are uncovered.
    g.gs.player_coordinates = {10, 2};  // inside the Temple
    g.draw();

    // The four walls around go straight to their own colour; the mountain cells around
    // stay grey until visited; the Goddess's room was in colour from the start.
    for (const auto& [i, j] : {std::pair{9, 2}, {10, 1}, {11, 1}, {11, 3}})
        EXPECT_EQ(g.level(i, j), 2) << "wall (" << i << ", " << j << ")";
    for (const auto& [i, j] : {std::pair{9, 1}, {9, 3}, {10, 3}})
        EXPECT_EQ(g.level(i, j), 1) << "mountain (" << i << ", " << j << ")";
    EXPECT_EQ(g.level(11, 2), 2);
    EXPECT_EQ(g.level(10, 2), 2);
    // Seen walls count as discovered, never as visited: of the nine cells only the room, in
    // colour from the start, was not new.
    EXPECT_EQ(g.gs.statistics.zones_discovered, 8);
    EXPECT_EQ(g.gs.statistics.zones_visited, 1);
    expect_icons_drawn(g);
}

TEST(MapPanel, ACellMarkedByACharacterCountsAsVisitedOnlyWhenReached) {
    NewGame g;
    // (2, 2) is already at level 1, so the first draw finds only 8 new cells.
    g.map.icon_map[2][2].level = 1;  // marked before the first draw
    g.draw();
    EXPECT_EQ(g.gs.statistics.zones_discovered, 8);
    EXPECT_EQ(g.gs.statistics.zones_visited, 1);
    g.gs.player_coordinates = {2, 2};
    g.draw();
    // The move adds column 3's three cells, making 11; (2, 2) going from 1 to 2 counts as a visit,
    // not a discovery.
    EXPECT_EQ(g.gs.statistics.zones_discovered, 11);
    EXPECT_EQ(g.gs.statistics.zones_visited, 2);
}

TEST(MapPanel, EachDisplayFlagDrawsItsOwnPart) {
    struct Case {
        bool map, border, player;
        // By the table, drawing the player or the map alone leaves ts.color (yellow), drawing the
        // frame last leaves white, and drawing nothing keeps the caller's pink.
        color_t fgAfter;  // the foreground left behind
    };
    const color_t YELLOW = color_from_name("yellow");
    const color_t PINK = color_from_name("pink");
    const Case cases[] = {
        {true, true, true, YELLOW},   {false, true, true, YELLOW},  {true, false, true, YELLOW},
        {true, true, false, WHITE},   {true, false, false, YELLOW}, {false, true, false, WHITE},
        {false, false, true, YELLOW}, {false, false, false, PINK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "map " << c.map << ", border " << c.border << ", player " << c.player);
        NewGame g;
        g.ts.color = "yellow";
        g.gs.should_display_dict.map = c.map;
        g.gs.should_display_dict.map_border = c.border;
        g.gs.should_display_dict.map_player_icon = c.player;
        // Something left in the panel's area beforehand is cleared whatever the flags say.
        cellterm::color(PINK);
        cellterm::bkcolor(BLACK);
        // (20, 8) lies where icon (8, 5) is drawn and (30, 13) where the frame's bottom-right
        // corner is, so both are inside the panel's area.
        cellterm::put(20, 8, g.code("crown"));
        cellterm::put(30, 13, g.code("crown"));
        g.draw();

        // Uncovering and visiting happen even when nothing is drawn.
        EXPECT_EQ(g.gs.statistics.zones_discovered, 9);
        EXPECT_EQ(g.gs.statistics.zones_visited, 1);
        // With the map off, the old crown at (20, 8) must be gone and nothing drawn over it.
        EXPECT_EQ(g.cell(20, 8).layers.empty(), !c.map);
        if (c.map) {
            EXPECT_EQ(g.session.top_code(20, 8), static_cast<char32_t>(EMPTY));
        }
        // (30, 2) and (2, 8) are frame cells, so they hold a tile only when the border is drawn.
        EXPECT_EQ(g.session.top_code(30, 2) != 0, c.border);
        EXPECT_EQ(g.session.top_code(2, 8) != 0, c.border);
        EXPECT_EQ(g.session.top_code(30, 13),
                  static_cast<char32_t>(c.border ? g.code("frameBotRight") : 0));
        std::vector<cellterm::Layer> playerCell;
        if (c.map)
            playerCell.push_back(
                {static_cast<char32_t>(g.code("desert")), color_from_name("lighter yellow")});
        if (c.player)
            playerCell.push_back({static_cast<char32_t>(PLAYER), color_from_name("dark red")});
        EXPECT_EQ(g.cell(6, 5).layers, playerCell);
        if (c.map) expect_icons_drawn(g, c.player);
        if (c.border) expect_frame_drawn(g);
        EXPECT_EQ(g.session.terminal().current_color(), c.fgAfter);
        EXPECT_EQ(g.session.terminal().current_bkcolor(), BLACK);
    }
}

TEST(MapPanel, NeighboursOffTheIslandAreSkipped) {
    struct Case {
        Coordinates player;
        int discovered;
    };
    // Corners have 2 × 2 = 4 cells in the block, and edges 2 × 3 = 6.
    const Case cases[] = {{{0, 0}, 4},  {{12, 0}, 4}, {{0, 9}, 4},
                          {{12, 9}, 4}, {{6, 0}, 6},  {{0, 5}, 6}};
    for (const Case& c : cases) {
        NewGame g;
        g.gs.player_coordinates = c.player;
        g.draw();
        EXPECT_EQ(g.gs.statistics.zones_discovered, c.discovered)
            << c.player.first << "," << c.player.second;
        EXPECT_EQ(g.level(c.player.first, c.player.second), 2);
    }

    // Grids smaller than the island's size, or not built yet, are never read past their end.
    NewGame g;
    // The grid is cut to two columns, and column 1 to two cells, so the player's own cell (1, 2)
    // no longer exists.
    g.map.icon_map.resize(2);
    g.map.icon_map[1].resize(2);
    g.gs.player_coordinates = {1, 2};
    g.draw();
    // Of the player's neighbours only (0, 1), (0, 2), (0, 3) and (1, 1) are there.
    EXPECT_EQ(g.gs.statistics.zones_discovered, 4);
    // The player's cell is missing, so no visit is counted.
    EXPECT_EQ(g.gs.statistics.zones_visited, 0);
    // On an empty grid the draw changes nothing, so the count stays at 4.
    g.map = classes::terrainMap{};
    g.draw();
    EXPECT_EQ(g.gs.statistics.zones_discovered, 4);
}

TEST(MapPanel, RedrawsDoNotPileTilesUpInTheFramesLeftColumn) {
    NewGame g;
    const Coordinates walk[] = {{1, 2}, {2, 2}, {3, 2}, {3, 3}, {2, 3}};
    // 200 draws on a five-cell loop bring every cell back many times.
    for (int n = 0; n < 200; ++n) {
        g.gs.player_coordinates = walk[n % 5];
        g.draw();
    }
    // Column 2 is never cleared by the panel: each redraw puts the same piece on it again.
    for (int y = 2; y <= 13; ++y) EXPECT_EQ(g.cell(2, y).layers.size(), 1u) << "row " << y;
    for (int y = 0; y < 16; ++y) {
        // No cell may hold more than an icon and the player's tile above it.
        for (int x = 0; x < 35; ++x) EXPECT_LE(g.cell(x, y).layers.size(), 2u) << x << "," << y;
    }
    expect_frame_drawn(g);
    expect_icons_drawn(g);
}

// ---------------------------------------------------------------- the picture

// Counts the pixels of the two-cell icon at terminal cell (x, y) for which `test` holds.
template <typename Test>
int pixels_of(const cellterm::SdlBackend& backend, int x, int y, Test test) {
    int n = 0;
    // Each terminal cell is 8 pixels wide and 16 tall, so a two-cell icon covers 16×16 pixels.
    for (int py = y * 16; py < (y + 1) * 16; ++py) {
        for (int px = x * 8; px < (x + 2) * 8; ++px) {
            n += test(
                backend.read_pixels()[static_cast<std::size_t>(py * backend.frame_width() + px)]);
        }
    }
    return n;
}

// Pixels are packed with red in bits 16–23, green in 8–15 and blue in 0–7.
int red_of(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
int green_of(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
int blue_of(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}

// Draws a new game's first map panel in a real (offscreen) window and saves it, so the
// island can be looked at; then the whole island uncovered, for the same reason.
TEST(MapPanelPicture, FirstPanelOfANewGame) {
    auto owned = cellterm::make_sdl_backend_for_tests(true);
    cellterm::SdlBackend* backend = owned.get();
    // install hands back the terminal it replaces, which is reinstalled at the end.
    auto previous = cellterm::install(std::make_unique<cellterm::Terminal>(std::move(owned)));
    {
        // This block closes, restoring the folder and closing the window, before the old terminal
        // is reinstalled.
        const WorkingFolder inProject(MAREVANTA_SOURCE_DIR);
        terminalManager::TerminalSettings ts = terminalManager::default_terminal_settings();
        ts.font = font_path();
        ASSERT_TRUE(cellterm::open()) << cellterm::last_error();
        ASSERT_TRUE(cellterm::set(terminalManager::window_configuration(ts)))
            << cellterm::last_error();
        cellterm::composition(cellterm::TK_ON);
        classes::generalSettings gs("spanish");
        classes::terrainMap map = mapGenerator::gen_complete_maps(ts, gs);
        ::testing::internal::CaptureStderr();
        gs.tilesetDict = load_tileset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

        display_full_icon_map(gs, ts, map);
        cellterm::refresh();
        const fs::path first = fs::temp_directory_path() / "marevanta_first_map_panel.png";
        ASSERT_TRUE(save_png(*backend, first.string())) << IMG_GetError();
        std::cout << "first map panel: " << first.string() << '\n';

        const auto blue = [](std::uint32_t p) {
            // A pixel counts as blue only when blue exceeds both red and green by more than 64.
            return blue_of(p) > red_of(p) + 64 && blue_of(p) > green_of(p) + 64;
        };
        const auto red = [](std::uint32_t p) {
            return red_of(p) > green_of(p) + 64 && red_of(p) > blue_of(p) + 64;
        };
        // (4, 5) is icon (0, 2), the sea west of the start.
        EXPECT_GT(pixels_of(*backend, 4, 5, blue), 100);  // the sea west of the start
        EXPECT_GT(pixels_of(*backend, 6, 5, red), 20);    // the player
        // (16, 8) is icon (6, 5), still hidden, so all 16 × 16 pixels are the background.
        EXPECT_EQ(pixels_of(*backend, 16, 8, [](std::uint32_t p) { return p == MAP_BK; }),
                  16 * 16);  // a hidden cell

        // Every level is set to 2 so that the second picture shows the whole island in colour.
        for (auto& column : map.icon_map)
            for (iconCell& icon : column) icon.level = 2;
        display_full_icon_map(gs, ts, map);
        cellterm::refresh();
        const fs::path whole = fs::temp_directory_path() / "marevanta_whole_island.png";
        ASSERT_TRUE(save_png(*backend, whole.string())) << IMG_GetError();
        std::cout << "whole island: " << whole.string() << '\n';
        cellterm::close();
    }
    cellterm::install(std::move(previous));
}

}  // namespace
}  // namespace mapManager

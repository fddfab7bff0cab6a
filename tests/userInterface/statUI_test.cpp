#include "userInterface/statUI.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "cellterm/sdl_backend.hpp"
#include "cellterm/terminal.hpp"
#include "mapUtilities/mapManager.hpp"
#include "support/gameTestSupport.hpp"

namespace statUI {
namespace {

namespace fs = std::filesystem;
using cellterm::color_from_name;
using cellterm::color_t;
using cellterm::testing::HeadlessSession;
using testSupport::font_path;
using testSupport::save_png;

const color_t WHITE = color_from_name("white");
const color_t BLACK = color_from_name("black");
const color_t MAP_BK = color_from_name("#181818");
constexpr char32_t EMPTY = 0x1147;

// A new game's player in its start zone, the panel drawn on a headless terminal.
struct Panel {
    HeadlessSession session;
    testSupport::World world;

    explicit Panel(const std::string& lang = "spanish") : world(lang) {
        world.open_panels(session);
    }
    void draw() {
        const int refreshes = session.refreshes();
        display_full_stat_UI(world.terminalSettings, world.generalSettings, world.currentZone);
        EXPECT_EQ(session.refreshes(), refreshes);  // the panel never shows itself
        cellterm::refresh();  // as the text area's next redraw does in the game
    }
    const cellterm::Cell& cell(int x, int y) const { return session.scene().at(x, y); }
    char32_t code(const std::string& tile) const {
        return static_cast<char32_t>(world.generalSettings.tilesetDict.at(tile));
    }
    // The row as one character a cell, tiles and empty cells read as blanks (the panel's
    // texts are plain ASCII).
    std::string row_chars(int row) const {
        std::string text;
        for (int x = 0; x < 35; ++x) {
            const char32_t code = session.top_code(x, row);
            text += code > U' ' && code < 0x80 ? static_cast<char>(code) : ' ';
        }
        return text;
    }
    // The visible text of a panel line, from column 5, without the blanks after it.
    std::string line(int row) const {
        std::string text = row_chars(row).substr(5);
        const auto last = text.find_last_not_of(' ');
        return last == std::string::npos ? "" : text.substr(0, last + 1);
    }
    // The colour of the glyph `n` cells after the start of `needle` on `row`.
    color_t color_at(int row, const std::string& needle, int n = 0) const {
        const std::string text = row_chars(row);
        const auto at = text.find(needle);
        EXPECT_NE(at, std::string::npos) << needle << " in " << text;
        return session.fg(static_cast<int>(at) + n, row);
    }
};

TEST(StatusPanel, ANewGamesValuesInEitherLanguage) {
    struct Case {
        const char* lang;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"spanish", {"SAL: 10/10", "FUE: 2", "DEF: 2", "HAB: 3", "VEL: 1"}},
        {"english", {"HEA: 10/10", "POW: 2", "DEF: 2", "SKI: 3", "SPE: 1"}},
    };
    for (const Case& c : cases) {
        Panel p(c.lang);
        p.draw();
        std::vector<std::string> shown;
        for (int row : {17, 19, 21, 23, 25}) shown.push_back(p.line(row));
        EXPECT_EQ(shown, c.lines) << c.lang;
        // The lines are white on the panel's background; the rows between stay blank.
        EXPECT_EQ(p.session.fg(5, 17), WHITE);
        EXPECT_EQ(p.session.bg(5, 17), MAP_BK);
        EXPECT_EQ(p.line(18), "");
    }
}

// Each bonus text by its source, sign and colour, after the player's own value.
TEST(StatusPanel, BonusesShowTheirSourceSignAndColour) {
    using Setup = std::function<void(testSupport::World&)>;
    struct Case {
        const char* what;
        Setup setup;
        std::vector<std::string> lines;  // power, defense, skill, perception
        int row;                         // where the colours are checked
        std::vector<std::pair<std::string, const char*>> colours;  // text and its colour
    };
    const auto weapon = [](int power, int defense, int skill, int perception) {
        return std::make_shared<classes::weapon>(1, 1, power, defense, skill, perception);
    };
    const Case cases[] = {
        {"a weapon adds green and takes red, by its magnitude",
         [&](testSupport::World& w) { w.player->holding.push_back(weapon(8, 0, -2, -4)); },
         {"FUE: 2 + 8", "DEF: 2", "HAB: 3 - 2", "VEL: 1 - 4"},
         19,
         {{"+ 8", "green"}}},
        {"two weapons add up; other held things add nothing",
         [&](testSupport::World& w) {
             w.player->holding.push_back(weapon(2, 0, 0, 0));
             w.player->holding.push_back(
                 std::make_shared<classes::upgrade>(1, true, 1, "extra_arm", 5, 7, 7, 7, 7, 1));
             w.player->holding.push_back(weapon(4, 0, 0, 0));
         },
         {"FUE: 2 + 6", "DEF: 2", "HAB: 3", "VEL: 1"},
         19,
         {{"+ 6", "green"}}},
        {"a zone's modifiers show in flame, either way",
         [](testSupport::World& w) {
             w.currentZone.defenseMod = -1;
             w.currentZone.skillMod = -2;
             w.currentZone.perceptionMod = 3;
         },
         {"FUE: 2", "DEF: 2 - 1", "HAB: 3 - 2", "VEL: 1 + 3"},
         21,
         {{"- 1", "flame"}}},
        {"installed upgrades show in pink",
         [](testSupport::World& w) {
             w.player->upgrades.push_back(
                 std::make_shared<classes::upgrade>(1, true, 1, "extra_arm", 0, 0, 1, 0, 2, 1));
             w.player->upgrades.push_back(
                 std::make_shared<classes::upgrade>(1, true, 1, "read_books", 0, 0, 2, 0, 0, 0));
         },
         {"FUE: 2", "DEF: 2 + 3", "HAB: 3", "VEL: 1 + 2"},
         21,
         {{"+ 3", "pink"}}},
        {"all three sources: upgrade, weapon, zone, in that order",
         [&](testSupport::World& w) {
             w.player->upgrades.push_back(
                 std::make_shared<classes::upgrade>(1, true, 1, "extra_arm", 0, 1, 0, 0, 0, 1));
             w.player->holding.push_back(weapon(3, 0, 0, 0));
             w.currentZone.powerMod = -2;
         },
         {"FUE: 2 + 1 + 3 - 2", "DEF: 2", "HAB: 3", "VEL: 1"},
         19,
         {{"FUE: 2", "white"}, {"+ 1", "pink"}, {"+ 3", "green"}, {"- 2", "flame"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Panel p;
        c.setup(p.world);
        p.draw();
        std::vector<std::string> shown;
        for (int row : {19, 21, 23, 25}) shown.push_back(p.line(row));
        EXPECT_EQ(shown, c.lines);
        for (const auto& [text, colour] : c.colours) {
            for (int i = 0; i < static_cast<int>(text.size()); ++i) {
                if (text[static_cast<std::size_t>(i)] == ' ') continue;
                EXPECT_EQ(p.color_at(c.row, text, i), color_from_name(colour)) << text;
            }
        }
    }
}

TEST(StatusPanel, ShowsTheHealthOfTheMomentOverItsMaximum) {
    Panel p("english");
    p.world.player->health = 7;
    p.draw();
    EXPECT_EQ(p.line(17), "HEA: 7/10");
    p.world.player->maxHealth = 15;
    p.world.player->health = 15;
    p.draw();
    EXPECT_EQ(p.line(17), "HEA: 15/15");
    // A move to a zone without modifiers drops the zone's text at the next drawing.
    p.world.currentZone.powerMod = 2;
    p.draw();
    EXPECT_EQ(p.line(19), "POW: 2 + 2");
    p.world.currentZone.powerMod = 0;
    p.draw();
    EXPECT_EQ(p.line(19), "POW: 2");
}

void expect_frame(const Panel& p) {
    testSupport::expect_panel_frame(p.session, p.world.generalSettings.tilesetDict, 16, 26);
}

// The inside is filled with empty tiles in the panel's own colour, on its background.
void expect_fill(const Panel& p, bool withText) {
    for (int y = 17; y <= 25; ++y) {
        for (int x = 4; x <= 28; x += 2) {
            const auto& layers = p.cell(x, y).layers;
            ASSERT_FALSE(layers.empty()) << x << "," << y;
            EXPECT_EQ(layers.front(), (cellterm::Layer{EMPTY, MAP_BK})) << x << "," << y;
            // Text glyphs lie over the fill; nothing else does.
            EXPECT_LE(layers.size(), withText ? 2u : 1u) << x << "," << y;
            EXPECT_EQ(p.cell(x, y).bg, MAP_BK) << x << "," << y;
            EXPECT_EQ(p.cell(x + 1, y).bg, MAP_BK) << x + 1 << "," << y;
        }
    }
}

TEST(StatusPanel, EachDisplayFlagDrawsItsOwnPart) {
    struct Case {
        bool border, text;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "border " << c.border << ", text " << c.text);
        Panel p;
        p.world.terminalSettings.color = "yellow";
        p.world.terminalSettings.bkColor = "dark blue";
        p.world.generalSettings.should_display_dict.statUI_border = c.border;
        p.world.generalSettings.should_display_dict.statUI = c.text;
        // Leftovers in the panel's place, and marks just outside it.
        cellterm::color(color_from_name("pink"));
        cellterm::bkcolor(BLACK);
        for (auto [x, y] : {std::pair{2, 20}, {3, 16}, {20, 21}, {32, 27}, {31, 20}})
            cellterm::put(x, y, static_cast<int>(p.code("crown")));
        for (auto [x, y] : {std::pair{1, 20}, {33, 20}, {10, 15}, {10, 28}})
            cellterm::put(x, y, static_cast<int>(p.code("crown")));
        cellterm::color(color_from_name("orange"));

        p.draw();

        // Whatever the flags, the whole panel is cleared first: its frame's left column, one
        // column and one row past its frame; the cells around it are left alone.
        if (!c.border) {
            for (int y = 16; y <= 27; ++y)
                for (int x = 2; x <= 32; ++x) {
                    if (c.text && y >= 17 && y <= 25 && x >= 5) continue;  // the lines
                    EXPECT_TRUE(p.cell(x, y).layers.empty()) << x << "," << y;
                }
        }
        EXPECT_TRUE(p.cell(32, 27).layers.empty());
        EXPECT_TRUE(p.cell(31, 20).layers.empty());
        for (auto [x, y] : {std::pair{1, 20}, {33, 20}, {10, 15}, {10, 28}})
            EXPECT_EQ(p.session.top_code(x, y), p.code("crown")) << x << "," << y;
        if (c.border) {
            expect_frame(p);
            expect_fill(p, c.text);
        }
        EXPECT_EQ(p.line(17).empty(), !c.text);
        if (c.text) {
            EXPECT_EQ(p.line(17), "SAL: 10/10");
            EXPECT_EQ(p.session.bg(5, 17), MAP_BK);
            EXPECT_EQ(p.session.bg(20, 17), c.border ? MAP_BK : BLACK);  // past the text
        }
        // What the panel draws leaves the window's own colours set; a bare clear changes none.
        const bool drewSomething = c.border || c.text;
        EXPECT_EQ(p.session.terminal().current_color(),
                  drewSomething ? color_from_name("yellow") : color_from_name("orange"));
        EXPECT_EQ(p.session.terminal().current_bkcolor(),
                  drewSomething ? color_from_name("dark blue") : BLACK);
    }
}

// Hidden after being shown, as at the player's death, nothing of it stays; shown again, it
// is whole, however often it was redrawn.
TEST(StatusPanel, HidingLeavesNothingAndRedrawsDoNotPileUp) {
    Panel p;
    for (int n = 0; n < 50; ++n) {
        p.world.player->health = 10 - n % 10;
        p.draw();
    }
    expect_frame(p);
    expect_fill(p, true);
    EXPECT_EQ(p.line(17), "SAL: 1/10");

    p.world.generalSettings.should_display_dict.statUI = false;
    p.world.generalSettings.should_display_dict.statUI_border = false;
    p.draw();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 35; ++x) EXPECT_TRUE(p.cell(x, y).layers.empty()) << x << "," << y;

    p.world.generalSettings.should_display_dict = classes::DisplayFlags{};
    p.draw();
    expect_frame(p);
    expect_fill(p, true);
}

TEST(StatusPanel, WithoutAPlayerInTheZoneOnlyTheFrameIsDrawn) {
    Panel p;
    p.world.currentZone.hasCreatures->clear();
    p.draw();
    expect_frame(p);
    expect_fill(p, false);
    EXPECT_EQ(p.line(17), "");
}

// ---------------------------------------------------------------- the picture

// Relative luminance, in the 0 to 255 range.
double luminance(std::uint32_t p) {
    return 0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF);
}

// Draws the map panel and the status panel of a game in a real (offscreen) window and saves
// the picture, so both panels can be looked at together; then checks what must read at a
// glance: the frame, the lines, and the visited dirt against the panel's background.
TEST(PanelsPicture, MapAndStatusPanelsTogether) {
    auto owned = cellterm::make_sdl_backend_for_tests(true);
    cellterm::SdlBackend* backend = owned.get();
    auto previous = cellterm::install(std::make_unique<cellterm::Terminal>(std::move(owned)));
    {
        testSupport::TempGameDir dir;
        testSupport::World world("spanish");
        auto& ts = world.terminalSettings;
        ts.font = font_path();
        ASSERT_TRUE(cellterm::open()) << cellterm::last_error();
        ASSERT_TRUE(cellterm::set(terminalManager::window_configuration(ts)))
            << cellterm::last_error();
        cellterm::composition(cellterm::TK_ON);
        ::testing::internal::CaptureStderr();
        world.generalSettings.tilesetDict = mapManager::load_tileset();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        world.player->holding.push_back(std::make_shared<classes::weapon>(1, 1, 3, 0, -1, 0));
        world.currentZone.defenseMod = -1;
        for (auto& column : world.currentMap.icon_map)
            for (classes::iconCell& icon : column) icon.level = 2;

        mapManager::display_full_icon_map(world.generalSettings, ts, world.currentMap);
        display_full_stat_UI(ts, world.generalSettings, world.currentZone);
        cellterm::refresh();
        const fs::path picture = fs::temp_directory_path() / "marevanta_panels.png";
        ASSERT_TRUE(save_png(*backend, picture.string())) << IMG_GetError();
        std::cout << "map and status panels: " << picture.string() << '\n';

        const auto& pixels = backend->read_pixels();
        const auto pixel = [&](int px, int py) {
            return pixels[static_cast<std::size_t>(py * backend->frame_width() + px)];
        };
        // Counts the pixels of cells [x0, x1) on row y for which `test` holds.
        const auto count = [&](int x0, int x1, int y, auto test) {
            int n = 0;
            for (int py = y * 16; py < (y + 1) * 16; ++py)
                for (int px = x0 * 8; px < x1 * 8; ++px) n += test(pixel(px, py));
            return n;
        };
        const auto is = [](std::uint32_t colour) {
            return [colour](std::uint32_t p) { return p == colour; };
        };
        EXPECT_GT(count(2, 4, 16, is(WHITE)), 10);    // the frame's top-left corner
        EXPECT_GT(count(5, 8, 17, is(WHITE)), 20);    // "SAL"
        EXPECT_GT(count(5, 8, 17, is(MAP_BK)), 200);  // on the panel's background
        EXPECT_GT(count(12, 15, 19, is(color_from_name("green"))), 10);  // "+ 3"
        EXPECT_GT(count(12, 15, 21, is(color_from_name("flame"))), 10);  // "- 1"
        EXPECT_EQ(count(12, 14, 22, is(MAP_BK)), 16 * 16);               // between the lines

        // Every visited dirt cell shows: none of its pixels sinks below the background.
        int dirt = 0;
        for (int i = 0; i < 13; ++i) {
            for (int j = 0; j < 10; ++j) {
                if (world.currentMap.icon_map[i][j].tile.rfind("dirt", 0) != 0) continue;
                ++dirt;
                const int x = (2 + i) * 2, y = 3 + j;
                EXPECT_EQ(count(x, x + 2, y,
                                [](std::uint32_t p) {
                                    return p != MAP_BK && luminance(p) <= luminance(MAP_BK);
                                }),
                          0)
                    << "dirt at (" << i << ", " << j << ")";
                EXPECT_GT(count(x, x + 2, y, [](std::uint32_t p) { return p != MAP_BK; }), 20)
                    << "dirt at (" << i << ", " << j << ")";
            }
        }
        EXPECT_GE(dirt, 3);
        cellterm::close();
    }
    cellterm::install(std::move(previous));
}

}  // namespace
}  // namespace statUI

#include "userInterface/statUI.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "cellterm/cellterm.hpp"
#include "entityChecks.hpp"

namespace statUI {

namespace {

// Where the panel sits, read afresh from the settings on every draw. The left edge, width
// and height count panel places, each `columnsPerPlace` cells wide and `rowsPerPlace` tall,
// as the map panel's tiles are.
struct Layout {
    int firstTextRow;     // the row of the health line, just inside the top edge
    int leftPlace;        // the first place inside the frame
    int widthInPlaces;    // places inside the frame, across
    int heightInPlaces;   // places from the first text row down to the bottom edge, included
    int lineSpacing;      // rows from one text line to the next
    int columnsPerPlace;  // the map's width multiplier
    int rowsPerPlace;     // the map's height multiplier
};

Layout layout_of(const terminalManager::TerminalSettings& ts) {
    return {.firstTextRow = ts.stat_UI_starting_line,
            .leftPlace = ts.stat_UI_indent_left,
            .widthInPlaces = ts.stat_UI_width,
            .heightInPlaces = ts.stat_UI_height,
            .lineSpacing = ts.stat_UI_spacing,
            .columnsPerPlace = ts.map_width_multiplier,
            .rowsPerPlace = ts.map_height_multiplier};
}

// Draws the named tile, if the table knows it; a missing name leaves the cell as it is.
void put_tile(const TilesetDict& tilesetDict, int x, int y, std::string_view tileName) {
    const auto found = tilesetDict.find(std::string(tileName));
    if (found != tilesetDict.end()) cellterm::put(x, y, found->second);
}

// The four values in the panel's order: power, defense, skill, perception.
using Values = std::array<int, 4>;

template <typename Source>
void add_values(Values& total, const Source& source) {
    total[0] += source.power;
    total[1] += source.defense;
    total[2] += source.skill;
    total[3] += source.perception;
}

// " [color=...]+ n[/color]", " [color=...]- n[/color]" or nothing for 0.
std::string bonus_text(int total, std::string_view plusColor, std::string_view minusColor) {
    if (total == 0) return "";
    const bool plus = total > 0;
    const int magnitude = plus ? total : -total;
    return " [color=" + std::string(plus ? plusColor : minusColor) + "]" + (plus ? "+ " : "- ") +
           std::to_string(magnitude) + "[/color]";
}

}  // namespace

void display_full_stat_UI(const terminalManager::TerminalSettings& terminalSettings,
                          const classes::generalSettings& generalSettings,
                          const classes::zone& currentZone) {
    clear_stat_UI_area(terminalSettings);
    const TilesetDict& tilesetDict = generalSettings.tilesetDict;
    const classes::DisplayFlags& flags = generalSettings.should_display_dict;
    if (flags.statUI_border) display_stat_UI_borders(terminalSettings, tilesetDict);
    if (flags.statUI) display_stat_UI(terminalSettings, currentZone);
}

void clear_stat_UI_area(const terminalManager::TerminalSettings& terminalSettings) {
    const Layout l = layout_of(terminalSettings);
    // From the frame's left column on, so nothing of the panel stays while it is hidden and
    // its left edge is drawn afresh each time, to one column and one row past the frame.
    const int left = (l.leftPlace - 1) * l.columnsPerPlace;
    const int right =
        l.leftPlace * l.columnsPerPlace - 1 + (l.widthInPlaces + 2) * l.columnsPerPlace;
    cellterm::clear_area(left, l.firstTextRow - 1, right - left,
                         (l.heightInPlaces + 2) * l.rowsPerPlace);
}

void display_stat_UI_borders(const terminalManager::TerminalSettings& terminalSettings,
                             const TilesetDict& tilesetDict) {
    const Layout l = layout_of(terminalSettings);
    const int left = (l.leftPlace - 1) * l.columnsPerPlace,
              right = (l.leftPlace + l.widthInPlaces) * l.columnsPerPlace;
    const int top = (l.firstTextRow - 1) * l.rowsPerPlace,
              bottom = (l.firstTextRow + l.heightInPlaces) * l.rowsPerPlace - 1;
    cellterm::color(cellterm::color_from_name("white"));
    put_tile(tilesetDict, left, top, "frameTopLeft");
    put_tile(tilesetDict, right, top, "frameTopRight");
    put_tile(tilesetDict, left, bottom, "frameBotLeft");
    put_tile(tilesetDict, right, bottom, "frameBotRight");
    for (int j = 0; j <= l.heightInPlaces - 2; ++j) {
        put_tile(tilesetDict, left, (l.firstTextRow + j) * l.rowsPerPlace, "frameMidLeft");
        put_tile(tilesetDict, right, (l.firstTextRow + j) * l.rowsPerPlace, "frameMidRight");
    }
    for (int i = 0; i < l.widthInPlaces; ++i) {
        put_tile(tilesetDict, (l.leftPlace + i) * l.columnsPerPlace, top, "frameTopCenter");
        put_tile(tilesetDict, (l.leftPlace + i) * l.columnsPerPlace, bottom, "frameBotCenter");
    }
    // The inside takes the map panel's background, tile by tile.
    for (int j = 0; j <= l.heightInPlaces - 2; ++j) {
        for (int i = 0; i < l.widthInPlaces; ++i) {
            cellterm::bkcolor(terminalSettings.mapBkColor);
            cellterm::color(terminalSettings.mapBkColor);
            put_tile(tilesetDict, (l.leftPlace + i) * l.columnsPerPlace,
                     (l.firstTextRow + j) * l.rowsPerPlace, "empty");
        }
    }
    cellterm::color(terminalSettings.color);
    cellterm::bkcolor(terminalSettings.bkColor);
}

void display_stat_UI(const terminalManager::TerminalSettings& terminalSettings,
                     const classes::zone& currentZone) {
    const classes::CreaturePtr being = entityChecks::get_player_noindex(currentZone);
    if (being == nullptr) return;  // no player in the zone: nothing to show
    const Layout l = layout_of(terminalSettings);
    // The panel reads as in English in any language but Spanish.
    const bool spanish =
        terminalManager::language_of(terminalSettings) == terminalManager::Language::spanish;

    const Values own{being->power, being->defense, being->skill, being->perception};
    const std::array<std::string_view, 4> labels =
        spanish ? std::array<std::string_view, 4>{"FUE", "DEF", "HAB", "VEL"}
                : std::array<std::string_view, 4>{"POW", "DEF", "SKI", "SPE"};

    Values upgrades{};
    if (const auto* player = dynamic_cast<const classes::player*>(being.get())) {
        for (const auto& installed : player->upgrades) add_values(upgrades, *installed);
    }
    Values weapons{};
    for (const classes::ItemPtr& held : being->holding) {
        if (const auto* w = dynamic_cast<const classes::weapon*>(held.get()))
            add_values(weapons, *w);
    }
    const Values zone{currentZone.powerMod, currentZone.defenseMod, currentZone.skillMod,
                      currentZone.perceptionMod};

    cellterm::color(cellterm::color_from_name("white"));
    cellterm::bkcolor(terminalSettings.mapBkColor);
    const int column = l.leftPlace * l.columnsPerPlace + 1;
    const std::string health =
        std::to_string(being->health) + "/" + std::to_string(being->maxHealth);
    cellterm::print_(column, l.firstTextRow, (spanish ? "SAL: " : "HEA: ") + health);
    int row = l.firstTextRow + l.lineSpacing;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        // Upgrades never lower a value; a negative total would still show, in red.
        const std::string line = std::string(labels[k]) + ": " + std::to_string(own[k]) +
                                 bonus_text(upgrades[k], "pink", "red") +
                                 bonus_text(weapons[k], "green", "red") +
                                 bonus_text(zone[k], "flame", "flame");
        cellterm::print_(column, row, line);
        row += l.lineSpacing;
    }
    cellterm::color(terminalSettings.color);
    cellterm::bkcolor(terminalSettings.bkColor);
}

}  // namespace statUI

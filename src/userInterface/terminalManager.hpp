// The game's text layer: the window settings, the scrolling text area with its
// word wrap and colour carry-over, the typed line, and the timed dots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminalManager {

// The one table of window, font, colour, layout, timing and language settings
// shared by the whole program. Field names are the table's keys. Five sizes are
// kept as texts of digits, as the window configuration uses them.
struct TerminalSettings {
    std::string title = "Marevanta";
    std::string color = "white";
    std::string bkColor = "black";
    int composition = 1;  // the terminal's TK_ON
    std::string windowWidth = "102";
    std::string windowHeight = "30";
    std::string cellWidth = "8";
    std::string cellHeight = "16";
    std::string font = "./gameData/fonts/marevanta_mono.ttf";
    std::string fontSize = "18";
    std::string icon = "./gameData/graphics/marevanta_icon.ico";
    int indentLeft = 35;
    int indentRight = 2;
    int textStartingLine = 2;
    int textBufferSize = 25;
    int delay = 125;
    int turnDelay = 1000;
    std::string lang = "spanish";
    int mapStartingLine = 3;
    int mapIndentLeft = 2;
    std::string playerIconColor = "dark red";
    std::string mapBkColor = "#181818";
    int map_width_multiplier = 2;
    int map_height_multiplier = 1;
    int stat_UI_starting_line = 17;
    int stat_UI_indent_left = 2;
    int stat_UI_width = 13;
    int stat_UI_height = 10;
    int stat_UI_spacing = 2;
    std::vector<std::string> types_of_creature{"creature", "npc", "player"};
    std::vector<std::string> types_of_item{"item", "weapon", "book", "upgrade"};
    std::vector<std::string> types_of_item_in_player_hands{
        "itemInPlayerHands", "weaponInPlayerHands", "bookInPlayerHands", "upgradeInPlayerHands"};
    std::vector<std::string> types_of_item_in_other_hands{
        "itemInOtherHands", "weaponInOtherHands", "bookInOtherHands", "upgradeInOtherHands"};
};

// The languages the game speaks. "lang" holds "spanish" or "english"; any other value
// is a language the game does not know, in which it shows no text at all.
enum class Language { spanish, english, unknown };

// The one place that reads "lang": every text the game shows is chosen through it.
Language language_of(std::string_view lang);
inline Language language_of(const TerminalSettings& terminalSettings) {
    return language_of(terminalSettings.lang);
}

// The Spanish or the English variant by "lang"; nullptr in a language the game does not
// know.
template <typename T>
const T* in_language(const TerminalSettings& terminalSettings, const T& spanish, const T& english) {
    switch (language_of(terminalSettings)) {
        case Language::spanish:
            return &spanish;
        case Language::english:
            return &english;
        case Language::unknown:
            break;
    }
    return nullptr;
}
// The variants must outlive the pointer: a temporary would be gone before it is read.
template <typename T>
const T* in_language(const TerminalSettings&, const T&&, const T&) = delete;
template <typename T>
const T* in_language(const TerminalSettings&, const T&, const T&&) = delete;
template <typename T>
const T* in_language(const TerminalSettings&, const T&&, const T&&) = delete;

// The text area's lines, oldest first.
using TextBuffer = std::vector<std::string>;

// One typed line. A cancelled read (Escape, or the window closing) is told apart
// by `cancelled`, never by its text, so no typed line can pass for it.
struct PlayerInput {
    std::string text;  // exactly as typed; "" when cancelled
    bool cancelled = false;
    bool closed = false;  // the window asked to close, or the terminal is already closed
};

TerminalSettings default_terminal_settings();
// The window and font configuration string built from the settings.
std::string window_configuration(const TerminalSettings& terminalSettings);
// Opens the window and applies the settings. If the window cannot be opened or the
// font cannot be loaded, says why on standard error and ends the process with status 1.
void open_and_configure_terminal(const TerminalSettings& terminalSettings);

// A typed text made safe for the terminal's markup: every bracket doubled, so it prints
// exactly as typed and can never open or close a colour span.
std::string escape_markup(std::string_view typed);

void display_text_in_terminal(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                              std::string_view text);
std::vector<std::string>& wrap_lines(const TerminalSettings& terminalSettings,
                                     std::string_view newString,
                                     std::vector<std::string>& separatedLinesList);
int measure_string_length(std::string_view testString, std::string_view newStringSplit0);
std::vector<std::string>& fix_color(std::vector<std::string>& separatedLinesList);
TextBuffer& append_to_text_buffer(TextBuffer& textBuffer,
                                  const std::vector<std::string>& separatedLinesList,
                                  const TerminalSettings& terminalSettings);
void clear_text_area(const TerminalSettings& terminalSettings);
void print_text_buffer(const TerminalSettings& terminalSettings, const TextBuffer& textBuffer);
TextBuffer generate_text_buffer(int textBufferSize);

PlayerInput read_player_input(const TerminalSettings& terminalSettings,
                              const TextBuffer& textBuffer);
// The same read for a question whose answer ends the game or starts a new one: what was typed
// before the question showed is dropped first, so that only keys pressed once it can be read
// answer it (a window closed meanwhile still cancels the read).
PlayerInput read_fresh_player_input(const TerminalSettings& terminalSettings,
                                    const TextBuffer& textBuffer);
// The game's yes and no to its questions, the same in both languages, taken exactly as typed.
bool is_yes_answer(std::string_view typed);
bool is_no_answer(std::string_view typed);
void display_loading_dots(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
void display_loading_dots_inline(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
void display_loading_dots_slow(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
void display_loading_dots_v_slow(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);
void display_loading_dots_vvv_slow(const TerminalSettings& terminalSettings,
                                   TextBuffer& textBuffer);
void clear_input(const TerminalSettings& terminalSettings, TextBuffer& textBuffer);

}  // namespace terminalManager

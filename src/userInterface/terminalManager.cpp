#include "userInterface/terminalManager.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <deque>
#include <iostream>

#include "cellterm/cellterm.hpp"
#include "cellterm/markup.hpp"
#include "cellterm/utf8.hpp"
#include "platform.hpp"
#include "textUtils.hpp"

namespace terminalManager {
namespace {

// The colour tags the wrap counts as invisible. Any other bracketed text counts
// with all its characters.
constexpr std::array<std::string_view, 22> colorCodes{
    "[color=red]",     "[color=blue]",       "[color=green]",   "[color=yellow]",
    "[color=orange]",  "[color=grey]",       "[color=gray]",    "[color=flame]",
    "[color=amber]",   "[color=chartreuse]", "[color=sea]",     "[color=turquoise]",
    "[color=cyan]",    "[color=sky]",        "[color=azure]",   "[color=violet]",
    "[color=purple]",  "[color=fuchsia]",    "[color=magenta]", "[color=pink]",
    "[color=crimson]", "[color=transparent]"};
constexpr std::string_view closingTag = "[/color]";

// A text area narrower than a character and its blank could hold nothing, and
// the wrap would never end; no real window is that narrow.
constexpr int MIN_LINE_WIDTH = 2;

// The sizes are kept as texts; anything that is not a number reads as 0.
int to_int(std::string_view digits) {
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    return error == std::errc{} ? value : 0;
}

int availableSpace(const TerminalSettings& terminalSettings) {
    return to_int(terminalSettings.windowWidth) - terminalSettings.indentLeft -
           terminalSettings.indentRight;
}

// Columns one piece of markup takes in the text area. The pieces are read as the terminal reads
// them, so a bracket the player typed (escaped as "[[" or "]]") takes one column and is never
// taken for part of a tag. The game's own colour tags take none; any other tag counts all its
// characters, which can only make a line that holds one look wider than it shows.
int piece_width(const cellterm::markup::Piece& piece) {
    if (piece.kind != cellterm::markup::Piece::Kind::Tag) return 1;
    if (piece.source == closingTag) return 0;
    for (std::string_view tag : colorCodes) {
        if (piece.source == tag) return 0;
    }
    return static_cast<int>(cellterm::utf8::length(piece.source));
}

int visible_width(std::string_view text) {
    int width = 0;
    for (cellterm::markup::Reader reader(text); !reader.done();)
        width += piece_width(reader.next());
    return width;
}

// Where to cut a word too wide for any line, so that its head shows at most `budget` columns.
// The cut falls between pieces of markup: a tag, an escaped bracket and a code point stay
// whole, and a piece that shows nothing goes with the head. The head always shows something,
// so the wrap moves on whatever the width.
std::size_t break_point(std::string_view word, int budget) {
    cellterm::markup::Reader reader(word);
    int width = 0;
    while (!reader.done()) {
        const std::size_t before = reader.position();
        const int pieceWidth = piece_width(reader.next());
        if (width > 0 && width + pieceWidth > budget && pieceWidth > 0) return before;
        width += pieceWidth;
    }
    return word.size();
}

// The timed dots work on the last line; on an empty buffer that is a new, empty one.
std::string& last_line(TextBuffer& textBuffer) {
    if (textBuffer.empty()) textBuffer.emplace_back();
    return textBuffer.back();
}

void turn_pause(const TerminalSettings& terminalSettings, int extra) {
    cellterm::delay(terminalSettings.turnDelay + extra);
}

// A line "." that grows to ".." and "...", with a pause of "turnDelay" + `extra`
// after each step.
void growing_dots(const TerminalSettings& terminalSettings, TextBuffer& textBuffer, int extra) {
    append_to_text_buffer(textBuffer, {"."}, terminalSettings);
    print_text_buffer(terminalSettings, textBuffer);
    turn_pause(terminalSettings, extra);
    last_line(textBuffer) = "..";
    print_text_buffer(terminalSettings, textBuffer);
    turn_pause(terminalSettings, extra);
    last_line(textBuffer) = "...";
    print_text_buffer(terminalSettings, textBuffer);
    clear_input(terminalSettings, textBuffer);
    turn_pause(terminalSettings, extra);
}

// The terminal names the cause itself ("cannot read the font file ..."); ours is the fallback.
[[noreturn]] void fail_to_start(std::string_view fallback) {
    const std::string cause = cellterm::last_error();
    std::cerr << "Marevanta cannot start: " << (cause.empty() ? fallback : cause) << std::endl;
    platform::exit_process(1);
}

}  // namespace

Language language_of(std::string_view lang) {
    if (lang == "spanish") return Language::spanish;
    if (lang == "english") return Language::english;
    return Language::unknown;
}

TerminalSettings default_terminal_settings() {
    return TerminalSettings{};
}

std::string window_configuration(const TerminalSettings& terminalSettings) {
    // Built piece by piece: a title or path is only ever inserted, never read as a format.
    std::string config;
    config.append("window: title=").append(terminalSettings.title);
    config.append(" ,size=").append(terminalSettings.windowWidth);
    config.append("x").append(terminalSettings.windowHeight);
    config.append(", cellsize=").append(terminalSettings.cellWidth);
    config.append("x").append(terminalSettings.cellHeight);
    config.append(", icon=").append(terminalSettings.icon);
    config.append("; font: ").append(terminalSettings.font);
    config.append(", size=").append(terminalSettings.fontSize);
    return config;
}

void open_and_configure_terminal(const TerminalSettings& terminalSettings) {
    // Without a window or a font the game would run unseen; better to say why and stop.
    if (!cellterm::open()) fail_to_start("the window cannot be opened");
    if (!cellterm::set(window_configuration(terminalSettings)))
        fail_to_start("the window or its font cannot be set up");
    cellterm::color(cellterm::color_from_name(terminalSettings.color));
    cellterm::bkcolor(cellterm::color_from_name(terminalSettings.bkColor));
    cellterm::composition(terminalSettings.composition);
    cellterm::refresh();
}

std::string escape_markup(std::string_view typed) {
    std::string escaped;
    escaped.reserve(typed.size());
    for (char c : typed) {
        if (c == '[' || c == ']') escaped.push_back(c);
        escaped.push_back(c);
    }
    return escaped;
}

void display_text_in_terminal(const TerminalSettings& terminalSettings, TextBuffer& textBuffer,
                              std::string_view text) {
    std::vector<std::string> newLines;
    wrap_lines(terminalSettings, text, newLines);
    fix_color(newLines);
    append_to_text_buffer(textBuffer, newLines, terminalSettings);
    print_text_buffer(terminalSettings, textBuffer);
}

int measure_string_length(std::string_view testString, std::string_view newStringSplit0) {
    return visible_width(testString) + 1 + visible_width(newStringSplit0);
}

std::vector<std::string>& wrap_lines(const TerminalSettings& terminalSettings,
                                     std::string_view newString,
                                     std::vector<std::string>& separatedLinesList) {
    // An empty text is a deliberate blank line (the help list's spacer); blanks alone add none.
    if (newString.empty()) {
        separatedLinesList.emplace_back();
        return separatedLinesList;
    }
    const int width = std::max(availableSpace(terminalSettings), MIN_LINE_WIDTH);
    // Split at U+0020 only: consecutive blanks, and a leading or trailing one, give empty words.
    std::deque<std::string> words;
    for (std::string& word : textUtils::split_at_blanks(newString))
        words.push_back(std::move(word));
    for (;;) {
        std::string line;
        int measured = measure_string_length(line, words.front());
        if (measured > width) {
            // A word no line can hold (a long typed word) goes out in pieces, each on a
            // line of its own with its blank.
            const std::string word = words.front();
            const std::size_t cut = break_point(word, width - 1);
            words.front() = word.substr(0, cut);
            if (cut < word.size()) words.insert(words.begin() + 1, word.substr(cut));
            measured = measure_string_length(line, words.front());
        }
        while (!words.empty() && measured <= width) {
            line.append(words.front()).push_back(' ');
            words.pop_front();
            if (!words.empty()) measured = measure_string_length(line, words.front());
        }
        if (line.find_first_not_of(' ') != std::string::npos) {
            separatedLinesList.push_back(std::move(line));
        }
        if (words.empty()) return separatedLinesList;
        // The rest is wrapped again with a blank after its last word, as one more empty word.
        words.emplace_back();
    }
}

std::vector<std::string>& fix_color(std::vector<std::string>& separatedLinesList) {
    for (std::size_t i = 1; i < separatedLinesList.size(); ++i) {
        // The colour tag opened last after the line's last closing tag, read as the terminal
        // reads the line: escaped brackets the player typed are characters, never a tag.
        std::string_view open;
        for (cellterm::markup::Reader reader(separatedLinesList[i - 1]); !reader.done();) {
            const cellterm::markup::Piece piece = reader.next();
            if (piece.kind != cellterm::markup::Piece::Kind::Tag) continue;
            if (piece.source == closingTag) {
                open = {};
            } else if (piece.tag_body().starts_with("color=")) {
                open = piece.source;
            }
        }
        if (!open.empty()) separatedLinesList[i].insert(0, std::string(open));
    }
    return separatedLinesList;
}

TextBuffer& append_to_text_buffer(TextBuffer& textBuffer,
                                  const std::vector<std::string>& separatedLinesList,
                                  const TerminalSettings& terminalSettings) {
    const std::size_t size = static_cast<std::size_t>(std::max(terminalSettings.textBufferSize, 0));
    const std::size_t incoming = separatedLinesList.size();
    if (textBuffer.size() + incoming <= size) {
        textBuffer.insert(textBuffer.end(), separatedLinesList.begin(), separatedLinesList.end());
        return textBuffer;
    }
    // The buffer keeps its length, the oldest lines scrolling out; an empty one
    // fills up to its size with the newest lines.
    const std::size_t keep = textBuffer.empty() ? size : textBuffer.size();
    if (incoming >= keep) {
        textBuffer.assign(separatedLinesList.end() - static_cast<std::ptrdiff_t>(keep),
                          separatedLinesList.end());
    } else {
        textBuffer.erase(textBuffer.begin(),
                         textBuffer.begin() + static_cast<std::ptrdiff_t>(incoming));
        textBuffer.insert(textBuffer.end(), separatedLinesList.begin(), separatedLinesList.end());
    }
    return textBuffer;
}

void clear_text_area(const TerminalSettings& terminalSettings) {
    cellterm::clear_area(terminalSettings.indentLeft, terminalSettings.textStartingLine,
                         to_int(terminalSettings.windowWidth) - terminalSettings.indentRight,
                         terminalSettings.textStartingLine + terminalSettings.textBufferSize);
}

void print_text_buffer(const TerminalSettings& terminalSettings, const TextBuffer& textBuffer) {
    clear_text_area(terminalSettings);
    for (std::size_t i = 0; i < textBuffer.size(); ++i) {
        cellterm::printf(terminalSettings.indentLeft,
                         terminalSettings.textStartingLine + static_cast<int>(i), textBuffer[i]);
    }
    cellterm::delay(terminalSettings.delay);
    cellterm::refresh();
}

TextBuffer generate_text_buffer(int textBufferSize) {
    return TextBuffer(static_cast<std::size_t>(std::max(textBufferSize, 0)));
}

PlayerInput read_player_input(const TerminalSettings& terminalSettings,
                              const TextBuffer& textBuffer) {
    const cellterm::ReadResult result =
        cellterm::read_str(terminalSettings.indentLeft,
                           terminalSettings.textStartingLine + static_cast<int>(textBuffer.size()),
                           "", to_int(terminalSettings.windowWidth) - terminalSettings.indentRight);
    if (result.code == cellterm::TK_INPUT_CANCELLED) {
        return PlayerInput{.text = "", .cancelled = true, .closed = result.closed};
    }
    return PlayerInput{.text = result.text, .cancelled = false, .closed = result.closed};
}

PlayerInput read_fresh_player_input(const TerminalSettings& terminalSettings,
                                    const TextBuffer& textBuffer) {
    cellterm::drop_typed_ahead();
    return read_player_input(terminalSettings, textBuffer);
}

bool is_yes_answer(std::string_view typed) {
    constexpr std::array<std::string_view, 5> yesAnswers{"s", "sí", "si", "y", "yes"};
    return std::find(yesAnswers.begin(), yesAnswers.end(), typed) != yesAnswers.end();
}

void display_loading_dots(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    growing_dots(terminalSettings, textBuffer, 0);
}

void display_loading_dots_slow(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    growing_dots(terminalSettings, textBuffer, 333);
}

void display_loading_dots_v_slow(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    turn_pause(terminalSettings, 0);
    growing_dots(terminalSettings, textBuffer, 1100);
}

void display_loading_dots_vvv_slow(const TerminalSettings& terminalSettings,
                                   TextBuffer& textBuffer) {
    turn_pause(terminalSettings, 1400);
    growing_dots(terminalSettings, textBuffer, 1400);
}

void display_loading_dots_inline(const TerminalSettings& terminalSettings, TextBuffer& textBuffer) {
    for (int dot = 0; dot < 3; ++dot) {
        turn_pause(terminalSettings, 0);
        last_line(textBuffer).push_back('.');
        print_text_buffer(terminalSettings, textBuffer);
    }
    clear_input(terminalSettings, textBuffer);
    turn_pause(terminalSettings, 0);
}

void clear_input(const TerminalSettings&, TextBuffer&) {}

}  // namespace terminalManager

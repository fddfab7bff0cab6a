#include "userInterface/terminalManager.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <deque>
#include <iostream>

#include "cellterm/cellterm.hpp"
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

int occurrences(std::string_view text, std::string_view tag) {
    int count = 0;
    for (std::size_t at = text.find(tag); at != std::string_view::npos;
         at = text.find(tag, at + tag.size())) {
        ++count;
    }
    return count;
}

int invisible_characters(std::string_view text) {
    int hidden = 0;
    for (std::string_view tag : colorCodes) {
        hidden += occurrences(text, tag) * static_cast<int>(tag.size());
    }
    return hidden + occurrences(text, closingTag) * static_cast<int>(closingTag.size());
}

// Length of the recognised tag starting at `pos`, or 0.
std::size_t tag_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size() || text[pos] != '[') return 0;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with(closingTag)) return closingTag.size();
    for (std::string_view tag : colorCodes) {
        if (rest.starts_with(tag)) return tag.size();
    }
    return 0;
}

// Where to cut a word too wide for any line, so that its head shows at most
// `budget` columns. Tags stay whole (and count nothing, as the wrap measures
// them), "[[" and "]]" stay paired so a bracket the player typed is not halved,
// and a code point is never split. At least one character always goes, so the
// wrap moves on whatever the width.
std::size_t break_point(std::string_view word, int budget) {
    std::size_t pos = 0;
    std::size_t cut = 0;
    int width = 0;
    while (pos < word.size()) {
        if (const std::size_t tag = tag_at(word, pos)) {
            pos += tag;
            cut = pos;
            continue;
        }
        std::size_t next = pos;
        int unitWidth = 1;
        const bool pair = pos + 1 < word.size() && word[pos] == word[pos + 1] &&
                          (word[pos] == ']' || (word[pos] == '[' && !tag_at(word, pos + 1)));
        if (pair) {
            next += 2;
            unitWidth = 2;
        } else {
            cellterm::utf8::decode_next(word, next);
        }
        if (width + unitWidth > budget) {
            if (width > 0) break;
            return pair ? pos + 1 : next;  // a line one column wide takes half a pair
        }
        width += unitWidth;
        pos = next;
        cut = pos;
    }
    return cut;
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
    const auto length = [](std::string_view s) {
        return static_cast<int>(cellterm::utf8::length(s)) - invisible_characters(s);
    };
    return length(testString) + 1 + length(newStringSplit0);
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
    constexpr std::string_view opening = "[color=";
    for (std::size_t i = 1; i < separatedLinesList.size(); ++i) {
        const std::string_view previous = separatedLinesList[i - 1];
        if (previous.find(opening) == std::string_view::npos) continue;
        const std::size_t lastClose = previous.rfind(closingTag);
        const std::string_view tail =
            lastClose == std::string_view::npos ? previous : previous.substr(lastClose);
        if (tail.find(opening) == std::string_view::npos) continue;
        const std::size_t start = tail.rfind('[');
        const std::size_t end = tail.find(']', start);
        // A stray "[" the player typed is not a tag: carry nothing rather than half a tag.
        if (end == std::string_view::npos) continue;
        separatedLinesList[i].insert(0, tail.substr(start, end - start + 1));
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

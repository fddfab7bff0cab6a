#include "userInterface/terminalManager.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iostream>
#include <optional>
#include <utility>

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

// A word read once, piece by piece, and handed out in the parts the wrap places. A part is the
// rest of the word when it shows at most `budget` columns; otherwise the longest head of it
// that does, cut between pieces of markup (a tag, an escaped bracket and a code point stay
// whole), the pieces that show nothing going with the head. A head always shows something, so
// the wrap moves on whatever the width.
class WordParts {
  public:
    struct Part {
        std::string_view text;
        int width = 0;
        bool rest = false;  // the whole rest of the word
    };

    explicit WordParts(std::string_view word) : word_(word), reader_(word) {}

    Part next(int budget) {
        const std::size_t start = taken_;
        int width = 0;
        for (;;) {
            if (!ahead_) {
                if (reader_.done()) break;
                const int pieceWidth = piece_width(reader_.next());
                ahead_ = Ahead{reader_.position(), pieceWidth};
            }
            if (width > 0 && width + ahead_->width > budget && ahead_->width > 0)
                return Part{word_.substr(start, taken_ - start), width, false};
            width += ahead_->width;
            taken_ = ahead_->end;
            ahead_.reset();
        }
        return Part{word_.substr(start), width, true};
    }

  private:
    // A piece read but not yet in a part: the reader never goes back, so that every piece is
    // read once however many parts the word makes.
    struct Ahead {
        std::size_t end;
        int width;
    };
    std::string_view word_;
    cellterm::markup::Reader reader_;
    std::optional<Ahead> ahead_;
    std::size_t taken_ = 0;  // bytes of the word handed out
};

// A line the wrap is building, with the columns it shows read whole, as it will be printed:
// a "[" that no "]" follows yet may still open a tag with a "]" of a later word, so the line
// is read again from the first such bracket when a "]" comes, and only from there.
class WrappedLine {
  public:
    bool empty() const { return text_.empty(); }
    int width() const { return settled_ + unsettled_; }
    bool blank() const { return text_.find_first_not_of(' ') == std::string::npos; }
    std::string take() { return std::move(text_); }

    // Adds a word and the blank after it.
    void add(std::string_view word) {
        std::size_t from = text_.size();
        text_.append(word).push_back(' ');
        if (const std::size_t close = word.rfind(']'); close != std::string_view::npos) {
            lastClose_ = from + close;
            if (open_ != std::string::npos) {
                from = std::exchange(open_, std::string::npos);
                unsettled_ = 0;
            }
        }
        cellterm::markup::Reader reader(std::string_view(text_).substr(from));
        while (!reader.done()) {
            const std::size_t at = from + reader.position();
            const cellterm::markup::Piece piece = reader.next();
            if (open_ == std::string::npos && piece.source == "[" &&
                (lastClose_ == std::string::npos || lastClose_ < at))
                open_ = at;
            (open_ == std::string::npos ? settled_ : unsettled_) += piece_width(piece);
        }
    }

  private:
    std::string text_;
    int settled_ = 0;                       // columns before the first unclosed "["
    int unsettled_ = 0;                     // columns from it on
    std::size_t open_ = std::string::npos;  // the first "[" that no "]" follows yet
    std::size_t lastClose_ = std::string::npos;
};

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
    const std::vector<std::string> words = textUtils::split_at_blanks(newString);
    // Still to place: the words from `next` on, the first of them perhaps in part, then one
    // empty word for every line closed before the end, which adds a blank to the last line.
    std::size_t next = 0;
    std::optional<WordParts> parts;
    std::optional<WordParts::Part> part;  // the next part of words[next], once read
    std::size_t emptyWords = 0;
    for (;;) {
        WrappedLine line;
        for (;;) {
            if (next < words.size()) {
                if (!part) {
                    if (!parts) parts.emplace(words[next]);
                    part = parts->next(width - 1);
                }
                if (!part->rest) {
                    // A word no line can hold (a long typed word) goes out in pieces, each on a
                    // line of its own with its blank; none of the rest could follow it there.
                    if (line.empty()) line.add(std::exchange(part, std::nullopt)->text);
                    break;
                }
                // The first word of a line goes on it whatever it shows, so the wrap ends even
                // on a tag wider than the line.
                if (!line.empty() && line.width() + 1 + part->width > width) break;
                line.add(std::exchange(part, std::nullopt)->text);
                parts.reset();
                ++next;
            } else if (emptyWords > 0) {
                if (!line.empty() && line.width() + 1 > width) break;
                line.add("");
                --emptyWords;
            } else {
                break;
            }
        }
        if (!line.blank()) separatedLinesList.push_back(line.take());
        if (next == words.size() && emptyWords == 0) return separatedLinesList;
        ++emptyWords;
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

bool is_no_answer(std::string_view typed) { return typed == "n" || typed == "no"; }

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

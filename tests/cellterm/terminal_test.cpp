/*
 * Exercises the cellterm terminal through headless sessions: drawing with put and print into a
 * scene that reaches the visible screen only on refresh, layering of tiles and glyphs, clearing,
 * settings given to set before and after open, closing, and reading lines from scripted input.
 * Each test builds a HeadlessSession, or a Terminal over a HeadlessBackend. The free functions
 * such as put and refresh act on the process terminal that the session installs, and checks go
 * through top_code, fg, bg, text and scene layers. Files gives each test a scratch folder, and
 * small backend subclasses inject a missing display, a close during a delay, or an exit inside
 * close.
 */
#include "cellterm/terminal.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cellterm/cellterm.hpp"
#include "cellterm/headless.hpp"
#include "support/gameTestSupport.hpp"

namespace cellterm {
namespace {

using testing::HeadlessBackend;
using testing::HeadlessSession;
using testSupport::StdinScript;

// WHITE is the foreground a fresh terminal draws with, BLACK is the background of cells never
// written, and MAP_BK is the value the tests expect after bkcolor("#181818").
constexpr color_t WHITE = 0xFFFFFFFF;
constexpr color_t BLACK = 0xFF000000;
constexpr color_t MAP_BK = 0xFF181818;
// ICON, PLAYER, EMPTY and FRAME_LEFT all lie inside the 72 codes that GameWindow registers from
// 0x1100, so put draws them as tiles; LOGO is the first code past that range and is registered on
// its own.
constexpr char32_t ICON = 0x1100, PLAYER = 0x110F, EMPTY = 0x1147, FRAME_LEFT = 0x1130;
constexpr char32_t LOGO = 0x1148;

// A session with the game's window size and its tile sheet registered without a picture.
struct GameWindow : HeadlessSession {
    // The 102x30 size is what the full-width row_text comparisons rely on. The sheet's arguments
    // give each tile the one-cell overhang to the right that the first test checks, and
    // composition is switched on so that outputs stack as layers instead of replacing the cell.
    GameWindow() {
        EXPECT_TRUE(set("window: size=102x30"));
        register_tiles(0x1100, 72, 2, 1);
        register_tiles(LOGO, 1, 1, 1);
        composition(TK_ON);
    }
};

// A scratch folder with files the tests write.
class Files {
  public:
    Files() {
        // The folder name joins the process id with a per-process counter, so parallel test
        // processes never share a folder, and neither do several Files in one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("cellterm_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
    }
    // Everything the test wrote goes with the folder when the test ends.
    ~Files() { std::filesystem::remove_all(dir_); }
    // A picture of w x h pixels as far as its PNG header tells.
    std::string png(const std::string& name, unsigned w, unsigned h) {
        // No pixel data follows the header; the tests rely only on the width and height written
        // after it.
        std::string bytes = "\x89PNG\r\n\x1a\n";
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        // Each dimension goes out as four bytes, most significant first: w = 128 appends 0, 0, 0,
        // 128 and h = 144 appends 0, 0, 0, 144.
        for (unsigned v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>(v >> shift & 0xFF);
        bytes += std::string("\x08\x06\0\0\0", 5);
        return file(name, bytes);
    }
    std::string file(const std::string& name, const std::string& bytes) {
        // The bytes are written as given, so the same helper makes both pictures and files that
        // are not pictures at all.
        const std::string path = (dir_ / name).string();
        testSupport::write_bytes(path, bytes);
        return path;
    }
    // Only builds the path and creates nothing, which is how the tests name files that are
    // missing.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    // Inline so it is defined inside the class; it grows by one for each Files made in this
    // process.
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};

TEST(TerminalTest, TileIsAnchoredAndItsFootprintTakesTheBackground) {
    GameWindow s;
    bkcolor("#181818");
    color("light blue");
    put(4, 3, ICON);
    put(101, 5, ICON);  // its overhang falls outside the window
    refresh();
    EXPECT_EQ(s.top_code(4, 3), ICON);
    EXPECT_EQ(s.fg(4, 3), color_from_name("light blue"));
    EXPECT_EQ(s.top_code(5, 3), 0u);  // the overhang belongs to the anchor cell only
    EXPECT_EQ(s.bg(4, 3), MAP_BK);
    // The overhang cell takes the tile's background though it holds no code; the cells on either
    // side keep the untouched black.
    EXPECT_EQ(s.bg(5, 3), MAP_BK);
    EXPECT_EQ(s.bg(6, 3), BLACK);
    EXPECT_EQ(s.bg(3, 3), BLACK);
    // A tile anchored in the last column is still drawn; only its overhang, which would be column
    // 102, is dropped.
    EXPECT_EQ(s.top_code(101, 5), ICON);
    EXPECT_EQ(s.bg(101, 5), MAP_BK);

    // The logo spreads over many cells but takes the background of its own cell only.
    bkcolor("black");
    // The logo is registered as one code with a single-cell footprint, so with the background now
    // black its own cell shows black.
    put(30, 0, LOGO);
    refresh();
    EXPECT_EQ(s.top_code(30, 0), LOGO);
    EXPECT_EQ(s.bg(30, 0), BLACK);
}

TEST(TerminalTest, CompositionKeepsTheMapAndFramesTidy) {
    GameWindow s;
    bkcolor("#181818");
    color("light blue");
    put(4, 3, ICON);
    color("dark red");
    put(4, 3, PLAYER);  // the player stands on the icon
    bkcolor("black");
    color("white");
    for (int redraw = 0; redraw < 20; ++redraw) put(2, 3, FRAME_LEFT);  // never cleared
    // With composition on, the player lands above the icon as a second layer, and each layer keeps
    // the colour that was current when it was put.
    EXPECT_EQ(s.scene().at(4, 3).layers,
              (std::vector<Layer>{{ICON, color_from_name("light blue")},
                                  {PLAYER, color_from_name("dark red")}}));
    // Twenty redraws of the same code in the same colour still leave one layer, so drawing the
    // frame every turn does not pile layers up.
    EXPECT_EQ(s.scene().at(2, 3).layers.size(), 1u);

    // The map panel's clear starts right of the frame: the frame tile stays, its overhang
    // cell is cleared.
    clear_area(3, 2, 32, 14);
    // clear_area takes x, y, width and height, so (3, 2, 32, 14) covers columns 3 to 34 and rows 2
    // to 15; column 2 lies outside it and keeps the frame tile.
    EXPECT_EQ(s.scene().at(2, 3).layers.size(), 1u);
    EXPECT_TRUE(s.scene().at(4, 3).layers.empty());
    EXPECT_TRUE(s.scene().at(3, 3).layers.empty());
}

TEST(TerminalTest, PrintedTextOverFillTiles) {
    GameWindow s;
    bkcolor("#181818");
    color("#181818");
    put(4, 17, EMPTY);
    put(6, 17, EMPTY);
    color("white");
    // The text puts F at column 5, a blank at 6 and + at 7; the markup tag takes no cells and
    // colours only the +.
    print(5, 17, "F [color=pink]+");
    refresh();
    EXPECT_EQ(s.text(5, 17, 1), "F");
    EXPECT_EQ(s.text(7, 17, 1), "+");
    EXPECT_EQ(s.top_code(4, 17), EMPTY);
    EXPECT_EQ(s.top_code(6, 17), EMPTY);  // a printed blank keeps the tile underneath
    EXPECT_EQ(s.bg(6, 17), MAP_BK);
    EXPECT_EQ(s.fg(7, 17), color_from_name("pink"));
    EXPECT_EQ(s.scene().at(5, 17).layers.size(), 1u);  // no tile there, the glyph alone
}

TEST(TerminalTest, PrintUsesTheCurrentColoursAndClipsAtTheEdges) {
    GameWindow s;
    color("yellow");
    bkcolor("#181818");
    // The visible text "un palo y una roca" is 18 cells, so it fills columns 35 to 52. The p of
    // palo sits at 38, the y at 43 and the u of una at 45, and column 53 is never written.
    print(35, 2, "un [color=cyan]palo[/color] y [color=azure]una roca");
    // Starting at column 100 of a 102-wide row leaves room for two characters; the c is dropped
    // rather than wrapped to the next row.
    print(100, 3, "abc");
    // Starting two columns left of the window drops a and b, which leaves cd at columns 0 and 1.
    print(-2, 4, "abcd");
    // The newline moves output to row 30, past the last row, so only ab is drawn.
    print(0, 29, "ab\ncd");
    print(0, 40, "nowhere");
    // A negative column, a negative code and a code one past the Unicode maximum of 0x10FFFF are
    // each expected to write nothing, which the check of cell (0, 0) below confirms.
    put(-1, 0, 'x');
    put(0, 0, -5);
    put(0, 0, 0x110000);
    refresh();
    EXPECT_EQ(s.text(35, 2, 23), "un palo y una roca     ");
    EXPECT_EQ(s.fg(35, 2), color_from_name("yellow"));
    EXPECT_EQ(s.fg(38, 2), color_from_name("cyan"));
    EXPECT_EQ(s.fg(43, 2), color_from_name("yellow"));
    EXPECT_EQ(s.fg(45, 2), color_from_name("azure"));
    EXPECT_EQ(s.bg(44, 2), MAP_BK);
    EXPECT_EQ(s.bg(53, 2), BLACK);  // not written
    // The tags changed nothing for later output.
    EXPECT_EQ(s.terminal().current_color(), color_from_name("yellow"));
    EXPECT_EQ(s.terminal().current_bkcolor(), MAP_BK);
    EXPECT_EQ(s.row_text(3).substr(100), "ab");  // clipped, not wrapped
    EXPECT_EQ(s.row_text(4).substr(0, 3), "cd ");
    EXPECT_EQ(s.row_text(29).substr(0, 3), "ab ");
    EXPECT_EQ(s.top_code(0, 0), 0u);
    // Rows 0, 1 and 5 received no output that fits, so each refreshes as 102 blanks.
    for (int y : {0, 1, 5}) EXPECT_EQ(s.row_text(y), std::string(102, ' ')) << y;
}

TEST(TerminalTest, PutOfAnUnregisteredCodeDrawsAGlyph) {
    GameWindow s;
    put(0, 0, U'ñ');
    // 0x1200 is outside both registered ranges, so it is drawn as a character, like ñ, with no
    // footprint background.
    put(1, 0, 0x1200);
    refresh();
    EXPECT_EQ(s.text(0, 0, 2), "ñ\u1200");
    EXPECT_EQ(s.bg(1, 0), BLACK);
}

TEST(TerminalTest, WithoutCompositionOutputReplacesTheCell) {
    GameWindow s;
    composition(TK_OFF);
    put(4, 3, ICON);
    put(4, 3, PLAYER);
    print(10, 0, "ab");
    // Without composition each output replaces its cell: the printed blank empties column 10, and
    // c replaces b at column 11.
    print(10, 0, " c");
    EXPECT_EQ(s.scene().at(4, 3).layers, (std::vector<Layer>{{PLAYER, WHITE}}));
    EXPECT_TRUE(s.scene().at(10, 0).layers.empty());
    EXPECT_EQ(s.scene().at(11, 0).layers, (std::vector<Layer>{{U'c', WHITE}}));
}

TEST(TerminalTest, ClearingUsesTheCurrentBackgroundAndKeepsColours) {
    GameWindow s;
    print(0, 0, "hola");
    color("red");
    bkcolor("#181818");
    // The whole window is filled with the current background, MAP_BK, while the foreground colour
    // set before the clear stays current.
    clear();
    EXPECT_TRUE(s.scene().at(0, 0).layers.empty());
    EXPECT_EQ(s.scene().at(101, 29).bg, MAP_BK);
    EXPECT_EQ(s.terminal().current_color(), color_from_name("red"));
    bkcolor("black");
    // A width of 2 and a height of 1 cover cells (0, 0) and (1, 0) only, so (2, 0) keeps MAP_BK
    // from the full clear.
    clear_area(0, 0, 2, 1);
    EXPECT_EQ(s.scene().at(1, 0).bg, BLACK);
    EXPECT_EQ(s.scene().at(2, 0).bg, MAP_BK);
}

TEST(TerminalTest, NothingShowsUntilRefresh) {
    GameWindow s;
    print(0, 0, "hola");
    EXPECT_EQ(s.row_text(0), std::string(102, ' '));
    EXPECT_EQ(s.refreshes(), 0);
    refresh();
    EXPECT_EQ(s.row_text(0).substr(0, 4), "hola");
    // Drawing goes to the scene only; row_text reads what was last refreshed, so the old word
    // stays on screen until the next refresh.
    print(0, 0, "adiós");
    EXPECT_EQ(s.row_text(0).substr(0, 5), "hola ");
    refresh();
    EXPECT_EQ(s.refreshes(), 2);
    // Trailing blanks are trimmed from each dumped row. The first 8 bytes are therefore adiós,
    // which is six bytes in UTF-8 with the two-byte ó, followed by two line ends.
    EXPECT_EQ(s.dump().substr(0, 8), "adiós\n\n");
    // find gives the column and row where the text starts, here column 1 of row 0, and converts to
    // false when the text is not on screen.
    EXPECT_EQ(s.find("diós"), (std::pair{1, 0}));
    EXPECT_FALSE(s.find("hola"));
}

TEST(TerminalTest, DelaysRunOnTheVirtualClock) {
    HeadlessSession s;
    for (int ms : {125, 1000, 0, -5, 2400}) delay(ms);
    EXPECT_EQ(s.delays(), (std::vector<int>{125, 1000, 0, -5, 2400}));
    // Every delay is recorded as asked, but only the positive ones move the clock: 125 + 1000 +
    // 2400 = 3525.
    EXPECT_EQ(s.clock_ms(), 3525);
}

TEST(TerminalTest, AfterCloseEverythingIsInert) {
    GameWindow s;
    print(0, 0, "hola");
    refresh();
    close();
    close();  // closing twice is harmless
    EXPECT_FALSE(is_open());
    EXPECT_FALSE(s.is_open());
    print(0, 0, "adiós");
    put(4, 3, ICON);
    clear();
    clear_area(0, 0, 10, 10);
    refresh();
    delay(1000);
    EXPECT_EQ(s.text(0, 0, 4), "hola");
    EXPECT_EQ(s.scene().at(0, 0).layers.size(), 1u);
    EXPECT_TRUE(s.scene().at(4, 3).layers.empty());
    EXPECT_EQ(s.refreshes(), 1);
    EXPECT_TRUE(s.delays().empty());
    // The queued line stays unread and is counted as two pending inputs.
    s.line("no one reads this");
    const ReadResult r = read_str(35, 2, "", 100);
    EXPECT_EQ(r.code, TK_INPUT_CANCELLED);
    EXPECT_EQ(r.text, "");
    EXPECT_TRUE(r.closed);
    EXPECT_EQ(s.pending_input(), 2u);
    // A closed terminal cannot be reopened, and set refuses changes, so the scene stays 102
    // columns wide.
    EXPECT_FALSE(open());
    EXPECT_FALSE(set("window: size=10x10"));
    EXPECT_EQ(s.scene().width(), 102);
}

TEST(TerminalTest, ReadsAfterCloseAreBoundedInScriptedRuns) {
    HeadlessSession s;
    close();
    // Each read after close returns closed at once. A scripted session allows MAX_IDLE_READS such
    // reads in a row and throws ScriptExhausted on the next, so a game loop that keeps asking
    // cannot hang the run.
    for (int i = 0; i < testing::MAX_IDLE_READS; ++i) EXPECT_TRUE(read_str(0, 0, "", 5).closed);
    EXPECT_THROW(read_str(0, 0, "", 5), testing::ScriptExhausted);
}

TEST(TerminalTest, SetLoadsPicturesAndNamesWhatIsMissing) {
    Files files;
    // A 128x144 picture cut into 16x16 tiles gives 8 columns by 9 rows, which is the 72 tiles and
    // 8 columns checked below.
    const std::string sheet = files.png("tileset.png", 128, 144);
    const std::string odd = files.png("odd.png", 130, 150);
    const std::string logo = files.png("logo.png", 256, 256);
    const std::string text = files.file("notes.png", "not a picture at all, no");
    HeadlessSession s;
    EXPECT_TRUE(set("0x1100: " + sheet + ", size=16x16, spacing=2x1"));
    EXPECT_TRUE(set("0x1148: " + logo + ", size=256x256"));
    ASSERT_EQ(s.terminal().tiles().size(), 2u);
    // find_tile returns the range that contains the code, so the last code of the sheet, 0x1147,
    // finds the range that starts at 0x1100.
    const TileRange* t = find_tile(s.terminal().tiles(), 0x1147);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->first, 0x1100u);
    EXPECT_EQ(t->count, 72);
    EXPECT_EQ(t->columns, 8);
    EXPECT_EQ(t->span_x, 2);
    t = find_tile(s.terminal().tiles(), LOGO);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->count, 1);
    EXPECT_EQ(t->span_x, 1);
    // Codes just after the logo and just before the sheet belong to no range and give null.
    EXPECT_EQ(find_tile(s.terminal().tiles(), 0x1149), nullptr);
    EXPECT_EQ(find_tile(s.terminal().tiles(), 0x10FF), nullptr);

    // Registering the same first code point again replaces the range; partial tiles are dropped.
    EXPECT_TRUE(set("0x1100: " + odd + ", size=16x16"));
    ASSERT_EQ(s.terminal().tiles().size(), 2u);
    EXPECT_EQ(find_tile(s.terminal().tiles(), 0x1100)->count, 72);
    EXPECT_EQ(find_tile(s.terminal().tiles(), 0x1100)->span_x, 1);

    // A missing path and a file that is not a picture both fail; the error names the path, and no
    // range is registered for 0x1200.
    for (const std::string& bad : {files.path("missing.png"), text}) {
        EXPECT_FALSE(set("0x1200: " + bad + ", size=16x16"));
        EXPECT_NE(last_error().find(bad), std::string::npos) << last_error();
        EXPECT_EQ(find_tile(s.terminal().tiles(), 0x1200), nullptr);
    }
    // Every call is recorded, failed ones included: two registrations, one replacement and two
    // failures make five.
    EXPECT_EQ(s.set_calls().size(), 5u);
    EXPECT_EQ(s.set_calls()[1], "0x1148: " + logo + ", size=256x256");
}

TEST(TerminalTest, WindowAndFontSettings) {
    Files files;
    const std::string font = files.file("font.ttf", "pretend font bytes");
    HeadlessSession s;
    // Groups are separated by semicolons and options by commas; the space before the comma after
    // the title is expected to be trimmed away.
    const std::string game_window =
        "window: title=Marevanta ,size=102x30, cellsize=8x16, icon=" + files.path("missing.ico") +
        "; font: " + font + ", size=18";
    EXPECT_TRUE(set(game_window));  // an icon that is not there just means no icon
    EXPECT_EQ(s.scene().width(), 102);
    EXPECT_EQ(s.scene().height(), 30);
    ASSERT_TRUE(s.backend().window());
    EXPECT_EQ(s.backend().window()->title, "Marevanta");
    EXPECT_EQ(s.backend().window()->cell_height, 16);
    ASSERT_TRUE(s.backend().font());
    EXPECT_EQ(s.backend().font()->size, 18);

    const std::string missing = files.path("marevanta_mono.ttf");
    // The font file is missing, so the call fails and names the path, yet the window part of the
    // same call is still applied.
    EXPECT_FALSE(set("window: title=Other; font: " + missing + ", size=18"));
    EXPECT_NE(last_error().find(missing), std::string::npos) << last_error();
    EXPECT_EQ(s.backend().window()->title, "Other");  // the good part still applies

    // A zero width is refused with an error that mentions size, and the scene keeps its 102
    // columns.
    EXPECT_FALSE(set("window: size=0x30"));
    EXPECT_NE(last_error().find("size"), std::string::npos);
    EXPECT_EQ(s.scene().width(), 102);
}

TEST(TerminalTest, SettingsGivenBeforeOpenApplyWhenItOpens) {
    Files files;
    const std::string sheet = files.png("tileset.png", 128, 144);
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& b = *backend;
    Terminal t(std::move(backend));
    EXPECT_FALSE(t.is_open());
    // Before open, set changes the scene size at once, but the backend has no window yet and the
    // tile sheet is not loaded until open runs.
    EXPECT_TRUE(t.set("window: size=40x10; 0x1100: " + sheet + ", size=16x16, spacing=2x1"));
    EXPECT_EQ(t.scene().width(), 40);
    EXPECT_FALSE(b.window());
    EXPECT_TRUE(t.tiles().empty());
    EXPECT_TRUE(t.read_str(0, 0, "", 5).closed);  // nothing to type into yet
    ASSERT_TRUE(t.open());
    // A second open on an open terminal still reports success.
    EXPECT_TRUE(t.open());
    EXPECT_TRUE(t.is_open());
    ASSERT_TRUE(b.window());
    EXPECT_EQ(b.window()->columns, 40);
    EXPECT_EQ(t.tiles().size(), 1u);
}

TEST(TerminalTest, OpenFailureIsToldByLastError) {
    struct NoDisplay : HeadlessBackend {
        // The backend reports its failure through the error string, and the terminal hands that
        // text on unchanged through last_error.
        bool open(std::string& error) override {
            error = "cannot open the window: no display";
            return false;
        }
    };
    Terminal t(std::make_unique<NoDisplay>());
    EXPECT_FALSE(t.open());
    EXPECT_FALSE(t.is_open());
    EXPECT_EQ(t.last_error(), "cannot open the window: no display");
}

// A window whose close button is clicked during the n-th delay.
struct CloseDuringDelay : HeadlessBackend {
    int close_at = 0;
    int waits = 0;
    // The base wait runs first; then, on the close_at-th wait, counting from 1, a close request is
    // raised.
    void wait(int ms, bool& close_requested) override {
        HeadlessBackend::wait(ms, close_requested);
        if (++waits == close_at) close_requested = true;
    }
};

TEST(TerminalTest, CloseRequestOutsideAReadIsRememberedOnce) {
    auto backend = std::make_unique<CloseDuringDelay>();
    CloseDuringDelay& b = *backend;
    // The close request comes during the second delay.
    b.close_at = 2;
    Terminal t(std::move(backend));
    ASSERT_TRUE(t.open());
    b.push({InputEvent::Kind::Text, "sí"});
    b.push({InputEvent::Kind::Enter, {}});
    // Once the close is requested, the third and fourth delays return without waiting, so only two
    // reach the backend.
    for (int ms : {1000, 1000, 1000, 1000}) t.delay(ms);
    EXPECT_EQ(b.delays(), (std::vector<int>{1000, 1000}));  // later pauses are cut short
    EXPECT_TRUE(t.close_pending());

    // The first read after a close request is cancelled before it takes any input, and it clears
    // the request; the window itself stays open.
    const ReadResult first = t.read_str(35, 2, "", 100);
    EXPECT_EQ(first.code, TK_INPUT_CANCELLED);
    EXPECT_TRUE(first.closed);
    EXPECT_EQ(b.pending(), 2u);  // cancelled before taking any input
    EXPECT_FALSE(t.close_pending());
    EXPECT_TRUE(t.is_open());  // only the game closes the window

    t.delay(125);
    EXPECT_EQ(b.delays().size(), 3u);
    const ReadResult second = t.read_str(35, 2, "", 100);
    // The code is the answer's length in characters: sí has two, though it takes three bytes.
    EXPECT_EQ(second.code, 2);
    EXPECT_EQ(second.text, "sí");
}

TEST(TerminalTest, SessionsInstallAndRestoreTheProcessTerminal) {
    HeadlessSession outer;
    // The session installed its own terminal as the process terminal, and current() returns it.
    Terminal* outer_terminal = &current();
    EXPECT_EQ(outer_terminal, &outer.terminal());
    {
        HeadlessSession inner;
        EXPECT_EQ(&current(), &inner.terminal());
        // This output goes to the inner session's terminal, so the outer scene stays empty.
        print(0, 0, "inner");
    }
    EXPECT_EQ(&current(), outer_terminal);
    EXPECT_TRUE(outer.scene().at(0, 0).layers.empty());

    auto mine = std::make_unique<Terminal>(std::make_unique<HeadlessBackend>());
    Terminal* mine_ptr = mine.get();
    // install hands back ownership of the terminal it replaces. Putting the outer one back returns
    // mine, which is destroyed at the end of that statement, and leaves the outer session's
    // terminal in place for its destructor.
    std::unique_ptr<Terminal> previous = install(std::move(mine));
    EXPECT_EQ(previous.get(), outer_terminal);
    EXPECT_EQ(&current(), mine_ptr);
    EXPECT_EQ(install(std::move(previous)).get(), mine_ptr);
}

TEST(TerminalTest, HeadlessEnvironmentGivesAHeadlessDefault) {
    HeadlessSession s;  // put back afterwards
    const char* before = std::getenv("CELLTERM_HEADLESS");
    const std::string saved = before != nullptr ? before : "";
    ::setenv("CELLTERM_HEADLESS", "1", 1);
    // With no terminal given, a default process terminal is built; with CELLTERM_HEADLESS set, it
    // runs on a HeadlessBackend and starts closed.
    std::unique_ptr<Terminal> session_terminal = install(nullptr);
    EXPECT_NE(dynamic_cast<HeadlessBackend*>(&current().backend()), nullptr);
    EXPECT_FALSE(current().is_open());  // the program opens it
    // The session's terminal is put back before the session ends, and the variable is restored to
    // what it was before the test.
    install(std::move(session_terminal));
    if (before != nullptr)
        ::setenv("CELLTERM_HEADLESS", saved.c_str(), 1);
    else
        ::unsetenv("CELLTERM_HEADLESS");
}

TEST(TerminalTest, ScriptedRunReadsStandardInputAndDumpsEachRead) {
    Files files;
    const std::string dump = files.path("screens.txt");
    // The lines are hola, an escape marker, a close marker, ñandú ending in a carriage return, and
    // an empty line; after them the input ends.
    StdinScript stdin_script("hola\n<<ESC>>\n<<CLOSE>>\nñandú\r\n\n");
    ::setenv("CELLTERM_DUMP", dump.c_str(), 1);
    // The dump path is taken from the environment when the terminal is made, so it can be unset
    // straight afterwards.
    std::unique_ptr<Terminal> t = testing::make_process_terminal();
    ::unsetenv("CELLTERM_DUMP");
    ASSERT_TRUE(t->open());
    ASSERT_TRUE(t->set("window: size=12x8"));
    t->print(0, 0, "¿Nombre?");
    struct Expected {
        int code;
        std::string text;
        bool closed;
    };
    // The carriage return is not counted, so ñandú gives 5. An empty line gives 0, escape cancels
    // without closing, and both the close marker and the end of input cancel with closed set.
    const Expected expected[] = {{4, "hola", false},
                                 {TK_INPUT_CANCELLED, "", false},
                                 {TK_INPUT_CANCELLED, "", true},
                                 {5, "ñandú", false},
                                 {0, "", false},
                                 {TK_INPUT_CANCELLED, "", true}};  // input has ended
    int row = 1;
    for (const Expected& e : expected) {
        // Each read starts at column 2 of its own row, from row 1 to row 6.
        const ReadResult r = t->read_str(2, row++, "", 10);
        EXPECT_EQ(r.code, e.code);
        EXPECT_EQ(r.text, e.text);
        EXPECT_EQ(r.closed, e.closed);
    }
    const std::string screens = testSupport::read_bytes(dump).value();
    // Each read dumps a header giving its number, its position and its maximum length, followed by
    // the eight screen rows as they stood when the read began.
    EXPECT_TRUE(
        screens.starts_with("--- read 1 at (2,1) max 10 ---\n¿Nombre?\n\n\n\n\n\n\n\n"
                            "--- read 2 at (2,2) max 10 ---\n"))
        << screens;
    // By read 5 the screen shows hola on row 1 and ñandú on row 4, both indented two columns,
    // while the cancelled reads left rows 2 and 3 empty.
    EXPECT_NE(screens.find("--- read 5 at (2,5) max 10 ---\n¿Nombre?\n  hola\n\n\n  ñandú\n"),
              std::string::npos)
        << screens;
    EXPECT_NE(screens.find("--- read 6 "), std::string::npos);
}

TEST(TerminalDeathTest, ScriptedRunStopsAQuestionAskedForEver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only one no is ever given, so the endless loop has to be cut by the scripted session's
    // guard, which exits with EXHAUSTED_EXIT_STATUS and a message that contains "reads in a row".
    EXPECT_EXIT(
        {
            StdinScript stdin_script("no\n");
            std::unique_ptr<Terminal> t = testing::make_process_terminal();
            t->open();
            for (;;) t->read_str(0, 0, "", 20);  // a question that takes no answer but yes
        },
        ::testing::ExitedWithCode(testing::EXHAUSTED_EXIT_STATUS), "reads in a row");
}

// A backend that ends the process in the middle of its close, as Xlib does inside the window's
// close on an error it is not told to ignore, and that closes as it is destroyed, as the
// window does. Each close it begins is said on standard error.
struct EndingInItsClose : HeadlessBackend {
    // Destroying the backend begins a close of its own, so a second close would print a second
    // line.
    ~EndingInItsClose() override { close(); }
    void close() override {
        // The count is static, so it runs across every close in the process, whichever object
        // begins it.
        static int begun = 0;
        std::fprintf(stderr, "close %d begun\n", ++begun);
        if (begun == 1) std::exit(1);
    }
};

TEST(TerminalDeathTest, AProcessEndingInsideTheCloseNeverClosesAgain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit still runs the destructors of objects with static storage, so any close begun
    // during them would print "close 2 begun" and break the exact match on standard error.
    EXPECT_EXIT(
        {
            install(std::make_unique<Terminal>(std::make_unique<EndingInItsClose>()));
            current().open();
            cellterm::close();
        },
        ::testing::ExitedWithCode(1), "^close 1 begun\n$");
}

}  // namespace
}  // namespace cellterm

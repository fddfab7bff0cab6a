// The headless terminal: what it reads back and what it remembers of a long run.
#include "cellterm/headless.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cellterm/cellterm.hpp"
#include "cellterm/terminal.hpp"
#include "support/gameTestSupport.hpp"

// What the process holds on the heap, measured from outside the code under test: under
// AddressSanitizer its allocator counts, elsewhere glibc's.
#if defined(__SANITIZE_ADDRESS__)
#define MAREVANTA_HEAP_BY_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MAREVANTA_HEAP_BY_SANITIZER 1
#endif
#endif
#if defined(MAREVANTA_HEAP_BY_SANITIZER)
// The sanitizer runtime's own count, declared as <sanitizer/allocator_interface.h> declares it:
// GCC ships no such header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace cellterm {
namespace {

using testing::HeadlessBackend;
using testing::HeadlessSession;
using testSupport::StdinScript;

constexpr color_t BLACK = 0xFF000000;
constexpr color_t DARK = 0xFF181818;

// A backend that copies the whole grid every time it is shown: what the screen must read back.
struct CopyingBackend : HeadlessBackend {
    Grid copy;
    void present(const Grid& grid, const std::vector<TileRange>& tiles,
                 const std::optional<Caret>& caret) override {
        HeadlessBackend::present(grid, tiles, caret);
        copy = grid;
    }
};

TEST(HeadlessScreenTest, ReadsBackTheSceneAsLastShown) {
    auto backend = std::make_unique<CopyingBackend>();
    CopyingBackend& b = *backend;
    Terminal t(std::move(backend));
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(t.set("window: size=40x12"));
    TileRange icons;
    icons.first = 0x1100;
    icons.count = icons.columns = 4;
    icons.span_x = 2;
    t.register_tiles(icons);
    t.composition(TK_ON);
    t.refresh();

    // Drawing of every kind in a fixed mixed order, the screen read back now and then, so
    // that some showings are read and others are not.
    std::mt19937 chance(1234);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(chance); };
    const char* const texts[] = {"ab [color=red]cd[/color] é", "[[x]] [bkcolor=#181818]y", "  "};
    for (int step = 0; step < 4000; ++step) {
        switch (pick(12)) {
            case 0:
            case 1:
                t.put(pick(44) - 2, pick(14) - 1, 0x1100 + pick(5));
                break;
            case 2:
            case 3:
                t.print(pick(44) - 2, pick(14) - 1, texts[pick(3)]);
                break;
            case 4:
                t.clear_area(pick(44) - 4, pick(14) - 2, pick(20), pick(8));
                break;
            case 5:
                t.bkcolor(pick(2) == 0 ? BLACK : DARK);
                t.color(pick(2) == 0 ? 0xFFFFFFFF : 0xFFFF0000);
                break;
            case 6:
                t.composition(pick(4) == 0 ? TK_OFF : TK_ON);
                break;
            case 7:
            case 8:
                t.refresh();
                break;
            case 9:
                b.push({InputEvent::Kind::Text, "sí"});
                if (pick(2) == 0) b.push({InputEvent::Kind::Backspace, {}});
                b.push({InputEvent::Kind::Enter, {}});
                t.read_str(pick(40), pick(12), pick(2) == 0 ? "" : "ab", 5);
                break;
            case 10:
                if (pick(10) == 0) t.clear();
                break;
            case 11:
                if (pick(20) == 0)
                    t.set("window: size=" + std::to_string(30 + pick(20)) + "x" +
                          std::to_string(8 + pick(8)));
                break;
        }
        if (pick(3) == 0) {
            ASSERT_EQ(b.screen(), b.copy) << "step " << step;
        }
    }
}

TEST(HeadlessScreenTest, BlankUntilFirstShown) {
    HeadlessSession s;
    ASSERT_TRUE(set("window: size=20x5"));
    print(0, 0, "hola");
    EXPECT_EQ(s.screen(), Grid(20, 5));
    refresh();
    EXPECT_EQ(s.screen(), s.scene());
    ASSERT_TRUE(set("window: size=30x6"));  // the screen keeps its size until shown again
    EXPECT_EQ(s.screen().width(), 20);
    EXPECT_EQ(s.text(0, 0, 4), "hola");
    refresh();
    EXPECT_EQ(s.screen().width(), 30);
}

TEST(HeadlessLogsTest, KeepTheMostRecentEntries) {
    HeadlessSession s;
    const std::size_t pauses = 3 * testing::DELAYS_KEPT + 5;
    long long total = 0;
    for (std::size_t i = 0; i < pauses; ++i) {
        delay(static_cast<int>(i % 7));
        total += static_cast<long long>(i % 7);
    }
    const std::vector<int>& kept = s.delays();
    EXPECT_GE(kept.size(), testing::DELAYS_KEPT);
    EXPECT_LT(kept.size(), 2 * testing::DELAYS_KEPT);
    std::vector<int> latest;
    for (std::size_t i = pauses - kept.size(); i < pauses; ++i)
        latest.push_back(static_cast<int>(i % 7));
    EXPECT_EQ(kept, latest);
    EXPECT_EQ(s.clock_ms(), total);  // the clock counts every pause

    const int lines = 3 * static_cast<int>(testing::READS_KEPT) + 2;
    for (int i = 1; i <= lines; ++i) s.line(std::to_string(i));
    for (int i = 1; i <= lines; ++i) read_str(0, 0, "", 10);
    const std::vector<testing::ReadCall>& reads = s.reads();
    EXPECT_GE(reads.size(), testing::READS_KEPT);
    EXPECT_LT(reads.size(), 2 * testing::READS_KEPT);
    for (std::size_t k = 0; k < reads.size(); ++k) {
        const long long number = lines - static_cast<long long>(reads.size() - k) + 1;
        ASSERT_EQ(reads[k].number, number);
        ASSERT_EQ(reads[k].result.text, std::to_string(number));
    }
}

TEST(HeadlessLogsTest, AGamePlayedFromStandardInputKeepsNoPauses) {
    StdinScript script("uno\ndos\ntres\n");
    std::unique_ptr<Terminal> t = testing::make_process_terminal();
    ASSERT_TRUE(t->open());
    for (const char* typed : {"uno", "dos", "tres"}) {
        t->delay(125);
        EXPECT_EQ(t->read_str(0, 0, "", 10).text, typed);
    }
    const auto& backend = dynamic_cast<const HeadlessBackend&>(t->backend());
    EXPECT_TRUE(backend.delays().empty());
    EXPECT_EQ(backend.clock_ms(), 375);
}

// A file holding `text`, open for reading from its start, for as long as it lives.
class TextFile {
  public:
    explicit TextFile(const std::string& text) : file_(std::tmpfile()) {
        if (file_ == nullptr || std::fwrite(text.data(), 1, text.size(), file_) != text.size() ||
            std::fflush(file_) != 0 || ::lseek(::fileno(file_), 0, SEEK_SET) != 0)
            throw std::runtime_error("cannot write a temporary file");
    }
    ~TextFile() { std::fclose(file_); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    int fd() const { return ::fileno(file_); }

  private:
    std::FILE* file_;
};

using LineReader = testing::LineReader;
constexpr std::size_t KEPT = LineReader::LINE_KEPT_BYTES;
constexpr std::size_t CHUNK = LineReader::READ_CHUNK_BYTES;

// Every line the reader hands out, to the end of its file.
std::vector<std::string> lines_of(LineReader& reader) {
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line) == LineReader::Next::line) lines.push_back(line);
    return lines;
}

// The bytes the process has taken from the heap and not given back.
std::size_t heap_in_use() {
#if defined(MAREVANTA_HEAP_BY_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = ::mallinfo2();
    return heap.uordblks + heap.hblkhd;  // small blocks in use, and those mapped on their own
#endif
}

// Lines as a failure shows them: a long one by its length and its ends, many by their count
// and the first and last few.
std::string shown(const std::vector<std::string>& lines) {
    std::string out = std::to_string(lines.size()) + " lines: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines.size() > 8 && i == 4) {
            out += "...; ";
            i = lines.size() - 4;
        }
        const std::string& line = lines[i];
        out += line.size() <= 40 ? "\"" + line + "\""
                                 : std::to_string(line.size()) + " bytes \"" + line.substr(0, 8) +
                                       "..." + line.substr(line.size() - 8) + "\"";
        out += "; ";
    }
    return out;
}

// A file read to its end by a reader of its own, each line checked against `expected` as it
// comes and then let go, as a game lets go of a line once it has taken it in.
struct ReadAndLetGo {
    std::size_t lines = 0;      // the lines handed out
    std::string first_wrong;    // the first of them not as expected, as a failure shows it
    std::size_t most_heap = 0;  // the most the heap held past what it held before the reader,
                                // just after a line was handed out
};

ReadAndLetGo read_and_let_go(int fd, const std::vector<std::string>& expected) {
    ReadAndLetGo out;
    std::string line;
    line.reserve(KEPT);  // room for the longest line handed out, taken before the measure
    const std::size_t before = heap_in_use();
    LineReader reader(fd);
    while (reader.next(line) == LineReader::Next::line) {
        const bool expectedOne = out.lines < expected.size();
        if (out.first_wrong.empty() && (!expectedOne || line != expected[out.lines]))
            out.first_wrong = "line " + std::to_string(out.lines + 1) + ", " + shown({line}) +
                              " not " + (expectedOne ? shown({expected[out.lines]}) : "none");
        ++out.lines;
        const std::size_t now = heap_in_use();
        out.most_heap = std::max(out.most_heap, now > before ? now - before : 0);
    }
    return out;
}

// What the heap may hold, past what it held before, once a reader has handed out a line: that
// line's kept part and one read of the file past it, whatever came before, in room that grows
// by doubling.
constexpr std::size_t HEAP_BOUND = 2 * (KEPT + CHUNK);

TEST(HeadlessLinesTest, ALineOfAnyLengthIsReadInBoundedMemoryItsRestDropped) {
    // A megabyte with no line break: hundreds of reads of the file before the break comes.
    const std::string text = std::string(1 << 20, 'a') + "\nmirar\n";
    TextFile file(text);
    const ReadAndLetGo read = read_and_let_go(file.fd(), {std::string(KEPT, 'a'), "mirar"});
    EXPECT_EQ(read.lines, 2u);
    EXPECT_EQ(read.first_wrong, "");
    EXPECT_LE(read.most_heap, HEAP_BOUND);
}

TEST(HeadlessLinesTest, LinesHandedOutAreLetGoSoALongGameIsReadInBoundedMemory) {
    // A long game's worth of lines, each its own: many reads of the file, far past the bound.
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 50000; ++i) {
        expected.push_back("coger palo " + std::to_string(i));
        text += expected.back() + "\n";
    }
    ASSERT_GT(text.size(), 20 * HEAP_BOUND);
    TextFile file(text);
    const ReadAndLetGo read = read_and_let_go(file.fd(), expected);
    EXPECT_EQ(read.lines, expected.size());
    EXPECT_EQ(read.first_wrong, "");
    EXPECT_LE(read.most_heap, HEAP_BOUND);
}

TEST(HeadlessLinesTest, LinesAreCutOnlyPastTheirKeptLength) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string full(KEPT, 'x');
    const Case cases[] = {
        {"short lines, an empty one, a last one without its break",
         "uno\ndos\n\nñandú", {"uno", "dos", "", "ñandú"}},
        {"a line of the kept length, whole", full + "\nfin\n", {full, "fin"}},
        {"a byte past it, cut", full + "y\nfin\n", {full, "fin"}},
        {"a last line past it, without its break", "uno\n" + full + "yz", {"uno", full}},
        {"the break the last byte of a read of the file",
         std::string(CHUNK - 1, 'b') + "\nc\n", {std::string(CHUNK - 1, 'b'), "c"}},
        {"the break the first byte of the next read",
         std::string(CHUNK, 'b') + "\nc\n", {std::string(CHUNK, 'b'), "c"}},
        {"nothing at all", "", {}},
    };
    for (const Case& c : cases) {
        TextFile file(c.text);
        LineReader reader(file.fd());
        const std::vector<std::string> lines = lines_of(reader);
        EXPECT_TRUE(lines == c.lines)
            << c.what << ": " << shown(lines) << " not " << shown(c.lines);
    }
}

TEST(HeadlessLinesTest, AGameFromStandardInputTakesTheStartOfAVeryLongLine) {
    StdinScript script(std::string(1 << 20, 'a') + "\nmirar\n");
    std::unique_ptr<Terminal> t = testing::make_process_terminal();
    ASSERT_TRUE(t->open());
    EXPECT_TRUE(t->read_str(0, 0, "", 100).text == std::string(100, 'a'));
    EXPECT_EQ(t->read_str(0, 0, "", 100).text, "mirar");
}

}  // namespace
}  // namespace cellterm

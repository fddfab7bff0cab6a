/*
 * Parses configuration strings into a ParsedConfig. parse_config splits the text on ';' into
 * groups and takes each group's name from before ':', or from before '.' in the dotted
 * "name.key=value" form. It then passes the body to parse_window, parse_font or parse_tiles, and
 * items_of splits that body on ',' into key=value items or bare values. Problems are collected as
 * text in out.errors rather than stopping the parse, so later groups still apply. Window and font
 * settings merge with any given earlier in the same string, while each tile group stands alone.
 */
#include "cellterm/config.hpp"

#include <charconv>

namespace cellterm {
namespace {

// Bounds that keep a mistyped number from asking for an absurd window.
constexpr int MAX_CELLS = 1024;
// Bounds cell sizes, font sizes and tile sizes, all of them in pixels.
constexpr int MAX_PIXELS = 4096;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Always yields at least one part: "a;;b" gives "a", "" and "b", and an empty string gives one
// empty part, which callers skip once it is trimmed.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// from_chars must consume the whole string, so "16px" fails; an empty string or a value too large
// for long long also gives nothing.
std::optional<long long> to_number(std::string_view s, int base) {
    long long value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value, base);
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Trims first, so " 16 " reads as 16; a value outside [min, max] counts the same as one that is
// not a number.
std::optional<int> to_int(std::string_view s, int min, int max) {
    const auto v = to_number(trim(s), 10);
    if (!v || *v < min || *v > max) return std::nullopt;
    return static_cast<int>(*v);
}

// "WxH" with both numbers within [min, max].
std::optional<std::pair<int, int>> to_pair(std::string_view s, int min, int max) {
    s = trim(s);
    // Splits at the first x or X: "16x16" gives (16,16), while "16" alone fails, as does "0x16"
    // because 0 is below the minimum of 1.
    const std::size_t x = s.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = to_int(s.substr(0, x), min, max);
    const auto h = to_int(s.substr(x + 1), min, max);
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

// A tile group's name: "0x1100", "U+1100" or "4352".
std::optional<char32_t> to_code_point(std::string_view name) {
    std::optional<long long> v;
    // "0x" or "U+" with nothing after it is only two characters long, so it falls through to the
    // decimal parse and fails there. "U+1100" gives 0x1100, which is 4352.
    if (name.size() > 2 && (name.starts_with("0x") || name.starts_with("0X")))
        v = to_number(name.substr(2), 16);
    else if (name.size() > 2 && (name.starts_with("U+") || name.starts_with("u+")))
        v = to_number(name.substr(2), 16);
    else
        v = to_number(name, 10);
    // Values above 0x10FFFF, the last Unicode code point, are rejected.
    if (!v || *v < 0 || *v > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(*v);
}

struct Item {
    std::string key;  // lower-case; empty for a bare value
    // A view into the text given to parse_config, so an Item is valid only while that text lives.
    std::string_view value;
};

// Splits at the first '=' only, so "title=a=b" has the key "title" and the value "a=b"; parts left
// empty after trimming are skipped.
std::vector<Item> items_of(std::string_view body) {
    std::vector<Item> items;
    for (std::string_view part : split(body, ',')) {
        part = trim(part);
        if (part.empty()) continue;
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos)
            items.push_back({"", part});
        else
            items.push_back({lower(trim(part.substr(0, eq))), trim(part.substr(eq + 1))});
    }
    return items;
}

void bad(ParsedConfig& out, std::string_view group, std::string_view what) {
    out.errors.push_back(std::string(group) + ": " + std::string(what));
}

// Starts from any window settings given earlier, so "window.title=X; window.size=80x25" builds a
// single WindowConfig. A bad item leaves its fields as they were, unknown keys are ignored, and
// bare values are reported as errors.
void parse_window(std::string_view body, ParsedConfig& out) {
    WindowConfig w = out.window.value_or(WindowConfig{});
    for (const Item& item : items_of(body)) {
        if (item.key == "title") {
            w.title = std::string(item.value);
        } else if (item.key == "size") {
            if (const auto p = to_pair(item.value, 1, MAX_CELLS)) {
                w.columns = p->first;
                w.rows = p->second;
            } else {
                bad(out, "window", "bad size '" + std::string(item.value) + "'");
            }
        } else if (item.key == "cellsize") {
            if (const auto p = to_pair(item.value, 1, MAX_PIXELS)) {
                w.cell_width = p->first;
                w.cell_height = p->second;
            } else {
                bad(out, "window", "bad cell size '" + std::string(item.value) + "'");
            }
        } else if (item.key == "icon") {
            w.icon = std::string(item.value);
        } else if (item.key.empty()) {
            bad(out, "window", "unexpected value '" + std::string(item.value) + "'");
        }  // other keys are not ours to mind
    }
    // Stored even if some items failed, because those items changed nothing.
    out.window = std::move(w);
}

// A bare value is the font path, and a later one replaces an earlier one. A bad size is reported
// but does not drop the font; only the lack of a path does.
void parse_font(std::string_view body, ParsedConfig& out) {
    FontConfig f = out.font.value_or(FontConfig{});
    bool ok = true;
    for (const Item& item : items_of(body)) {
        if (item.key.empty()) {
            f.path = std::string(item.value);
        } else if (item.key == "size") {
            if (const auto n = to_int(item.value, 1, MAX_PIXELS)) {
                f.size = *n;
            } else {
                bad(out, "font", "bad size '" + std::string(item.value) + "'");
            }
        }
    }
    // Checked on the merged settings, so "font.size=18" after a group that gave a path keeps that
    // path.
    if (f.path.empty()) {
        bad(out, "font", "no font file given");
        ok = false;
    }
    if (ok) out.font = std::move(f);
}

// Each tile group builds a fresh range with no merging, and any bad size or spacing, or a missing
// picture path, drops the whole group. Several groups with the same first code point are all
// appended here.
void parse_tiles(std::string_view name, char32_t first, std::string_view body, ParsedConfig& out) {
    TileRange t;
    t.first = first;
    bool ok = true;
    for (const Item& item : items_of(body)) {
        if (item.key.empty()) {
            t.path = std::string(item.value);
        } else if (item.key == "size") {
            if (const auto p = to_pair(item.value, 1, MAX_PIXELS)) {
                t.tile_w = p->first;
                t.tile_h = p->second;
            } else {
                bad(out, name, "bad size '" + std::string(item.value) + "'");
                ok = false;
            }
        } else if (item.key == "spacing") {
            // Spacing is counted in cells, so it shares the cell bound.
            if (const auto p = to_pair(item.value, 1, MAX_CELLS)) {
                t.span_x = p->first;
                t.span_y = p->second;
            } else {
                bad(out, name, "bad spacing '" + std::string(item.value) + "'");
                ok = false;
            }
        }
    }
    if (t.path.empty()) {
        bad(out, name, "no picture given");
        ok = false;
    }
    if (ok) out.tiles.push_back(std::move(t));
}

}  // namespace

ParsedConfig parse_config(std::string_view text) {
    ParsedConfig out;
    for (std::string_view group : split(text, ';')) {
        group = trim(group);
        if (group.empty()) continue;
        std::string_view name, body;
        const std::size_t colon = group.find(':');
        const std::size_t eq = group.find('=');
        // The colon form applies only when the colon comes before any '=', so "0x1100: a.png,
        // size=16x16" is a named group, while in "window.title=a:b" the colon lies inside the
        // value.
        if (colon != std::string_view::npos && (eq == std::string_view::npos || colon < eq)) {
            name = trim(group.substr(0, colon));
            body = group.substr(colon + 1);
        } else if (const std::size_t dot = group.find('.');
                   eq != std::string_view::npos && dot < eq) {
            // The dotted form "window.title=X" sets one option of a group.
            name = trim(group.substr(0, dot));
            body = group.substr(dot + 1);
        } else {
            out.errors.push_back("cannot understand '" + std::string(group) + "'");
            continue;
        }
        // Names are matched without regard to case; to_code_point accepts both cases of its
        // prefixes on its own.
        const std::string lname = lower(name);
        if (lname == "window") {
            parse_window(body, out);
        } else if (lname == "font") {
            parse_font(body, out);
        } else if (const auto first = to_code_point(name)) {
            parse_tiles(name, *first, body, out);
        } else if (name.empty() || (name.front() >= '0' && name.front() <= '9') ||
                   lname.starts_with("u+")) {
            // Meant as a code point, but not a valid one.
            out.errors.push_back("bad group name in '" + std::string(group) + "'");
        }  // groups of other names are not ours to mind
    }
    return out;
}

}  // namespace cellterm

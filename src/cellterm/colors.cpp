/*
 * Turns colour names and hex literals into 0xAARRGGBB values. parse splits the name into at most
 * two lower-cased words. A single word is first tried as a "#" literal or as white, black or
 * transparent. Otherwise a modifier is chosen (the unnamed plain one when there is a single word),
 * and the last word is looked up as a grey or as a hue, which from_hsv converts with that
 * modifier's saturation and value. from_name falls back to opaque white, and color_from_name
 * exposes it outside the colors namespace.
 */
#include "cellterm/colors.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace cellterm::colors {
namespace {

// Alpha 0xFF with no colour: it also serves as opaque black, and OR-ing it into a six-digit
// literal makes that literal opaque.
constexpr color_t OPAQUE = 0xFF000000;
constexpr color_t WHITE = 0xFFFFFFFF;

struct Hue {
    std::string_view name;
    double degrees;
};

// Angles on the HSV colour wheel; from_hsv turns each into RGB using the modifier's saturation and
// value.
constexpr std::array<Hue, 20> HUES{{
    {"red", 0},      {"flame", 15},      {"orange", 30},   {"amber", 45}, {"yellow", 60},
    {"lime", 75},    {"chartreuse", 90}, {"green", 120},   {"sea", 150},  {"turquoise", 165},
    {"cyan", 180},   {"sky", 195},       {"azure", 210},   {"blue", 240}, {"violet", 270},
    {"purple", 285}, {"fuchsia", 300},   {"magenta", 315}, {"pink", 330}, {"crimson", 345},
}};

// Saturation and value of each modifier; a plain hue is fully saturated and bright.
struct Modifier {
    std::string_view name;
    double saturation, value;
    int grey;  // the grey level this modifier gives to "grey"
};

// parse takes MODIFIERS[3], the unnamed entry, as the default for one-word names, so that entry
// must stay at index 3; the grey column gives plain "grey" 128.
constexpr std::array<Modifier, 7> MODIFIERS{{
    {"lightest", 0.25, 1.0, 224},
    {"lighter", 0.5, 1.0, 192},
    {"light", 0.75, 1.0, 160},
    {"", 1.0, 1.0, 128},
    {"dark", 1.0, 0.75, 96},
    {"darker", 1.0, 0.5, 64},
    // Not a quarter: the darkest hues are drawn on the map panel's #181818, and at a quarter
    // a tile's shaded pixels sank below it, so a visited cell looked undiscovered.
    {"darkest", 1.0, 0.375, 32},
}};

// Packs the components under an opaque alpha; callers pass 0..255 and nothing is clamped.
color_t rgb(int r, int g, int b) {
    return OPAQUE | static_cast<color_t>(r) << 16 | static_cast<color_t>(g) << 8 |
           static_cast<color_t>(b);
}

// h counts sixths of the wheel: its whole part picks the sector and f is the fraction within it.
// Example: orange is 30° at s=1, v=1, so h=0.5, sector 0, f=0.5 and t=0.5; the result is r=255,
// g=lround(127.5)=128, b=0, giving 0xFFFF8000.
color_t from_hsv(double hue, double s, double v) {
    const double h = hue / 60.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    const auto byte = [](double x) { return static_cast<int>(std::lround(x * 255.0)); };
    return rgb(byte(r), byte(g), byte(b));
}

// Only ASCII letters are lowered; other bytes pass through unchanged.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Runs of blanks separate words and never produce empty ones, so "  Light   Red " gives {"light",
// "red"}.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_blank(s[i])) ++i;
        std::size_t j = i;
        while (j < s.size() && !is_blank(s[j])) ++j;
        if (j > i) out.push_back(lower(s.substr(i, j - i)));
        i = j;
    }
    return out;
}

// Six digits get an opaque alpha; eight are taken as AARRGGBB just as written, so "#00FF0000" is
// fully transparent red.
std::optional<color_t> parse_hex(std::string_view digits) {
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    color_t value = 0;
    for (char c : digits) {
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        value = value << 4 | static_cast<color_t>(d);
    }
    return digits.size() == 6 ? (OPAQUE | value) : value;
}

}  // namespace

std::optional<color_t> parse(std::string_view name) {
    const std::vector<std::string> w = words(name);
    if (w.empty() || w.size() > 2) return std::nullopt;
    if (w.size() == 1) {
        const std::string& n = w[0];
        // A lone "#" reaches parse_hex with no digits and is rejected by the length check.
        if (n[0] == '#') return parse_hex(std::string_view(n).substr(1));
        if (n == "white") return WHITE;
        if (n == "black") return OPAQUE;
        if (n == "transparent") return color_t{0};
    }
    const Modifier* modifier = &MODIFIERS[3];
    if (w.size() == 2) {
        modifier = nullptr;
        for (const Modifier& m : MODIFIERS)
            if (!m.name.empty() && m.name == w[0]) modifier = &m;
        if (modifier == nullptr) return std::nullopt;
    }
    const std::string& base = w.back();
    // Greys skip HSV and use the modifier's grey level, so "dark grey" gives 96,96,96.
    if (base == "grey" || base == "gray")
        return rgb(modifier->grey, modifier->grey, modifier->grey);
    for (const Hue& hue : HUES)
        if (hue.name == base) return from_hsv(hue.degrees, modifier->saturation, modifier->value);
    return std::nullopt;
}

color_t from_name(std::string_view name) {
    return parse(name).value_or(WHITE);
}

}  // namespace cellterm::colors

namespace cellterm {
color_t color_from_name(std::string_view name) {
    return colors::from_name(name);
}
}  // namespace cellterm

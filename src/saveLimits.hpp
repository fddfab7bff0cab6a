// What a save file may hold: the range of every saved number, the lengths of its texts and
// lists, and the most a whole file holds. The reader refuses anything past them; play keeps
// within them, so that every game the game writes loads again; the tests read them from here.
//
// Play never carries a value past these limits from a file within them:
// - a kill swaps a being for its corpse and drops what it held (moved, never copied), so the
//   things and beings on the island never grow in number, and a list holds at most them all;
// - maximum health and hands rise only by installing upgrades, which stay in the player's
//   `upgrades` for good: what a being has, less what its installed upgrades add, stays within
//   the base range, and the field's own range leaves room for every upgrade of the island;
// - a counter stops at its top (count_one);
// - a corpse's texts are its being's name and keywords with a few words around them, and it
//   takes at most four keywords for each of its being's: a being's name and keywords are kept
//   short enough that its corpse is within a thing's limits, and the reader checks the very
//   corpse combat would make of every being, in both languages;
// - the totals of a file count, for every being, what that corpse would add, and for the
//   round's turns the most they hold, so a game that kills and plays on stays within them;
// - a trader that has still to trade has room, once its gift has left its hands, for whatever
//   thing of the island answers to what it asks for;
// - the game leaves the castaway, after a move or a death, only where its reading allows the
//   player's cell to be.
#pragma once

#include <climits>
#include <cstddef>

namespace saveLimits {

// ---------------------------------------------------------------- texts and lists

// The deepest a save nests: root > currentMap > zone_map > column > zone > hasCreatures >
// being > holding (or upgrades) > thing > name (or keywords).
inline constexpr std::size_t MAX_NESTING = 10;

// The game's longest text (a line of dialogue) is about 250 bytes.
inline constexpr std::size_t MAX_TEXT_BYTES = 4096;
// A name's short forms (definite, indefinite, ending, ofThe, pronoun, toThe) are words of a
// few letters ("de la", "at the").
inline constexpr std::size_t MAX_SHORT_FORM_BYTES = 32;
// The longest words a corpse puts around its being's noun or keyword: "cadáver " (9 bytes),
// the being's ofThe and a space; the English "corpse of the " is 14 bytes and " corpse"
// follows the being's ofThe with 7.
inline constexpr std::size_t CORPSE_WORDS_BYTES = 10 + MAX_SHORT_FORM_BYTES;
// A being's noun and each of its keywords, so that its corpse's are within MAX_TEXT_BYTES.
inline constexpr std::size_t MAX_BEING_NAME_BYTES = MAX_TEXT_BYTES - CORPSE_WORDS_BYTES;

// Things and beings on the whole island; a list of them (a floor, a zone's beings, hands,
// upgrades, the round's turns) holds at most all of them.
inline constexpr std::size_t MAX_ENTITIES = 10'000;
inline constexpr std::size_t MAX_KEYWORDS = 256;  // a thing's
// A being's: its corpse takes 4 + 4 of them (in English; 5 + 3 in Spanish) for each.
inline constexpr std::size_t MAX_BEING_KEYWORDS = (MAX_KEYWORDS - 4) / 4;
inline constexpr std::size_t MAX_DIALOGUE_LINES = 256;
inline constexpr std::size_t MAX_STATES = 256;
inline constexpr std::size_t MAX_TILES = 1024;

// ---------------------------------------------------------------- numbers

// The whole numbers a saved value can hold, both ends included.
struct Range {
    int low;
    int high;
};

// The game's own values run from -4 to 100, health and mass up to 100, hands from 0 to 4.
// No sum or difference the game makes of values within these ranges can overflow an int:
// - a being's values with every weapon it holds, every upgrade installed and the zone's
//   modifier (get_stats, the status panel) stay within 1000 * (10000 + 2), about 10^7, and
//   power - defense and defense + 10 (get_damage) within twice that;
// - maximum health and health stay within 10^6 + 1000 * 10000; health falls one blow at a
//   time, each of at most 2 * 10^7, from at least -10^6, and a being at 0 or less dies at once
//   (the player comes back healed);
// - hands stay within 100 + 100 * 10000; held things need at most 100 * 10000 hands;
// - counters stop at their top;
// - cells lie inside the island, and the game looks only one step beyond them.
inline constexpr Range STAT{-1000, 1000};  // power, defense, skill, perception; zone modifiers
inline constexpr Range UPGRADE_HEALTH{0, 1000};   // what an upgrade adds to the maximum
inline constexpr Range HANDS_OF_A_THING{0, 100};  // hands a thing needs, or an upgrade adds
// A being's maximum health and hands without what its installed upgrades add.
inline constexpr Range BASE_MAX_HEALTH{1, 1'000'000};
inline constexpr Range BASE_HANDS{0, 100};
// The same with every upgrade of the island installed.
inline constexpr Range MAX_HEALTH{
    BASE_MAX_HEALTH.low,
    BASE_MAX_HEALTH.high + UPGRADE_HEALTH.high* static_cast<int>(MAX_ENTITIES)};
inline constexpr Range HEALTH{-1'000'000, MAX_HEALTH.high};
inline constexpr Range HANDS{
    // a being's hands and free hands
    BASE_HANDS.low, BASE_HANDS.high + HANDS_OF_A_THING.high* static_cast<int>(MAX_ENTITIES)};
inline constexpr Range MASS{0, 10'000};
inline constexpr Range COUNTER{0, 1'000'000};
inline constexpr Range LEVEL{0, 2};          // undiscovered, discovered, visited
inline constexpr Range DIALOGUE_TYPE{0, 4};  // talks, trades, gives, heals, marks the map
// A character's step and line, each also within its own dialogue.
inline constexpr Range TALK_STEPS{0, static_cast<int>(MAX_DIALOGUE_LINES) - 2};
inline constexpr Range DIALOGUE_LINE{0, static_cast<int>(MAX_DIALOGUE_LINES) - 1};
// What loading throws away is read for its shape alone: any whole number an int holds.
inline constexpr Range ANY_WHOLE{INT_MIN, INT_MAX};

// Counts one more, up to the counter's top, where it stays.
inline void count_one(int& counter) {
    if (counter < COUNTER.high) ++counter;
}

// ---------------------------------------------------------------- the whole file

// A new game's save holds about 2,700 values and 40 KB of texts and keys (about 75 KB in all);
// the whole file is held far above that, and low enough to be read in a fraction of a second.
// A value is anything the JSON holds: a text, number, true or false, null, list or object.
inline constexpr std::size_t MAX_VALUES = 500'000;
// The bytes of every text and key as written, escapes included ("\"" is two bytes).
inline constexpr std::size_t MAX_TEXT_TOTAL = 8u << 20;
// The members of one object: the tile table is a save's largest.
inline constexpr std::size_t MAX_OBJECT_MEMBERS = MAX_TILES;
// The length of one list: a list of things or beings is a save's longest.
inline constexpr std::size_t MAX_LIST_LENGTH = MAX_ENTITIES;

// The most bytes a file within the totals takes as the game writes it (one tab a level, a
// value to a line). Beyond its texts and keys, a value takes at most 28 bytes: the tabs of
// its line (10 at the deepest), the quotes, colon and space around its key (4), the comma and
// line end after it (2), and itself: a number of at most 11 characters ("-2147483648"), the
// quotes of a text (2), true, false or null, or a list or object's brackets with the line end
// after the first and the tabs before the last (2 + 9 + 1). The file ends with a line end.
inline constexpr std::size_t BYTES_A_VALUE_TAKES = 10 + 4 + 2 + 12;
inline constexpr std::size_t MAX_SAVE_BYTES = MAX_TEXT_TOTAL + BYTES_A_VALUE_TAKES * MAX_VALUES + 1;

}  // namespace saveLimits

// What a new island holds, counted by kind. A thing or a being placed on the island, or
// taken off it, changes these: the zones' own test and the island builder's read them here.
#pragma once

namespace testSupport {

struct Contents {
    int things = 0;  // on the zones' floors
    int beings = 0;
    int held = 0;  // in the beings' hands
};

inline constexpr Contents kIslandContents{.things = 62, .beings = 26, .held = 12};

}  // namespace testSupport

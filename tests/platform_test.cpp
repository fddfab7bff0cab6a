// What the game asks of the machine: here, what memory running out does. Under AddressSanitizer
// the allocator never calls the new-handler: the handler is called here as the allocator would.
// The played game, built without the sanitizers, runs out of memory for real, at every
// allocation of start-up and at those of reading and writing saves, in the played memory tests
// (tests/play/).
#include "platform.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr std::size_t RESERVE_BYTES = 1 << 20;

// The new-handler in place, or a failure of the test that called for it.
std::new_handler installed_handler() {
    const std::new_handler handler = std::get_new_handler();
    EXPECT_NE(handler, nullptr) << "no new-handler is installed";
    return handler;
}

// Hands back any reserve a test leaves, and puts back the new-handler it found.
class MemoryReserve : public ::testing::Test {
  protected:
    void TearDown() override {
        if (platform::holds_memory_reserve()) {
            if (const std::new_handler handler = installed_handler()) {
                const platform::MemoryMayRunOut guard;
                try {
                    handler();
                } catch (const std::bad_alloc&) {
                }
            }
        }
        std::set_new_handler(before_);
    }

    const std::new_handler before_ = std::get_new_handler();
};

// The game ends for want of memory from before main, not only once a reserve is asked for.
TEST_F(MemoryReserve, TheHandlerIsInPlaceFromTheStart) {
    EXPECT_NE(before_, nullptr);
}

TEST_F(MemoryReserve, TheFirstFailureHandsTheReserveBackAndThrowsAtOnce) {
    ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_TRUE(platform::holds_memory_reserve());
    const std::new_handler handler = installed_handler();
    ASSERT_NE(handler, nullptr);
    const platform::MemoryMayRunOut guard;
    // A handler that returned would have the allocation tried again, into the reserve.
    EXPECT_THROW(handler(), std::bad_alloc);
    EXPECT_FALSE(platform::holds_memory_reserve());
}

// A throw is only for work that has room to let go of what it built, and that is not already
// letting go of what an exception left: in a destructor a throw would end the game by an abort.
// Memory still short after the reserve was handed back, or short again while an exception
// unwinds, ends the game at once with its status and line, inside a save's work too.
TEST_F(MemoryReserve, InsideASaveWithNothingToHandBackOrAnExceptionInFlightTheGameEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::new_handler handler = installed_handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EXIT(
        {
            ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
            const platform::MemoryMayRunOut guard;
            try {
                handler();
            } catch (const std::bad_alloc&) {
            }
            handler();  // memory still short: no reserve is left to hand back
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), "^Marevanta: memory ran out");
    EXPECT_EXIT(
        {
            ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
            const platform::MemoryMayRunOut guard;
            // A destructor that allocates as an exception unwinds past it, as the JSON
            // library's does tearing down a part-built tree.
            struct RunsOutAsItGoes {
                std::new_handler handler;
                ~RunsOutAsItGoes() { handler(); }
            };
            try {
                const RunsOutAsItGoes goes{handler};
                throw std::runtime_error("memory ran out building a save");
            } catch (const std::runtime_error&) {
            }
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), "^Marevanta: memory ran out");
}

TEST_F(MemoryReserve, HeldAgainAfterAFailureAndOnceHowEverOftenAsked) {
    ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    const std::new_handler handler = installed_handler();
    ASSERT_NE(handler, nullptr);
    {
        const platform::MemoryMayRunOut guard;
        EXPECT_THROW(handler(), std::bad_alloc);
    }
    ASSERT_FALSE(platform::holds_memory_reserve());
    EXPECT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_TRUE(platform::holds_memory_reserve());
    // Asked again while held: the reserve is kept, not taken twice (the leak checker would see
    // the first one lost).
    EXPECT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_TRUE(platform::holds_memory_reserve());
}

// A reserve that memory is too short for is not held, and said not to be: the save's reading
// and writing then build nothing they could not let go of.
TEST_F(MemoryReserve, OneMemoryIsTooShortForIsNotHeld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Under AddressSanitizer an allocation too large for the machine ends the program unless
    // it may fail as malloc does: the child that asks is started with that option.
    const char* const before = std::getenv("ASAN_OPTIONS");
    const std::string options = before ? before : "";
    ::setenv("ASAN_OPTIONS", (options + ":allocator_may_return_null=1").c_str(), 1);
    EXPECT_EXIT(
        {
            const bool held = platform::hold_memory_reserve(std::numeric_limits<std::size_t>::max() / 2);
            std::_Exit((held ? 1 : 0) + (platform::holds_memory_reserve() ? 2 : 0));
        },
        ::testing::ExitedWithCode(0), "")
        << "exit status 1: said to be held; 2: a reserve is held; 3: both";
    if (before) {
        ::setenv("ASAN_OPTIONS", before, 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
}

// Outside the reading and writing of a save, memory running out ends the game at once, with
// its own status and one line on standard error, whether a reserve was held or not; the save
// set aside this run, if any, is named.
TEST_F(MemoryReserve, OutsideASaveTheGameEndsAtOnceSayingSo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::new_handler handler = installed_handler();
    ASSERT_NE(handler, nullptr);
    const std::string notice =
        "^Marevanta: memory ran out, so the game ended at once without saving: what was played "
        "since it was last saved is lost, and any earlier save is kept as it was.\n$";
    EXPECT_EXIT(handler(), ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), notice);
    EXPECT_EXIT(
        {
            ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
            handler();
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), notice);
    EXPECT_EXIT(
        {
            platform::remember_set_aside("gameData/save/savefile1.dat.damaged.2");
            handler();
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY),
        "any earlier save is kept as it was. A saved game it could not use was set aside as "
        "gameData/save/savefile1\\.dat\\.damaged\\.2\\.\n$");
    // Once the work that tells it is over, a failure ends the game again.
    EXPECT_EXIT(
        {
            { const platform::MemoryMayRunOut guard; }
            handler();
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), "memory ran out");
}

// Only the thread doing the work that tells a failure has it thrown.
TEST_F(MemoryReserve, AnotherThreadRunningOutEndsTheGameAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::new_handler handler = installed_handler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EXIT(
        {
            const platform::MemoryMayRunOut guard;
            std::thread([&] { handler(); }).join();
        },
        ::testing::ExitedWithCode(platform::EXIT_OUT_OF_MEMORY), "memory ran out");
}

TEST(SetAside, TheLatestIsRememberedCutToItsRoom) {
    platform::remember_set_aside("gameData/save/savefile1.dat.damaged");
    platform::remember_set_aside("gameData/save/savefile1.dat.damaged.2");
    EXPECT_EQ(platform::set_aside_this_run(), "gameData/save/savefile1.dat.damaged.2");
    const std::string longPath(2000, 'x');
    platform::remember_set_aside(longPath);
    EXPECT_EQ(platform::set_aside_this_run(), longPath.substr(0, 512));
    platform::remember_set_aside("");
    EXPECT_EQ(platform::set_aside_this_run(), "");
}

}  // namespace

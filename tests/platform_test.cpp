// What the game asks of the machine: here, the memory held back for the first allocation that
// fails, handed back by the new-handler, which throws at once. (Under AddressSanitizer the
// allocator never calls the new-handler: the handler is called here as the allocator would;
// the played game, built without the sanitizers, runs out of memory for real in
// tests/play/large_save_short_of_memory.sh.)
#include "platform.hpp"

#include <gtest/gtest.h>

#include <new>

namespace {

constexpr std::size_t RESERVE_BYTES = 1 << 20;

// Hands back any reserve a test leaves, and puts back the new-handler it found.
class MemoryReserve : public ::testing::Test {
  protected:
    void TearDown() override {
        if (platform::holds_memory_reserve()) {
            try {
                std::get_new_handler()();
            } catch (const std::bad_alloc&) {
            }
        }
        std::set_new_handler(before_);
    }

    const std::new_handler before_ = std::get_new_handler();
};

TEST_F(MemoryReserve, TheFirstFailureHandsTheReserveBackAndThrowsAtOnce) {
    ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_TRUE(platform::holds_memory_reserve());
    const std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler, before_);
    // A handler that returned would have the allocation tried again, into the reserve.
    EXPECT_THROW(handler(), std::bad_alloc);
    EXPECT_FALSE(platform::holds_memory_reserve());
    // With nothing left to hand back, the failure is thrown all the same.
    EXPECT_THROW(handler(), std::bad_alloc);
    EXPECT_FALSE(platform::holds_memory_reserve());
}

TEST_F(MemoryReserve, HeldAgainAfterAFailureAndOnceHowEverOftenAsked) {
    ASSERT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_THROW(std::get_new_handler()(), std::bad_alloc);
    ASSERT_FALSE(platform::holds_memory_reserve());
    EXPECT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_TRUE(platform::holds_memory_reserve());
    // Asked again while held: the reserve is kept, not taken twice (the leak checker would see
    // the first one lost).
    EXPECT_TRUE(platform::hold_memory_reserve(RESERVE_BYTES));
    EXPECT_TRUE(platform::holds_memory_reserve());
}

}  // namespace

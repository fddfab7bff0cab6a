#include "platform.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <utility>

namespace platform {
namespace {
ExitHandler& handler() {
    static ExitHandler h;
    return h;
}

// Taken with malloc, never touched: it costs address space, not memory in use, until it is
// handed back.
std::atomic<void*> memoryReserve{nullptr};

[[noreturn]] void memory_ran_out() {
    std::free(memoryReserve.exchange(nullptr));
    throw std::bad_alloc();
}

class Mt19937Source : public RandomSource {
  public:
    explicit Mt19937Source(std::uint64_t seed) : engine_(seed) {}
    int uniform_int(int low, int high) override {
        if (high <= low) return low;
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace

void exit_process(int status) {
    if (handler()) handler()(status);
    std::fflush(nullptr);
    std::exit(status);
}

ExitHandler set_exit_handler(ExitHandler h) {
    return std::exchange(handler(), std::move(h));
}

bool hold_memory_reserve(std::size_t bytes) {
    std::set_new_handler(memory_ran_out);
    if (memoryReserve.load() != nullptr) return true;
    void* const taken = std::malloc(bytes);
    if (taken == nullptr) return false;
    memoryReserve.store(taken);
    return true;
}

bool holds_memory_reserve() {
    return memoryReserve.load() != nullptr;
}

std::shared_ptr<RandomSource> make_random_source() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
    return std::make_shared<Mt19937Source>(seed);
}

std::shared_ptr<RandomSource> make_seeded_random_source(std::uint64_t seed) {
    return std::make_shared<Mt19937Source>(seed);
}

}  // namespace platform

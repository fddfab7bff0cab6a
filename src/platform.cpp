#include "platform.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

namespace platform {
namespace {
ExitHandler& handler() {
    static ExitHandler h;
    return h;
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

std::shared_ptr<RandomSource> make_random_source() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
    return std::make_shared<Mt19937Source>(seed);
}

std::shared_ptr<RandomSource> make_seeded_random_source(std::uint64_t seed) {
    return std::make_shared<Mt19937Source>(seed);
}

}  // namespace platform

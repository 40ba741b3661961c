#pragma once

#include <cstdint>

namespace hexalume {

// A small, fast generator for the searches of the strongest level: the
// program's generator gives each decision one value, and everything the
// search draws comes from a FastRandom seeded with it, so how much it
// searches never shifts the match's own draws.
class FastRandom {
  public:
    explicit FastRandom(std::uint64_t seed = 0) : m_state(seed) {}

    void Seed(std::uint64_t seed) { m_state = seed; }

    // SplitMix64: one addition and three mixing steps per value.
    std::uint64_t Next64() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next64() >> 32); }

    // 0 .. n - 1 for n >= 1, without the bias of a modulo.
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next32()) * n) >> 32);
    }

  private:
    std::uint64_t m_state;
};

// Where a simulated match takes the values of its bag draws from: the same
// non-negative values the program's generator gives (0 .. 2^31 - 1), so
// that a simulation fed the match's own generator draws what the match
// draws.
class DrawSource {
  public:
    virtual ~DrawSource() = default;
    virtual std::int32_t Next() = 0;
};

// Bag draws of a rollout, from the rollout's own generator.
class FastDraws : public DrawSource {
  public:
    explicit FastDraws(FastRandom& random) : m_random(random) {}
    std::int32_t Next() override { return static_cast<std::int32_t>(m_random.Next32() >> 1); }

  private:
    FastRandom& m_random;
};

}  // namespace hexalume

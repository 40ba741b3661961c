#pragma once

#include <cstdint>
#include <random>

namespace hexalume {

// The program's one pseudo-random generator. Every random choice of the rules
// and of the computer opponent draws from the instance the match owns, in the
// order the rules describe, so a seed fixes a whole match. Callers reduce a
// value with `r % n` themselves: standard distributions differ between
// libraries and would break logs that other programs compare.
class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : m_engine(seed) {}
    virtual ~Random() = default;

    // Restarts the sequence; the draw count starts again at zero.
    void Seed(std::uint32_t seed) {
        m_engine.seed(seed);
        m_draws = 0;
    }

    // The next non-negative value, 0 .. 2^31 - 1. Virtual so that tests can
    // script the values a decision sees.
    virtual std::int32_t Next() {
        ++m_draws;
        return static_cast<std::int32_t>(m_engine() >> 1);
    }

    // Values drawn since the last seeding; tests compare draw counts.
    std::uint64_t Draws() const { return m_draws; }

  protected:
    void CountDraw() { ++m_draws; }

  private:
    std::mt19937 m_engine;
    std::uint64_t m_draws = 0;
};

}  // namespace hexalume

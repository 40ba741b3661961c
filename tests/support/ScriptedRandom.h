#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/Random.h"

namespace hexalume::testing {

// A generator whose values a test decides: the scripted values in order,
// then `rest` for every further draw, each draw counted like a real one.
// 100 passes every Chance; 0 fails every Chance below 1.
class ScriptedRandom : public Random {
  public:
    explicit ScriptedRandom(std::vector<std::int32_t> values, std::int32_t rest = 100)
        : m_values(std::move(values)), m_rest(rest) {}

    std::int32_t Next() override {
        CountDraw();
        return m_next < m_values.size() ? m_values[m_next++] : m_rest;
    }

    // Replaces whatever was left of the script.
    void Script(std::vector<std::int32_t> values) {
        m_values = std::move(values);
        m_next = 0;
    }

  private:
    std::vector<std::int32_t> m_values;
    std::size_t m_next = 0;
    std::int32_t m_rest;
};

}  // namespace hexalume::testing

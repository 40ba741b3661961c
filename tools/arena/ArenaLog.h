#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/MatchListeners.h"

namespace hexalume::arena {

// Writes the arena log's lines as the match reports them: one record a line,
// fields separated by single spaces, "\n" at the end of each.
class ArenaLog : public MatchObserver {
  public:
    // `file` may be null: nothing is written, the match end is still noted.
    explicit ArenaLog(std::FILE* file) : m_file(file) {}

    void Header(std::uint32_t seed);
    void MatchStart(int number, int seats, int mode, const std::vector<int>& levels);
    void Result(int seat, const std::array<std::int32_t, 6>& scores, int rank);
    void Over(int round);

    void OnTokenDrawn(int seat, int slot, const Token& token) override;
    void OnTokenReturned(const Token& token) override;
    void OnPlacement(const PlacementRecord& placement) override;
    void OnMatchOver(int round) override;

    // Something happened since the last call: a draw, a return or a move.
    bool TakeProgress();
    // The round the match reported at its end, -1 while it runs.
    int OverRound() const { return m_overRound; }
    // Placements since the match started.
    int Placements() const { return m_placements; }
    void ResetMatch() {
        m_overRound = -1;
        m_placements = 0;
    }
    // Every write so far reached the file.
    bool Ok() const { return m_ok; }

  private:
    // printf-style; the line end is added.
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    std::FILE* m_file;
    bool m_ok = true;
    bool m_progress = false;
    int m_overRound = -1;
    int m_placements = 0;
};

}  // namespace hexalume::arena

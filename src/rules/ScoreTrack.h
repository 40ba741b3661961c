#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace hexalume {

// One seat's six scores, one per colour, each 0..maximum, and the marks of
// the colours it brought to the maximum. Every accessor takes a colour value
// 3..8; any other value is ignored by setters and reads as 0.
class ScoreTrack {
  public:
    static constexpr int kNormalMaximum = 18;
    // Solo and team matches run to twice the normal maximum.
    static constexpr int kLongMaximum = 36;

    // All scores 0. A maximum other than 18 or 36 becomes 18.
    explicit ScoreTrack(int maximum = kNormalMaximum);

    int Maximum() const { return m_maximum; }

    // Adds `points` to a colour. Returns 0 when the score was already at the
    // maximum (nothing changes) or stays below it; otherwise the score is
    // capped at the maximum and the result is old + points - maximum + 1,
    // at least 1. Points of 0 or less change nothing and return 0.
    int AddPoints(int colourValue, int points);

    // Sets a score, clamped into 0..maximum; a score of 0 also clears the
    // colour's completed mark.
    void SetScore(int colourValue, int score);
    int ScoreOf(int colourValue) const;

    void SetCompleted(int colourValue, bool completed);
    bool IsCompleted(int colourValue) const;

    // Sets all six scores to 0, which clears the completed marks too.
    void ResetScores();

    // The smallest of the six scores.
    int Lowest() const;

    // Every score equals the maximum.
    bool AllAtMaximum() const;

    // Ranking: +1 when this track ranks better than `other`, -1 when worse,
    // 0 when equal. The six scores of each are sorted ascending and compared
    // from the lowest up; the first difference decides, so the seat whose
    // weakest colour is strongest ranks first.
    int Compare(const ScoreTrack& other) const;

    // Scores and marks by colour index 0..5, as stored.
    const std::array<std::int32_t, 6>& Scores() const { return m_scores; }
    const std::array<std::int32_t, 6>& CompletedMarks() const { return m_completed; }

    // A stored track can stand when its maximum is 18 or 36, every score is
    // within 0..maximum and every mark is 0 or 1.
    static bool IsValidContent(int maximum, const std::array<std::int32_t, 6>& scores,
                               const std::array<std::int32_t, 6>& completed);

    // Replaces the track by a stored one; refused (false, nothing changes)
    // unless IsValidContent holds.
    bool Restore(int maximum, const std::array<std::int32_t, 6>& scores,
                 const std::array<std::int32_t, 6>& completed);

  private:
    int m_maximum = kNormalMaximum;
    std::array<std::int32_t, 6> m_scores{};
    std::array<std::int32_t, 6> m_completed{};
};

// Rank of tracks[index] among the seats' tracks: 1 + the number of other
// tracks ranking better; equal tracks share a rank. Null entries (seats that
// do not exist) are skipped; an index out of range or naming a null entry
// yields 0.
int RankAmong(const std::vector<const ScoreTrack*>& tracks, int index);

}  // namespace hexalume

/*
 * Keeps six capped scores with their completed marks, one slot per colour; methods taking a colour
 * value first turn it into a slot number. AddPoints reports when a score reaches the maximum but
 * does not set the mark, which changes through SetCompleted, a score set to 0, a reset or a
 * restore. Ranking compares sorted copies, so it does not matter which colour holds which score,
 * and RankAmong builds a seat's rank from these pairwise comparisons.
 */
#include "rules/ScoreTrack.h"

#include <algorithm>

#include "rules/Token.h"

namespace hexalume {

namespace {

bool IsValidMaximum(int maximum) {
    return maximum == ScoreTrack::kNormalMaximum || maximum == ScoreTrack::kLongMaximum;
}

// Colour index of a colour value, or -1 for anything else.
int ColourIndex(int colourValue) {
    return IsColourValue(colourValue) ? colourValue - kFirstColourValue : -1;
}

}  // namespace

ScoreTrack::ScoreTrack(int maximum)
    : m_maximum(IsValidMaximum(maximum) ? maximum : kNormalMaximum) {}

int ScoreTrack::AddPoints(int colourValue, int points) {
    const int colour = ColourIndex(colourValue);
    if (colour < 0 || points <= 0) {
        return 0;
    }
    const int old = m_scores[colour];
    if (old >= m_maximum) {
        return 0;
    }
    // Both terms are within 0..maximum and 1..INT_MAX: compare without
    // forming a sum that could overflow.
    if (points < m_maximum - old) {
        m_scores[colour] = old + points;
        return 0;
    }
    m_scores[colour] = m_maximum;
    // With a maximum of 18, a score of 15 and 5 points, the room is 3, so the result is 5 - 3 + 1
    // = 3. Exactly 3 points give 1, which keeps 0 free to mean that this call did not bring the
    // colour to the maximum.
    return points - (m_maximum - old) + 1;
}

void ScoreTrack::SetScore(int colourValue, int score) {
    const int colour = ColourIndex(colourValue);
    if (colour < 0) {
        return;
    }
    m_scores[colour] = std::clamp(score, 0, m_maximum);
    // Only a drop to 0 clears the mark: a completed colour set to 5 stays completed.
    if (m_scores[colour] == 0) {
        m_completed[colour] = 0;
    }
}

int ScoreTrack::ScoreOf(int colourValue) const {
    const int colour = ColourIndex(colourValue);
    return colour < 0 ? 0 : m_scores[colour];
}

void ScoreTrack::SetCompleted(int colourValue, bool completed) {
    const int colour = ColourIndex(colourValue);
    if (colour >= 0) {
        m_completed[colour] = completed ? 1 : 0;
    }
}

bool ScoreTrack::IsCompleted(int colourValue) const {
    const int colour = ColourIndex(colourValue);
    return colour >= 0 && m_completed[colour] != 0;
}

void ScoreTrack::ResetScores() {
    m_scores.fill(0);
    m_completed.fill(0);
}

int ScoreTrack::Lowest() const {
    return *std::min_element(m_scores.begin(), m_scores.end());
}

bool ScoreTrack::AllAtMaximum() const {
    return std::all_of(m_scores.begin(), m_scores.end(),
                       [this](std::int32_t score) { return score == m_maximum; });
}

int ScoreTrack::Compare(const ScoreTrack& other) const {
    std::array<std::int32_t, 6> mine = m_scores;
    std::array<std::int32_t, 6> theirs = other.m_scores;
    // Sorted scores 2, 9, 9, 9, 9, 9 lose to six times 3, because 2 against 3 already decides
    // although the first sum is larger.
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (mine[i] != theirs[i]) {
            return mine[i] > theirs[i] ? 1 : -1;
        }
    }
    return 0;
}

bool ScoreTrack::IsValidContent(int maximum, const std::array<std::int32_t, 6>& scores,
                                const std::array<std::int32_t, 6>& completed) {
    return IsValidMaximum(maximum) &&
           std::all_of(scores.begin(), scores.end(),
                       [maximum](std::int32_t s) { return s >= 0 && s <= maximum; }) &&
           std::all_of(completed.begin(), completed.end(),
                       [](std::int32_t c) { return c == 0 || c == 1; });
}

bool ScoreTrack::Restore(int maximum, const std::array<std::int32_t, 6>& scores,
                         const std::array<std::int32_t, 6>& completed) {
    // Scores are checked against the incoming maximum, not the current one: a score of 30 passes
    // with 36 and is refused with 18.
    if (!IsValidContent(maximum, scores, completed)) {
        return false;
    }
    m_maximum = maximum;
    m_scores = scores;
    m_completed = completed;
    return true;
}

int RankAmong(const std::vector<const ScoreTrack*>& tracks, int index) {
    if (index < 0 || index >= static_cast<int>(tracks.size()) || tracks[index] == nullptr) {
        return 0;
    }
    // Two equal best tracks and one weaker one rank 1, 1 and 3, since ties do not raise the count.
    int rank = 1;
    for (std::size_t other = 0; other < tracks.size(); ++other) {
        if (static_cast<int>(other) != index && tracks[other] != nullptr &&
            tracks[other]->Compare(*tracks[index]) > 0) {
            ++rank;
        }
    }
    return rank;
}

}  // namespace hexalume

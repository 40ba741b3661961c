/*
 * Pins down the rules of ScoreTrack: six scores for colours 3 to 8, each with a mark, under one
 * common maximum. Setters clamp or ignore bad input, while Restore takes a whole track or refuses
 * it and keeps the old state. Compare orders two tracks by their weakest colours, and RankAmong
 * turns that order into places.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "rules/ScoreTrack.h"

namespace hexalume {
namespace {

// A track with the six scores set by colour index 0..5.
ScoreTrack TrackWith(const std::array<int, 6>& scores, int maximum = ScoreTrack::kNormalMaximum) {
    ScoreTrack track(maximum);
    for (int colour = 0; colour < 6; ++colour) {
        // Index 0 is colour 3 and index 5 is colour 8. SetScore clamps, so the maximum has to be
        // in place first, as the constructor ensures.
        track.SetScore(colour + 3, scores[colour]);
    }
    return track;
}

TEST(ScoreTrackTest, AddPointsCapsAtTheMaximumAndReportsTheOverflow) {
    struct Case {
        int maximum;
        int start;
        int points;
        int result;
        int score;
    };
    // When a score reaches the maximum, the result is start + points - maximum + 1: 17 + 4 of 18
    // gives 4, and 15 + 3 gives 1 for an exact hit. A score already at the maximum returns 0, as
    // do points of 0 or less. In the last case 17 + INT_MAX does not fit an int although the
    // result does, so the plain sum must not be formed.
    const Case cases[] = {
        {18, 17, 4, 4, 18},
        {18, 18, 3, 0, 18},
        {18, 10, 3, 0, 13},
        {18, 15, 3, 1, 18},
        {18, 0, 18, 1, 18},
        {18, 0, 17, 0, 17},
        {36, 17, 4, 0, 21},
        {36, 30, 9, 4, 36},
        {18, 5, 0, 0, 5},
        {18, 5, -4, 0, 5},
        {18, 17, INT_MAX, INT_MAX, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.points << " of " << c.maximum);
        ScoreTrack track(c.maximum);
        track.SetScore(5, c.start);
        EXPECT_EQ(track.AddPoints(5, c.points), c.result);
        EXPECT_EQ(track.ScoreOf(5), c.score);
        // The points must not spill over into another colour.
        for (int other : {3, 4, 6, 7, 8}) {
            EXPECT_EQ(track.ScoreOf(other), 0) << other;
        }
    }
}

TEST(ScoreTrackTest, ColourValuesOutsideThreeToEightAreIgnored) {
    ScoreTrack track;
    for (const int bad : {-1, 0, 2, 9, 100}) {
        // 20 points on a fresh track would return 3 for a real colour, so 0 shows that the call
        // did nothing.
        EXPECT_EQ(track.AddPoints(bad, 20), 0) << bad;
        track.SetScore(bad, 5);
        track.SetCompleted(bad, true);
        EXPECT_EQ(track.ScoreOf(bad), 0) << bad;
        EXPECT_FALSE(track.IsCompleted(bad)) << bad;
    }
    // The extra parentheses are needed: without them the macro would split its arguments at the
    // comma in the template list.
    EXPECT_EQ(track.Scores(), (std::array<std::int32_t, 6>{}));
    EXPECT_EQ(track.CompletedMarks(), (std::array<std::int32_t, 6>{}));
}

TEST(ScoreTrackTest, ScoresAndMarksStayConsistent) {
    ScoreTrack track;
    track.SetScore(4, 25);
    EXPECT_EQ(track.ScoreOf(4), 18) << "clamped to the maximum";
    track.SetScore(4, -3);
    EXPECT_EQ(track.ScoreOf(4), 0);

    track.SetScore(6, 18);
    track.SetCompleted(6, true);
    // Colour 7 has no points yet. A mark can be set on a score of 0; it is a later SetScore to 0
    // that clears it, and only for its own colour.
    track.SetCompleted(7, true);
    EXPECT_TRUE(track.IsCompleted(6));
    track.SetScore(6, 12);
    EXPECT_TRUE(track.IsCompleted(6)) << "only a score of 0 clears the mark";
    track.SetScore(6, 0);
    EXPECT_FALSE(track.IsCompleted(6));
    EXPECT_TRUE(track.IsCompleted(7));
    track.SetCompleted(7, false);
    EXPECT_FALSE(track.IsCompleted(7));

    track.SetScore(8, 9);
    track.SetCompleted(8, true);
    // Clears the marks along with the scores.
    track.ResetScores();
    EXPECT_EQ(track.Scores(), (std::array<std::int32_t, 6>{}));
    EXPECT_FALSE(track.IsCompleted(8));
}

TEST(ScoreTrackTest, LowestAndAllAtMaximum) {
    EXPECT_EQ(TrackWith({9, 4, 12, 18, 7, 5}).Lowest(), 4);
    EXPECT_EQ(ScoreTrack().Lowest(), 0);
    EXPECT_FALSE(TrackWith({18, 18, 18, 18, 18, 17}).AllAtMaximum());
    EXPECT_TRUE(TrackWith({18, 18, 18, 18, 18, 18}).AllAtMaximum());
    // All at 18 is full only on a track of 18, so the test follows the track's own maximum.
    EXPECT_FALSE(TrackWith({18, 18, 18, 18, 18, 18}, 36).AllAtMaximum());
    EXPECT_TRUE(TrackWith({36, 36, 36, 36, 36, 36}, 36).AllAtMaximum());
}

TEST(ScoreTrackTest, NewTrackTakesOnlyTheGameMaxima) {
    EXPECT_EQ(ScoreTrack().Maximum(), 18);
    EXPECT_EQ(ScoreTrack(36).Maximum(), 36);
    // The constructor falls back to 18 for 0 and negative values, whereas Restore refuses a
    // maximum of 0.
    EXPECT_EQ(ScoreTrack(0).Maximum(), 18);
    EXPECT_EQ(ScoreTrack(-5).Maximum(), 18);
}

TEST(ScoreTrackTest, CompareRanksTheWeakestColourFirst) {
    struct Case {
        const char* name;
        std::array<int, 6> mine;
        std::array<int, 6> theirs;
        int expected;
    };
    // Both sides are compared as if sorted from low to high, and the first difference decides. {7,
    // 2, 9, 5, 9, 9} and {9, 9, 5, 7, 9, 2} both become 2, 5, 7, 9, 9, 9 and tie.
    const Case cases[] = {
        {"weakest decides", {18, 18, 18, 18, 18, 3}, {4, 4, 4, 4, 4, 4}, -1},
        {"second weakest breaks the tie", {2, 5, 7, 9, 9, 9}, {2, 6, 6, 9, 9, 9}, -1},
        {"colour order does not matter", {7, 2, 9, 5, 9, 9}, {9, 9, 5, 7, 9, 2}, 0},
        {"higher weakest wins", {5, 5, 5, 5, 5, 5}, {4, 18, 18, 18, 18, 18}, 1},
        {"last position decides", {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6}, 1},
        {"identical", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScoreTrack mine = TrackWith(c.mine);
        const ScoreTrack theirs = TrackWith(c.theirs);
        EXPECT_EQ(mine.Compare(theirs), c.expected);
        // Swapping the sides must flip the sign; code that sorts or ranks by Compare depends on
        // this.
        EXPECT_EQ(theirs.Compare(mine), -c.expected);
    }
}

TEST(ScoreTrackTest, RankCountsTheTracksThatRankBetter) {
    const ScoreTrack a = TrackWith({5, 5, 5, 5, 5, 5});
    const ScoreTrack b = TrackWith({5, 5, 5, 5, 5, 5});
    const ScoreTrack c = TrackWith({2, 18, 18, 18, 18, 18});
    const ScoreTrack d = TrackWith({6, 6, 6, 6, 6, 6});
    const std::vector<const ScoreTrack*> equal = {&a, &b};
    EXPECT_EQ(RankAmong(equal, 0), 1);
    EXPECT_EQ(RankAmong(equal, 1), 1);

    const std::vector<const ScoreTrack*> four = {&a, &b, &c, &d};
    // A place is 1 plus the number of better tracks. Here d leads with a weakest score of 6, a and
    // b share place 2, and c falls to 4 because its weakest is 2, so place 3 stays empty.
    const int expected[] = {2, 2, 4, 1};
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(RankAmong(four, seat), expected[seat]) << seat;
    }
    const std::vector<const ScoreTrack*> withGap = {&c, nullptr, &a};
    EXPECT_EQ(RankAmong(withGap, 0), 2);
    EXPECT_EQ(RankAmong(withGap, 2), 1);
    // An empty seat has no place and gives 0, as does an index outside the list. Empty seats are
    // also skipped when others are ranked, so c is second and not third.
    EXPECT_EQ(RankAmong(withGap, 1), 0);
    EXPECT_EQ(RankAmong(withGap, 3), 0);
    EXPECT_EQ(RankAmong(withGap, -1), 0);
}

TEST(ScoreTrackTest, RestoreRefusesTracksThatCannotStand) {
    using Six = std::array<std::int32_t, 6>;
    ScoreTrack track;
    // Maximum 36 and mixed scores differ from all refused cases, so a partly applied Restore would
    // show below.
    ASSERT_TRUE(track.Restore(36, Six{36, 0, 12, 3, 35, 36}, Six{1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(track.Maximum(), 36);
    EXPECT_EQ(track.ScoreOf(3), 36);
    EXPECT_TRUE(track.IsCompleted(8));

    struct Case {
        const char* name;
        int maximum;
        Six scores;
        Six marks;
    };
    // One fault per case, with zeros elsewhere, so the named value alone causes the refusal.
    const Case refused[] = {
        {"maximum 20", 20, Six{}, Six{}},
        {"maximum 0", 0, Six{}, Six{}},
        {"score above the maximum", 18, Six{19, 0, 0, 0, 0, 0}, Six{}},
        {"negative score", 18, Six{0, 0, -1, 0, 0, 0}, Six{}},
        {"mark other than 0 or 1", 18, Six{}, Six{0, 0, 0, 2, 0, 0}},
    };
    for (const Case& c : refused) {
        // IsValidContent judges the values without a track, and Restore has to agree with it.
        EXPECT_FALSE(ScoreTrack::IsValidContent(c.maximum, c.scores, c.marks)) << c.name;
        EXPECT_FALSE(track.Restore(c.maximum, c.scores, c.marks)) << c.name;
        EXPECT_EQ(track.Maximum(), 36) << c.name;
        EXPECT_EQ(track.Scores(), (Six{36, 0, 12, 3, 35, 36})) << c.name;
    }
}

}  // namespace
}  // namespace hexalume

/*
 * Drives IntroSequence with a recording movie control and a clock moved by hand, so no movie plays
 * and no real time passes. The sequence tells the control to stop, load and play; the tests answer
 * with stop notices, watchdog ticks, keys and clicks, then read the recorded calls, the movie
 * index and the count of end callbacks. The clock has to be moved before a notice, because the
 * sequence reads the time through a callback. Take empties the record, so the next comparison sees
 * only the calls of its own step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "media/IntroSequence.h"

namespace hexalume {
namespace {

using ::testing::ElementsAre;

// Records the calls of the intro; files in `missing` cannot be loaded, and
// `playing` is what the control reports.
class FakeMovieControl : public MovieControl {
  public:
    // A failed load is recorded too, so the lists show attempts and not only successes.
    bool Load(const std::string& path) override {
        calls.push_back("load " + path);
        playing = false;
        loaded = missing.count(path) == 0;
        return loaded;
    }
    // After a failed load this leaves playing false, as with a file that never starts.
    void Play() override {
        calls.push_back("play");
        playing = loaded;
    }
    void Stop() override {
        calls.push_back("stop");
        playing = false;
    }
    // Any value other than 0.6 is recorded as "volume ?", which fails the comparison with the
    // expected list.
    void SetVolume(double volume) override {
        calls.push_back(volume == 0.6 ? "volume 0.6" : "volume ?");
    }
    bool IsPlaying() const override { return playing; }

    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;
    std::set<std::string> missing;
    bool loaded = false;
    bool playing = false;
};

class IntroSequenceTest : public ::testing::Test {
  protected:
    IntroSequenceTest()
        : m_intro(
              m_control, [this] { ++m_ends; }, [this] { return m_now; }, "./Movie/") {}

    // The movie plays for a while, then the back-end reports its end (twice,
    // as GStreamer does, the second one after the intro moved on).
    void MovieEnds() {
        m_now += 3000;
        EXPECT_TRUE(m_intro.OnMovieStop());
        m_now += 5;
        EXPECT_TRUE(m_intro.OnMovieStop() || m_intro.Finished());
    }

    // Ticks every 250 ms and moves the clock before each tick, so Watch(1000) makes four ticks. A
    // time that is no multiple of 250 is rounded up to the next tick.
    void Watch(std::uint32_t forMs) {
        for (std::uint32_t t = 0; t < forMs; t += 250) {
            m_now += 250;
            m_intro.OnWatchdog();
        }
    }

    FakeMovieControl m_control;
    std::uint32_t m_now = 1000;
    int m_ends = 0;
    // Declared last because members are built in the order of declaration: the control, clock and
    // counter handed to it in the constructor then already exist.
    IntroSequence m_intro;
};

TEST_F(IntroSequenceTest, StartPlaysTheFirstMovieAtItsVolume) {
    EXPECT_TRUE(m_intro.Start(false));
    EXPECT_THAT(m_control.Take(), ElementsAre("load ./Movie/Tolo.mpg", "volume 0.6", "play"));
    EXPECT_EQ(m_intro.MovieIndex(), 0);
    EXPECT_EQ(m_ends, 0);
}

TEST_F(IntroSequenceTest, SkippingOrAMissingFirstMovieEndsTheIntroAtOnce) {
    // The file is missing in both passes, so the one without skip shows that a failed first load
    // is enough to end the intro.
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        FakeMovieControl control;
        control.missing.insert("./Movie/Tolo.mpg");
        int ends = 0;
        IntroSequence intro(
            control, [&] { ++ends; }, [] { return 0u; });
        EXPECT_FALSE(intro.Start(skip));
        EXPECT_TRUE(intro.Finished());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(std::count(control.calls.begin(), control.calls.end(), "play"), 0);
    }
}

TEST_F(IntroSequenceTest, EachEndingMovieStartsTheNextAndTheLastEndsTheIntro) {
    m_intro.Start(false);
    m_control.Take();
    MovieEnds();
    // The echo 5 ms after the first stop must be swallowed, or the index would already be 2. The
    // list below has no volume call, unlike the lists after the Return key.
    EXPECT_EQ(m_intro.MovieIndex(), 1);
    EXPECT_THAT(m_control.Take(), ElementsAre("stop", "load ./Movie/Elmwick.mpg", "play"));
    MovieEnds();
    EXPECT_EQ(m_intro.MovieIndex(), 2);
    EXPECT_THAT(m_control.Take(), ElementsAre("stop", "load ./Movie/Varn.mpg", "play"));
    EXPECT_EQ(m_ends, 0);
    MovieEnds();
    EXPECT_TRUE(m_intro.Finished());
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(m_intro.MoviesStarted(), 3);
}

TEST_F(IntroSequenceTest, ThreeReturnsPlayMoviesOneAndTwoThenEndTheIntro) {
    m_intro.Start(false);
    m_control.Take();
    EXPECT_TRUE(m_intro.OnKey(IntroSequence::kKeyReturn));
    EXPECT_THAT(m_control.Take(),
                ElementsAre("stop", "load ./Movie/Elmwick.mpg", "volume 0.6", "play"));
    EXPECT_TRUE(m_intro.OnKey(IntroSequence::kKeyReturn));
    EXPECT_THAT(m_control.Take(),
                ElementsAre("stop", "load ./Movie/Varn.mpg", "volume 0.6", "play"));
    EXPECT_EQ(m_ends, 0);
    EXPECT_TRUE(m_intro.OnKey(IntroSequence::kKeyReturn));
    EXPECT_THAT(m_control.Take(), ElementsAre("stop"));
    EXPECT_EQ(m_ends, 1);
    // After the intro keys belong to the screens.
    EXPECT_FALSE(m_intro.OnKey(IntroSequence::kKeyReturn));
    EXPECT_FALSE(m_intro.OnKey(IntroSequence::kKeyEscape));
}

TEST_F(IntroSequenceTest, EscapeDuringMovieOneEndsTheIntroAndLaterStopsAreIgnored) {
    m_intro.Start(false);
    MovieEnds();
    ASSERT_EQ(m_intro.MovieIndex(), 1);
    m_control.Take();
    EXPECT_TRUE(m_intro.OnKey(IntroSequence::kKeyEscape));
    EXPECT_TRUE(m_intro.Finished());
    EXPECT_EQ(m_ends, 1);
    // A late stop notice and 40 seconds of ticks must add nothing: the one recorded stop comes
    // from Escape.
    m_now += 3000;
    EXPECT_FALSE(m_intro.OnMovieStop());
    Watch(40000);
    EXPECT_THAT(m_control.Take(), ElementsAre("stop"));
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(m_intro.MovieIndex(), 1);
}

TEST_F(IntroSequenceTest, OtherKeysAreLeftToTheScreens) {
    m_intro.Start(false);
    for (int key : {32, int{'A'}, 9, 315}) {
        EXPECT_FALSE(m_intro.OnKey(key));
    }
    EXPECT_EQ(m_intro.MovieIndex(), 0);
}

TEST_F(IntroSequenceTest, ClicksAdvanceAndAClickAfterTheIntroDoesNothing) {
    m_intro.Start(false);
    m_control.Take();
    m_intro.OnLeftUp();
    m_intro.OnLeftUp();
    EXPECT_EQ(m_intro.MovieIndex(), 2);
    m_intro.OnLeftUp();
    EXPECT_TRUE(m_intro.Finished());
    m_control.Take();
    m_intro.OnLeftUp();
    EXPECT_TRUE(m_control.Take().empty());
    EXPECT_EQ(m_ends, 1);
}

TEST_F(IntroSequenceTest, AMissingLaterMovieWaitsForThePlayerButStillAdvances) {
    m_control.missing.insert("./Movie/Elmwick.mpg");
    m_intro.Start(false);
    MovieEnds();
    EXPECT_EQ(m_intro.MovieIndex(), 1);
    m_control.Take();
    // A movie that failed to load is not treated as stalled: 240 ticks, 60 seconds in all, neither
    // move on nor call the control. It is not counted as started either, hence the 2 at the end.
    Watch(60000);
    EXPECT_EQ(m_intro.MovieIndex(), 1);
    EXPECT_TRUE(m_control.Take().empty());
    m_intro.OnLeftUp();
    EXPECT_EQ(m_intro.MovieIndex(), 2);
    EXPECT_THAT(m_control.Take(), ElementsAre("stop", "load ./Movie/Varn.mpg", "play"));
    EXPECT_EQ(m_intro.MoviesStarted(), 2);
}

TEST_F(IntroSequenceTest, WatchdogMovesOnFromAMovieThatStoppedWithoutNotice) {
    m_intro.Start(false);
    m_now += 2000;
    m_control.playing = false;  // an unplayable file: no notification at all
    // The extra 500 ms are two more ticks, so the result does not hang on the exact limit.
    Watch(IntroSequence::kStalledMs + 500);
    EXPECT_EQ(m_intro.MovieIndex(), 1);
}

TEST_F(IntroSequenceTest, WatchdogEndsAMovieThatNeverFinishes) {
    m_intro.Start(false);
    // The control keeps reporting that it plays, so only the limit on a movie's length can move
    // on: still movie 0 half a second before it, movie 1 once it has passed.
    Watch(IntroSequence::kMaxMovieMs - 500);
    EXPECT_EQ(m_intro.MovieIndex(), 0);
    Watch(1000);
    EXPECT_EQ(m_intro.MovieIndex(), 1);
}

TEST_F(IntroSequenceTest, AnEarlyStopOfAMovieThatCannotPlayIsLeftToTheWatchdog) {
    m_intro.Start(false);
    MovieEnds();
    ASSERT_EQ(m_intro.MovieIndex(), 1);
    // The next movie opened but fails at once: its stop comes while nothing
    // plays, inside the echo window, and does not skip movie 2.
    m_control.playing = false;
    // MovieEnds has already spent 5 ms, so this notice comes 65 ms after movie 1 was opened. It is
    // accepted but does not advance.
    m_now += 60;
    EXPECT_TRUE(m_intro.OnMovieStop());
    EXPECT_EQ(m_intro.MovieIndex(), 1);
    Watch(IntroSequence::kStalledMs + 500);
    EXPECT_EQ(m_intro.MovieIndex(), 2);
}

}  // namespace
}  // namespace hexalume

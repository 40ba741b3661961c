/*
 * Checks which backend calls the sound player makes for effects and for music, compared in order
 * as lines of text. The fixture gives the player a fake backend that records its calls and a
 * scripted generator, so that random choices are known in advance. Take returns what was recorded
 * since it was last used, which lets a test look at one step at a time. Settings changed after the
 * player is built count from its next call on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeAudioBackend.h"
#include "config/ConfigFiles.h"
#include "media/SoundPlayer.h"
#include "rules/Random.h"
#include "support/ScriptedRandom.h"

namespace hexalume {
namespace {

using ::testing::ElementsAre;
using testing::FakeAudioBackend;
using ::testing::IsEmpty;

class SoundPlayerTest : public ::testing::Test {
  protected:
    SoundPlayerTest() {
        auto backend = std::make_unique<FakeAudioBackend>();
        // The pointer has to be taken before the move, which empties the local owner. The tests
        // reach the fake through it while the player holds the fake itself.
        m_backend = backend.get();
        m_player = std::make_unique<SoundPlayer>(std::move(backend), m_settings);
        m_player->AttachRandom(&m_random);
    }

    // The state right after GameApp::StartShell: the menu piece selected
    // (deferred) and the player ready.
    void StartLikeTheShell() {
        m_player->SetMusicMode(SoundPlayer::kMusicModeMenu, true);
        // Without this call the ticks leave the music alone, whatever piece is selected.
        m_player->SetReady(true);
    }

    // Declared before m_player, and so destroyed after it: the player goes on reading these
    // settings and drawing from the generator for as long as it lives.
    Settings m_settings;
    testing::ScriptedRandom m_random{{}, 0};
    FakeAudioBackend* m_backend = nullptr;
    std::unique_ptr<SoundPlayer> m_player;
};

TEST_F(SoundPlayerTest, FixedEffectsUseTheirFileAndChannel) {
    struct Case {
        int code;
        const char* load;
    };
    // Code 5 is not in the table, and from 6 on the channel is one below the code: code 6 loads
    // channel 5, code 8 channel 7.
    const Case cases[] = {
        {0, "load 0 ./Sfx/select_token.wav"},   {1, "load 1 ./Sfx/rotate_token.wav"},
        {2, "load 2 ./Sfx/set_token.wav"},      {3, "load 3 ./Sfx/error.wav"},
        {4, "load 4 ./Sfx/click.wav"},          {6, "load 5 ./Sfx/lumora.wav"},
        {7, "load 6 ./Sfx/disappointment.wav"}, {8, "load 7 ./Sfx/applause.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(m_player->Play(c.code), 1);
        // Taking inside the loop clears the record, so the two calls belong to this code alone: a
        // load, because its channel is still new, then a play.
        const auto calls = m_backend->Take();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0], c.load);
        EXPECT_EQ(calls[1].substr(0, 5), "play ");
    }
}

TEST_F(SoundPlayerTest, UnknownCodesPlayNothingAndReportZero) {
    // Code 12 gives 0 here but 1 when effects are off, so the off switch is answered before the
    // code is judged.
    for (int code : {-1, 12, 99}) {
        EXPECT_EQ(m_player->Play(code), 0);
    }
    EXPECT_THAT(m_backend->Take(), IsEmpty());
}

TEST_F(SoundPlayerTest, RepeatedEffectRestartsItsLoadedChannelAtTheEffectsVolume) {
    // The setting is a percentage and the backend gets a fraction, so 70 arrives as 0.70.
    m_settings.effectsVolume = 70;
    m_player->Play(kSoundSelectToken);
    m_player->Play(kSoundSelectToken);
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("load 0 ./Sfx/select_token.wav", "play 0 0.70", "play 0 0.70"));
}

TEST_F(SoundPlayerTest, SetTokenAndPraiseSoundTogetherOnTheirOwnChannels) {
    m_random.Script({1});  // variant 2 of the good praise
    m_player->Play(kSoundSetToken);
    m_player->Play(kSoundPraiseGood);
    EXPECT_THAT(m_backend->Take(), ElementsAre("load 2 ./Sfx/set_token.wav", "play 2 0.50",
                                               "load 14 ./Sfx/good_2.wav", "play 14 0.50"));
}

TEST_F(SoundPlayerTest, MouseOverVariantsFollowInTurn) {
    for (int i = 0; i < 11; ++i) {
        m_player->Play(kSoundMouseOver);
    }
    // Variant n sits on channel 22 + n, so 23 to 27. Plays one to five load their channels first;
    // plays six to eleven find them loaded, and the eleventh is back at variant 1.
    std::vector<std::string> expected;
    for (int variant : {1, 2, 3, 4, 5}) {
        expected.push_back("load " + std::to_string(22 + variant) + " ./Sfx/mouseover_" +
                           std::to_string(variant) + ".wav");
        expected.push_back("play " + std::to_string(22 + variant) + " 0.50");
    }
    for (int variant : {1, 2, 3, 4, 5, 1}) {
        expected.push_back("play " + std::to_string(22 + variant) + " 0.50");
    }
    EXPECT_EQ(m_backend->Take(), expected);
}

TEST_F(SoundPlayerTest, PraiseVariantsComeFromTheGenerator) {
    struct Case {
        int code;
        std::int32_t draw;
        const char* load;
    };
    // The variant is the draw's remainder by five, plus one, and the channel is that remainder
    // added to 8, 13 or 18 for the three kinds of praise. A draw of 12 leaves 2, so good_3 on
    // channel 15; 2147483646 leaves 1, so verygood_2 on channel 19.
    const Case cases[] = {
        {kSoundPraiseNormal, 0, "load 8 ./Sfx/normal_1.wav"},
        {kSoundPraiseNormal, 9, "load 12 ./Sfx/normal_5.wav"},
        {kSoundPraiseGood, 12, "load 15 ./Sfx/good_3.wav"},
        {kSoundPraiseVeryGood, 2147483646, "load 19 ./Sfx/verygood_2.wav"},
        {kSoundPraiseVeryGood, 4, "load 22 ./Sfx/verygood_5.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        m_random.Script({c.draw});
        // The count runs on through all cases, so each one compares with its own start: a praise
        // costs exactly one number.
        const std::uint64_t before = m_random.Draws();
        m_player->Play(c.code);
        EXPECT_EQ(m_random.Draws(), before + 1);
        EXPECT_EQ(m_backend->Take().at(0), c.load);
    }
}

TEST_F(SoundPlayerTest, EffectsOffCreatesNoChannelButReportsSuccess) {
    m_settings.effectsOn = false;
    for (int code = 0; code <= 12; ++code) {
        EXPECT_EQ(m_player->Play(code), 1);
    }
    EXPECT_THAT(m_backend->Take(), IsEmpty());
    // While effects are off, no praise takes a number from the generator and the mouse-over turn
    // stays where it was.
    EXPECT_EQ(m_random.Draws(), 0u);
    EXPECT_EQ(m_player->MouseOverCounter(), 0);
}

TEST_F(SoundPlayerTest, AFailedChannelIsNeverTriedAgain) {
    // A path listed here makes the fake's load fail. The first Play records that load and no play;
    // the other two record nothing, because the channel's failure is remembered.
    m_backend->missing.insert("./Sfx/error.wav");
    m_player->Play(kSoundError);
    m_player->Play(kSoundError);
    m_player->Play(kSoundError);
    EXPECT_THAT(m_backend->Take(), ElementsAre("load 3 ./Sfx/error.wav"));
    // Other channels are unaffected.
    m_player->Play(kSoundClick);
    EXPECT_THAT(m_backend->Take(), ElementsAre("load 4 ./Sfx/click.wav", "play 4 0.50"));
}

TEST_F(SoundPlayerTest, NothingHappensBeforeTheShellSetsThePlayerReady) {
    m_player->SetMusicMode(SoundPlayer::kMusicModeMenu, true);
    for (int i = 0; i < 3; ++i) {
        m_player->Tick();
    }
    EXPECT_THAT(m_backend->Take(), IsEmpty());
}

TEST_F(SoundPlayerTest, TheFirstTickStartsTheMenuPieceAndItRepeats) {
    m_settings.musicVolume = 80;
    StartLikeTheShell();
    m_player->Tick();
    // The first start sends the volume and no stop. The restart further down is the reverse: it
    // stops the old piece and does not send the volume again.
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music volume 0.80", "music load ./Music/mainmenu.wav", "music play"));
    m_player->Tick();
    EXPECT_THAT(m_backend->Take(), IsEmpty());
    m_backend->musicPlaying = false;  // the piece ends
    m_player->Tick();
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music stop", "music load ./Music/mainmenu.wav", "music play"));
}

TEST_F(SoundPlayerTest, SwitchingScreensStopsAtOnceAndTheNextTickStartsTheNewPiece) {
    StartLikeTheShell();
    m_player->Tick();
    m_backend->Take();

    // The deferred switch draws a piece; the tick that starts the music
    // draws again (the keep-alive always asks for a new game piece).
    m_random.Script({6, 1});
    // The track is the draw's remainder by four, plus one: 6 leaves 2, so track 3 is reported
    // after the switch. The tick then draws 1 and moves on to track 2, so music_3 is not loaded at
    // all.
    m_player->SetMusicMode(SoundPlayer::kMusicModeGame, true);
    EXPECT_THAT(m_backend->Take(), ElementsAre("music stop"));
    EXPECT_EQ(m_player->MusicTrack(), 3);
    m_player->Tick();
    EXPECT_EQ(m_player->MusicTrack(), 2);
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music stop", "music load ./Music/music_2.wav", "music play"));

    m_player->SetMusicMode(SoundPlayer::kMusicModeMenu, true);
    EXPECT_THAT(m_backend->Take(), ElementsAre("music stop"));
    m_player->Tick();
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music stop", "music load ./Music/mainmenu.wav", "music play"));
}

TEST_F(SoundPlayerTest, AGamePieceThatEndsIsFollowedByANewlyDrawnOne) {
    StartLikeTheShell();
    m_random.Script({0, 3});
    // With false the piece starts at once, without waiting for a tick. The volume line is
    // therefore among the calls thrown away below, and the later tick does not repeat it.
    m_player->SetMusicMode(SoundPlayer::kMusicModeGame, false);
    EXPECT_EQ(m_player->MusicTrack(), 1);
    m_backend->Take();
    m_backend->musicPlaying = false;
    m_player->Tick();
    EXPECT_EQ(m_player->MusicTrack(), 4);
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music stop", "music load ./Music/music_4.wav", "music play"));
}

TEST_F(SoundPlayerTest, MusicOffDuringAGameStopsItAndOnAgainDrawsANewPiece) {
    StartLikeTheShell();
    m_random.Script({1});
    m_player->SetMusicMode(SoundPlayer::kMusicModeGame, false);
    m_backend->Take();

    m_settings.musicOn = false;
    m_player->Tick();
    EXPECT_THAT(m_backend->Take(), ElementsAre("music stop"));
    // The stop is sent once; further ticks with the music off stay quiet.
    m_player->Tick();
    EXPECT_THAT(m_backend->Take(), IsEmpty());

    // Game mode outlasts the pause, but the piece does not: the draw of 2 gives track 3 where
    // track 2 was playing before.
    m_random.Script({2});
    m_settings.musicOn = true;
    m_player->Tick();
    EXPECT_EQ(m_player->MusicTrack(), 3);
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music stop", "music load ./Music/music_3.wav", "music play"));
}

TEST_F(SoundPlayerTest, MusicTurnedOnInAGameStartedWhileItWasOffPlaysTheMenuPiece) {
    m_settings.musicOn = false;
    StartLikeTheShell();
    m_player->Tick();
    m_player->SetMusicMode(SoundPlayer::kMusicModeGame, true);
    // With the music off, choosing game mode draws nothing and leaves track 0, the menu piece,
    // which is why the menu file is loaded once music is on.
    EXPECT_EQ(m_player->MusicTrack(), 0);
    EXPECT_EQ(m_random.Draws(), 0u);

    m_settings.musicOn = true;
    m_player->Tick();
    EXPECT_THAT(m_backend->Take(),
                ElementsAre("music volume 0.60", "music load ./Music/mainmenu.wav", "music play"));
}

TEST_F(SoundPlayerTest, AMissingPieceIsRetriedAtEveryTickWithoutCrashing) {
    m_backend->missing = {"./Music/mainmenu.wav"};
    StartLikeTheShell();
    m_player->Tick();
    m_player->Tick();
    const auto calls = m_backend->Take();
    // Unlike a failed effect channel, a failed piece is not given up: both ticks try the load, and
    // neither goes on to play.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music load ./Music/mainmenu.wav"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "music play"), 0);
    // The volume was given to the stream although the first file failed.
    EXPECT_EQ(calls.front(), "music volume 0.60");
}

TEST_F(SoundPlayerTest, MusicVolumeReachesTheStreamOnlyOnceItExists) {
    m_player->SetMusicVolume(0.3);
    EXPECT_THAT(m_backend->Take(), IsEmpty());
    StartLikeTheShell();
    m_player->Tick();
    // Drops the start-up calls, so that only the second SetMusicVolume is compared.
    m_backend->Take();
    m_player->SetMusicVolume(0.3);
    EXPECT_THAT(m_backend->Take(), ElementsAre("music volume 0.30"));
}

}  // namespace
}  // namespace hexalume

/*
 * Checks how the end of a match is worked out and shown, from plain facts to the buttons a player
 * can press. The first tests fill a MatchEndFacts by hand and check the pure functions: the ranked
 * lines, the scores that decide the order, the sentence with the reason, the fit of a line and the
 * choice of picture. ComputeMatchEndResult joins these into the MatchEndResult that MatchEndDialog
 * takes. The fixture's tests then build that dialog on a real frame and check its buttons, return
 * codes, fitted lines and drawn pixels.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "GuiTest.h"
#include "dialogs/MatchEndDialog.h"
#include "dialogs/MatchEndResult.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"

namespace hexalume {

// Failures show a fitted line as text and score indices.
void PrintTo(const ResultLineFit& fit, std::ostream* out) {
    *out << '"' << fit.text << "\" scores";
    // The mark for scores left out is an int like the indices and prints as its plain number.
    for (const int score : fit.scores) {
        *out << ' ' << score;
    }
}

namespace {

using guitest::ModalDriver;
using Lines = std::array<std::string, MatchEndResult::kSlots>;

// Names the seats A, B, C in seat order and leaves the scores empty. Without flags for `human`, no
// seat is a person; when flags are given, there should be one for each rank.
MatchEndFacts Facts(std::vector<int> ranks, std::vector<bool> human = {}) {
    MatchEndFacts facts;
    facts.ranks = std::move(ranks);
    // Takes the size from facts.ranks, because the parameter has been moved from by now.
    facts.human = human.empty() ? std::vector<bool>(facts.ranks.size(), false) : std::move(human);
    for (size_t seat = 0; seat < facts.ranks.size(); ++seat) {
        facts.names.push_back(std::string(1, static_cast<char>('A' + seat)));
    }
    return facts;
}

// Seats with equal ranks keep their seat order and share a number, and the rank after them is
// printed as it is: {2, 1, 2, 4} gives 1, 2, 2, 4. In a team match the number is the team's place
// instead, so the ranks 1 and 3 are printed as 1 and 2.
TEST(MatchEndLines, EqualRanksTakeTheNextFreeSlot) {
    const struct {
        const char* name;
        std::vector<int> ranks;
        bool team;
        Lines lines;
    } cases[] = {
        {"tie for first", {1, 1}, false, {"1.  A", "1.  B", "", ""}},
        {"second seat wins", {2, 1, 3}, false, {"1.  B", "2.  A", "3.  C", ""}},
        {"tie for second", {2, 1, 2, 4}, false, {"1.  B", "2.  A", "2.  C", "4.  D"}},
        {"all equal", {1, 1, 1, 1}, false, {"1.  A", "1.  B", "1.  C", "1.  D"}},
        {"teams", {1, 3, 1, 3}, true, {"1.  A", "1.  C", "2.  B", "2.  D"}},
        {"odd team wins", {3, 1, 3, 1}, true, {"1.  B", "1.  D", "2.  A", "2.  C"}},
    };
    for (const auto& c : cases) {
        MatchEndFacts facts = Facts(c.ranks);
        facts.team = c.team;
        EXPECT_EQ(MatchEndLines(facts), c.lines) << c.name;
    }
}

// Each line shows the weakest colour, and the next ones as far as they tell its seat from
// every other seat whose scores differ; each score keeps its colour.
TEST(MatchEndResult, DecidingScoresExplainTheOrder) {
    using Scores = std::vector<ColourScore>;
    // Each expected pair is a colour index and its score. In the second case both seats have 3 as
    // their weakest score, so the next one is shown too, 5 against 7. In the last case the first
    // two seats are equal throughout, and one score is enough to tell them from the third.
    const struct {
        const char* name;
        std::vector<std::array<int, 6>> scores;
        std::vector<Scores> deciding;
    } cases[] = {
        {"weakest colours differ",
         {{4, 6, 6, 6, 6, 6}, {9, 9, 9, 9, 9, 9}, {2, 9, 9, 9, 9, 9}},
         {{{0, 4}}, {{0, 9}}, {{0, 2}}}},
        {"tie broken by the second weakest",
         {{9, 3, 5, 9, 9, 9}, {3, 9, 9, 7, 9, 9}},
         {{{1, 3}, {2, 5}}, {{0, 3}, {3, 7}}}},
        {"equal values keep colour order",
         {{5, 3, 3, 9, 9, 9}, {3, 3, 4, 9, 9, 9}},
         {{{1, 3}, {2, 3}, {0, 5}}, {{0, 3}, {1, 3}, {2, 4}}}},
        {"equal tracks tell nothing apart",
         {{2, 4, 4, 4, 4, 4}, {2, 4, 4, 4, 4, 4}, {1, 8, 8, 8, 8, 8}},
         {{{0, 2}}, {{0, 2}}, {{0, 1}}}},
    };
    for (const auto& c : cases) {
        // Only the scores are filled in: the deciding scores do not depend on names or ranks.
        MatchEndFacts facts;
        facts.scores = c.scores;
        for (size_t seat = 0; seat < c.scores.size(); ++seat) {
            EXPECT_EQ(DecidingScores(facts, static_cast<int>(seat)), c.deciding[seat])
                << c.name << ", seat " << seat;
        }
    }
}

TEST(MatchEndResult, LinesCarryTheirSeatsScoresAndTheSeatsOutOfTime) {
    MatchEndFacts facts = Facts({2, 1, 2}, {true, true, false});
    facts.scores = {{3, 9, 9, 9, 9, 9}, {5, 9, 9, 9, 9, 9}, {3, 9, 9, 9, 9, 9}};
    facts.timeLimitOn = true;
    facts.outOfTime = {false, true, false};
    const MatchEndResult result = ComputeMatchEndResult(facts);
    EXPECT_EQ(result.lines, (Lines{"1.  B", "2.  A", "2.  C", ""}));
    EXPECT_EQ(result.deciding[0], (std::vector<ColourScore>{{0, 5}}));
    EXPECT_EQ(result.deciding[1], (std::vector<ColourScore>{{0, 3}}));
    EXPECT_EQ(result.deciding[2], (std::vector<ColourScore>{{0, 3}}));
    // Three seats leave the fourth slot without a line and without scores.
    EXPECT_TRUE(result.deciding[3].empty());
    EXPECT_EQ(result.outOfTime, std::vector<std::string>{"B"});
}

TEST(MatchEndResult, ReasonLineSaysWhyTheMatchEnded) {
    // Builds facts with one seat for each entry of `human`, all of rank 1, so the sentence can
    // depend only on the end, the flags and the names. The second part of a MatchEnd is a seat,
    // with -1 for one that is not known.
    const auto facts = [](MatchEnd end, std::vector<bool> human, std::vector<bool> outOfTime,
                          bool team = false) {
        MatchEndFacts f = Facts(std::vector<int>(human.size(), 1), human);
        f.team = team;
        f.end = end;
        f.outOfTime = std::move(outOfTime);
        return f;
    };
    // Partners sit two seats apart, so seat 3 of four stands for B and D. For time only people
    // count: with A and C out of time, nobody has time left, although B, who is not a person, is
    // not marked. With seat -1 the sentence is worked out from the flags alone.
    const struct {
        const char* name;
        MatchEndFacts facts;
        std::string line;
    } cases[] = {
        {"not over", facts({}, {true, false}, {}), ""},
        {"no room", facts({MatchEndReason::NoRoom, 1}, {true, false}, {}),
         "No token fits on the board any more"},
        {"a seat's colours", facts({MatchEndReason::AllColours, 1}, {true, false}, {}),
         "B brought every colour to the top"},
        {"a team's colours, named in seat order",
         facts({MatchEndReason::AllColours, 3}, {true, false, false, false}, {}, true),
         "B and D brought every colour to the top"},
        {"colours of a seat not known", facts({MatchEndReason::AllColours, -1}, {true, false}, {}),
         "Every colour reached the top"},
        {"the one person's time", facts({MatchEndReason::Time, 0}, {true, false}, {true, false}),
         "A's time ran out"},
        {"one person left with time",
         facts({MatchEndReason::Time, 1}, {true, true, true}, {true, true, false}),
         "Only C has time left"},
        {"nobody left with time",
         facts({MatchEndReason::Time, 2}, {true, false, true}, {true, false, true}),
         "Nobody has time left"},
        {"by time, loaded", facts({MatchEndReason::Time, -1}, {true, true}, {true, false}),
         "Only B has time left"},
    };
    for (const auto& c : cases) {
        // Checked directly and through the full result, so that both carry the same sentence.
        EXPECT_EQ(MatchEndReasonLine(c.facts), c.line) << c.name;
        EXPECT_EQ(ComputeMatchEndResult(c.facts).reason, c.line) << c.name;
    }
}

// Every character 10 pixels wide, "1.  " before each name, scores mostly 30 pixels wide.
TEST(ResultLineFit, NamesStayReadableAndTheScoresGiveWay) {
    // Counts characters instead of bytes by skipping UTF-8 continuation bytes, which have the form
    // 10xxxxxx. The ellipsis takes three bytes but measures 10 pixels like a letter.
    const auto width = [](const std::string& text) {
        int chars = 0;
        for (const char c : text) {
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return 10 * chars;
    };
    // The first number is the width of the line. "1.  Computer 1" has 14 characters and takes 140
    // of the 240 pixels; six scores of 30 need 180, so the middle ones give way and the first and
    // the last stay.
    const ResultLineMetrics metrics{240, 8, 7, 12};
    constexpr int kOut = ResultLineFit::kLeftOut;
    const std::vector<int> six(6, 30);
    // The expected scores are indices into the given list, with kOut where some were dropped. A
    // score 150 wide does not fit even beside eight characters, so it goes and the name gets the
    // whole line: 22 characters take 220 pixels and stay whole, while the longest name is cut to
    // 24 characters with its ellipsis, exactly 240.
    const struct {
        const char* name;
        std::string player;
        std::vector<int> scores;
        ResultLineFit fit;
    } cases[] = {
        {"room for all", "Ann", {30, 30}, {"1.  Ann", {0, 1}}},
        {"the middle gives way", "Computer 1", six, {"1.  Computer 1", {0, kOut, 5}}},
        {"then all but the weakest", "Bartholomew1", six, {"1.  Bartholomew1", {0, kOut}}},
        {"of two, the second gives way",
         "Bartholomew-J",
         {30, 30},
         {"1.  Bartholomew-J", {0, kOut}}},
        {"a long name is cut, not below eight characters",
         "Maximilian-Alexander",
         six,
         {"1.  Maximilia\u2026", {0, kOut, 5}}},
        {"cut between characters, not bytes",
         "\u00c5s\u00e9\u00efr\u00f6\u00fc\u00e1\u00eb-Lindqvist",
         six,
         {"1.  \u00c5s\u00e9\u00efr\u00f6\u00fc\u00e1\u00eb\u2026", {0, kOut, 5}}},
        {"no room for a score beside eight characters",
         "Theodor-Maximilian",
         {150},
         {"1.  Theodor-Maximilian", {}}},
        {"and no room for the whole name either",
         "Theodor-Maximilian-Alexandros",
         {150},
         {"1.  Theodor-Maximilian-\u2026", {}}},
        {"a short name is never cut", "Ann", {235}, {"1.  Ann", {}}},
        {"no scores", "Ann", {}, {"1.  Ann", {}}},
    };
    for (const auto& c : cases) {
        // The name is passed behind its number, and the 4 matches the four characters of "1.  ",
        // which are not part of the name.
        EXPECT_EQ(FitResultLine("1.  " + c.player, 4, c.scores, metrics, width), c.fit) << c.name;
    }
}

// Without a network, the win picture needs exactly one person among the seats, on the side that
// ranks first. In a network match the local seat takes that role, whatever the flags for people
// say. An end by time gives the plain picture, and a solo match has its own.
TEST(MatchEndVariant, WinPictureOnlyForTheOneLocalSideThatRanksFirst) {
    const struct {
        const char* name;
        MatchEndFacts facts;
        MatchEndVariant variant;
    } cases[] = {
        {"one human first", Facts({1, 2}, {true, false}), MatchEndVariant::Win},
        {"one human second", Facts({2, 1}, {true, false}), MatchEndVariant::Plain},
        {"two humans", Facts({1, 2}, {true, true}), MatchEndVariant::Plain},
        {"no human", Facts({1, 2}), MatchEndVariant::Plain},
        [] {
            // Seats 1 and 3 are partners and share rank 1; only seat 1 is a person, which is
            // enough.
            MatchEndFacts f = Facts({3, 1, 3, 1}, {false, true, false, false});
            f.team = true;
            return decltype(cases[0]){"partner of the human first", f, MatchEndVariant::Win};
        }(),
        [] {
            // No seat is marked as a person here, so the win can come only from localSeat.
            MatchEndFacts f = Facts({2, 2, 1});
            f.network = true;
            f.localSeat = 2;
            return decltype(cases[0]){"network seat first", f, MatchEndVariant::Win};
        }(),
        [] {
            MatchEndFacts f = Facts({2, 1, 2});
            f.network = true;
            f.localSeat = 0;
            return decltype(cases[0]){"network seat second", f, MatchEndVariant::Plain};
        }(),
        [] {
            MatchEndFacts f = Facts({3, 1, 3, 1});
            f.network = true;
            f.team = true;
            f.localSeat = 3;
            return decltype(cases[0]){"network team first", f, MatchEndVariant::Win};
        }(),
        [] {
            // The same ranks and people as in the first case, so the end by time alone turns the
            // win into the plain picture.
            MatchEndFacts f = Facts({1, 2}, {true, false});
            f.endedByTime = true;
            f.timeLimitOn = true;
            return decltype(cases[0]){"ended by time", f, MatchEndVariant::Plain};
        }(),
        [] {
            MatchEndFacts f = Facts({1}, {true});
            f.solo = true;
            return decltype(cases[0]){"solo", f, MatchEndVariant::Solo};
        }(),
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseMatchEndVariant(c.facts), c.variant) << c.name;
    }
}

// Gives the dialogs their pictures and a visible parent frame. Tests either run a dialog to its
// end through Run or build one and inspect it without showing it.
class MatchEndDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* picture :
             {"dlg_endmatch.png", "dlg_endmatch_win.png", "dlg_endmatch_solo.png"}) {
            m_images.WriteBackground(picture, 409, 340, wxColour(30, 30, 50));
        }
        for (const char* button : {"back", "new_game", "networklobby"}) {
            m_images.WriteStrip(button, 160, 250, 5, false);
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "screen", wxPoint(0, 0), wxSize(1024, 768),
                              wxBORDER_NONE);
        m_frame->Show();
        // Waits for the frame to be on screen before a dialog is opened on it.
        ASSERT_TRUE(guitest::WaitUntilViewable(*m_frame));
    }

    // Destroy() does not delete a top-level window at once; handling the pending events afterwards
    // gives the toolkit the chance to do so before the next test.
    void TearDown() override {
        m_frame->Destroy();
        guitest::PumpPending();
    }

    // Runs the dialog, checks which buttons it offers and where, then clicks `answer`.
    int Run(const MatchEndResult& result, const std::vector<std::pair<wxString, wxPoint>>& buttons,
            const wxString& answer) {
        // The driver is filled before ShowModal(), which blocks until the last step has clicked a
        // button. The first step refers to `buttons`, which stays valid because the caller's list
        // lives until Run returns.
        ModalDriver driver;
        driver.Add([&buttons](wxDialog& dialog) {
            auto& image = dynamic_cast<MatchEndDialog&>(dialog);
            // The number is compared as well, so a button that is not in the list is noticed.
            EXPECT_EQ(image.Buttons().Buttons().size(), buttons.size());
            for (const auto& [name, offset] : buttons) {
                const ButtonWindow* button = image.Buttons().Find(name);
                EXPECT_NE(button, nullptr) << name;
                // A failed EXPECT does not stop the step, so a missing button must not be used for
                // its position.
                if (button != nullptr) {
                    EXPECT_EQ(button->GetPosition(), image.Origin() + offset) << name;
                }
            }
            return true;
        });
        driver.Add(guitest::steps::ClickButton(answer));
        MatchEndDialog dialog(m_frame, result);
        EXPECT_EQ(dialog.GetName(), "MatchEndDialog");
        const int code = dialog.ShowModal();
        EXPECT_TRUE(driver.Finished());
        return code;
    }

    guitest::TestImages m_images;
    // Deleted by the toolkit after Destroy(), so there is no delete here.
    wxFrame* m_frame = nullptr;
};

// Goes the whole way from a Match to the dialog. A new match is saved into a record, the record is
// changed to look finished, and it is loaded back, which avoids playing a match to its end.
TEST_F(MatchEndDialogTest, FinishedMatchShowsTheWinnersLineFirst) {
    Match match(3);
    for (int seat = 0; seat < 3; ++seat) {
        match.AddSeat();
    }
    match.SetSeatKind(1, 1);
    match.SetSeatKind(2, 2);
    match.NewMatch();
    SavedGameRecord record;
    match.Save(record);
    // The weakest scores of the seats are 4, 9 and 2, and the higher one ranks first, so the order
    // is seat 1, seat 0, seat 2.
    record.seats[0].scores = {4, 6, 6, 6, 6, 6};
    record.seats[1].scores = {9, 9, 9, 9, 9, 9};
    record.seats[2].scores = {2, 9, 9, 9, 9, 9};
    // Marks the match as finished in the record, before it is loaded.
    record.lastTurnEnd = static_cast<std::int32_t>(TurnEnd::MatchOver);
    ASSERT_TRUE(match.Load(record, false));

    const MatchEndResult result = ComputeMatchEndResult(MatchEndFactsOf(match, -1));
    EXPECT_EQ(result.variant, MatchEndVariant::Plain) << "the one human came second";
    EXPECT_EQ(result.lines, (Lines{"1.  " + match.SeatName(1), "2.  " + match.SeatName(0),
                                   "3.  " + match.SeatName(2), ""}));
    EXPECT_EQ(result.deciding[0], (std::vector<ColourScore>{{0, 9}}));
    EXPECT_EQ(result.deciding[1], (std::vector<ColourScore>{{0, 4}}));
    EXPECT_EQ(result.deciding[2], (std::vector<ColourScore>{{0, 2}}));
    EXPECT_TRUE(result.outOfTime.empty()) << "no time limit";
    // The height of the first line is asked for by number of seats; with three seats it is 140.
    EXPECT_EQ(MatchEndFirstLineY(result.seatCount), 140);
    EXPECT_EQ(Run(result, {{"back", {26, 275}}, {"new_game", {223, 275}}}, "new_game"), wxID_OK);
}

// The answer is the code that ShowModal() returns: wxID_CANCEL for back, wxID_OK for a new game,
// and kNetworkLobby for the lobby. A network match offers the lobby button alone, and the solo
// picture has its two buttons higher up.
TEST_F(MatchEndDialogTest, AnswersOfEachVariant) {
    MatchEndResult win;
    win.variant = MatchEndVariant::Win;
    win.seatCount = 2;
    win.lines = {"1.  A", "2.  B", "", ""};
    EXPECT_EQ(Run(win, {{"back", {26, 275}}, {"new_game", {223, 275}}}, "back"), wxID_CANCEL);

    // Copied from the win, so only the network flag differs.
    MatchEndResult network = win;
    network.network = true;
    EXPECT_EQ(Run(network, {{"networklobby", {117, 275}}}, "networklobby"),
              MatchEndDialog::kNetworkLobby);

    MatchEndResult solo;
    solo.variant = MatchEndVariant::Solo;
    solo.seatCount = 1;
    solo.soloScores = {12, 20, 36, 7, 0, 15};
    EXPECT_EQ(Run(solo, {{"back", {10, 122}}, {"new_game", {200, 122}}}, "new_game"), wxID_OK);
}

// Early in a timed match scores are low and alike, so every one of them decides the
// order: the names beside them stay whole, and the scores make room.
TEST_F(MatchEndDialogTest, NamesStayWholeBesideManyDecidingScores) {
    MatchEndFacts facts = Facts({2, 1, 1, 4}, {true, true, true, false});
    facts.names = {"Maximilian", "Wilhelmina", "Bartholome", "Computer 1"};
    // Seats 0 and 3 have the same first five scores and differ only in the last, 3 against 2, so
    // all six are needed to tell them apart. Seats 1 and 2 are equal throughout.
    facts.scores = {{0, 1, 1, 2, 2, 3}, {0, 1, 1, 2, 2, 4}, {0, 1, 1, 2, 2, 4}, {0, 1, 1, 2, 2, 2}};
    const MatchEndResult result = ComputeMatchEndResult(facts);
    ASSERT_EQ(result.deciding[3].size(), 6U) << "every score decides";
    // The fits are there without showing the dialog. They are measured with its real font, not
    // with the fixed widths used above.
    MatchEndDialog dialog(m_frame, result);
    const auto& fits = dialog.LineFits();
    for (size_t slot = 0; slot < fits.size(); ++slot) {
        EXPECT_EQ(fits[slot].text, result.lines[slot]) << "slot " << slot;
        ASSERT_FALSE(fits[slot].scores.empty()) << "slot " << slot;
        // Index 0 is the first of the deciding scores, the weakest, which must stay even when
        // others give way.
        EXPECT_EQ(fits[slot].scores.front(), 0) << "the weakest colour stays, slot " << slot;
    }
}

// One line under the title says why the match ended, in every picture; none while the
// match is not over.
TEST_F(MatchEndDialogTest, TheLineUnderTheTitleSaysWhy) {
    // Draws the dialog without showing it and counts light, yellowish pixels in a band of 21 rows
    // around bandY. The background of (30, 30, 50) does not count. For 72 the band covers y 62 to
    // 82.
    const auto reasonPixels = [this](const MatchEndResult& result, int bandY) {
        MatchEndDialog dialog(m_frame, result);
        wxBitmap shot(dialog.GetClientSize(), 24);
        {
            // The DC must be gone before the bitmap is converted, hence the inner block.
            wxMemoryDC dc(shot);
            dialog.Render(dc);
        }
        const wxImage image = shot.ConvertToImage();
        int count = 0;
        for (int y = bandY - 10; y <= bandY + 10; ++y) {
            for (int x = 20; x < 390; ++x) {
                const wxPoint at = dialog.Origin() + wxPoint(x, y);
                count += image.GetRed(at.x, at.y) > 200 && image.GetGreen(at.x, at.y) > 180 &&
                                 image.GetBlue(at.x, at.y) > 120
                             ? 1
                             : 0;
            }
        }
        return count;
    };
    MatchEndFacts facts = Facts({1, 2}, {true, false});
    facts.scores = {{5, 5, 5, 5, 5, 5}, {4, 5, 5, 5, 5, 5}};
    // `end` has not been set yet. The empty band shows that the pixels counted below come from the
    // reason and not from the title or the lines.
    EXPECT_EQ(reasonPixels(ComputeMatchEndResult(facts), 72), 0) << "not over";
    facts.end = {MatchEndReason::NoRoom, 1};
    EXPECT_GT(reasonPixels(ComputeMatchEndResult(facts), 72), 150);
    facts.human = {false, false};
    facts.end = {MatchEndReason::AllColours, 0};
    EXPECT_GT(reasonPixels(ComputeMatchEndResult(facts), 72), 150) << "win picture";
    facts.solo = true;
    // The solo picture has its reason lower down, at 106 instead of 72.
    EXPECT_GT(reasonPixels(ComputeMatchEndResult(facts), 106), 150) << "solo";
}

// The lines stay empty although Facts supplies a name and a rank, and the six scores are passed on
// unchanged in colour order.
TEST(MatchEndResult, SoloShowsSeatZerosScoresAndNoLines) {
    MatchEndFacts facts = Facts({1}, {true});
    facts.solo = true;
    facts.soloScores = {1, 2, 3, 4, 5, 6};
    const MatchEndResult result = ComputeMatchEndResult(facts);
    EXPECT_EQ(result.variant, MatchEndVariant::Solo);
    EXPECT_EQ(result.soloScores, facts.soloScores);
    EXPECT_EQ(result.lines, Lines{});
    EXPECT_STREQ(MatchEndPicture(result.variant), "dlg_endmatch_solo.png");
}

}  // namespace
}  // namespace hexalume

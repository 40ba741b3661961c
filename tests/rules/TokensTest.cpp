/*
 * Checks the bag that tokens are drawn from and the rack that holds them, by comparing exact
 * positions and contents. Scripted random values make a draw predictable, so a test can name the
 * token that must come out and the order left behind. The restore tests hand over stored lists and
 * check that a refused list leaves the earlier content untouched.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "rules/Rack.h"
#include "rules/Random.h"
#include "rules/TokenBag.h"
#include "support/ScriptedRandom.h"

namespace hexalume {
namespace {

using testing::ScriptedRandom;

// The token returned before Fill must not survive it: the size afterwards is exactly the full set.
// The order is five rounds of the six doubles at 0 to 29, then six rounds of the fifteen
// two-colour pairs. So 30 is (3, 4), 30 + 14 = 44 is (7, 8), and 30 + 6 * 15 - 1 = 119 is (7, 8)
// again.
TEST(TokenBagTest, FillBuildsTheFullSetInItsFixedOrder) {
    TokenBag bag;
    bag.Return(Token{5, 6});
    bag.Fill();
    ASSERT_EQ(bag.Size(), TokenBag::kFullSize);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bag.At(i), (Token{3 + i, 3 + i})) << i;
    }
    EXPECT_EQ(bag.At(30), (Token{3, 4}));
    EXPECT_EQ(bag.At(44), (Token{7, 8})) << "end of the first two-colour round";
    EXPECT_EQ(bag.At(119), (Token{7, 8}));

    std::map<std::pair<int, int>, int> copies;
    for (const Token& token : bag.Tokens()) {
        ASSERT_TRUE(token.IsToken());
        ASSERT_LE(token.a, token.b);
        ++copies[{token.a, token.b}];
    }
    // Six doubles plus fifteen two-colour pairs make 21 kinds, and 6 * 5 + 15 * 6 = 120 tokens.
    EXPECT_EQ(copies.size(), 21u);
    for (const auto& [pair, count] : copies) {
        EXPECT_EQ(count, pair.first == pair.second ? 5 : 6) << pair.first << "," << pair.second;
    }
}

TEST(TokenBagTest, DrawTakesValueModuloSizeAndKeepsTheOrder) {
    TokenBag bag;
    bag.Fill();
    // 121 % 120 = 1, then 120 % 119 = 1 again, then 0, then the last.
    ScriptedRandom random({121, 120, 0, 116});
    EXPECT_EQ(bag.Draw(random), (Token{4, 4}));
    EXPECT_EQ(bag.Draw(random), (Token{5, 5}));
    EXPECT_EQ(bag.Draw(random), (Token{3, 3}));
    // 117 tokens are left here, so 116 % 117 picks the last one.
    EXPECT_EQ(bag.Draw(random), (Token{7, 8}));
    EXPECT_EQ(random.Draws(), 4u);
    ASSERT_EQ(bag.Size(), 116);
    // Draw closes the gap without reordering: the first round of doubles has lost 3, 4 and 5, so
    // 6, 7 and 8 come first and the second round starts at index 3.
    EXPECT_EQ(bag.At(0), (Token{6, 6}));
    EXPECT_EQ(bag.At(1), (Token{7, 7}));
    EXPECT_EQ(bag.At(2), (Token{8, 8}));
    EXPECT_EQ(bag.At(3), (Token{3, 3}));
    EXPECT_EQ(bag.At(115), (Token{6, 8}));
}

TEST(TokenBagTest, DrawingEverythingEmptiesTheBagThenYieldsNoToken) {
    TokenBag bag;
    bag.Fill();
    Random random(7);
    std::map<std::pair<int, int>, int> drawn;
    for (int i = 0; i < TokenBag::kFullSize; ++i) {
        const Token token = bag.Draw(random);
        ASSERT_TRUE(token.IsToken());
        ++drawn[{token.a, token.b}];
    }
    EXPECT_TRUE(bag.IsEmpty());
    EXPECT_EQ(drawn[std::make_pair(3, 3)], 5);
    EXPECT_EQ(drawn[std::make_pair(4, 7)], 6);
    const auto drawsBefore = random.Draws();
    EXPECT_EQ(bag.Draw(random), Token{});
    EXPECT_EQ(random.Draws(), drawsBefore) << "an empty bag consumes no value";
}

TEST(TokenBagTest, ReturnAppendsTokensOnly) {
    TokenBag bag;
    bag.Fill();
    EXPECT_TRUE(bag.Return(Token{3, 3}));
    // Return goes past the full size, although Restore refuses a list of 121 tokens.
    EXPECT_EQ(bag.Size(), 121);
    EXPECT_EQ(bag.At(120), (Token{3, 3}));
    // Both halves must lie in 3 to 8; each of these pairs breaks that in at least one half.
    for (const Token& bad : {Token{0, 0}, Token{3, 0}, Token{2, 5}, Token{5, 9}}) {
        EXPECT_FALSE(bag.Return(bad)) << bad.a << "," << bad.b;
    }
    EXPECT_EQ(bag.Size(), 121);
    EXPECT_EQ(bag.At(-1), Token{});
    EXPECT_EQ(bag.At(121), Token{});
}

TEST(TokenBagTest, RestoreKeepsTheStoredOrderAndRefusesDamage) {
    const std::vector<Token> stored = {{8, 8}, {3, 7}, {4, 4}};
    TokenBag bag;
    ASSERT_TRUE(bag.Restore(stored));
    EXPECT_EQ(bag.Tokens(), stored);
    // 1 % 3 = 1 draws the middle token, which shows that the stored order decides the draws.
    ScriptedRandom random({1});
    EXPECT_EQ(bag.Draw(random), (Token{3, 7}));

    TokenBag full;
    full.Fill();
    std::vector<Token> tooMany = full.Tokens();
    tooMany.push_back(Token{3, 3});
    const std::vector<std::vector<Token>> refused = {
        tooMany, {{3, 3}, {0, 0}}, {{3, 9}}, {{-1, 4}}};
    for (const auto& tokens : refused) {
        EXPECT_FALSE(TokenBag::IsValidContent(tokens));
        // The target starts full so that a refused list that had cleared or partly overwritten it
        // would show up.
        TokenBag target;
        target.Fill();
        EXPECT_FALSE(target.Restore(tokens));
        EXPECT_EQ(target.Tokens(), full.Tokens());
    }
    EXPECT_TRUE(bag.Restore({}));
    EXPECT_TRUE(bag.IsEmpty());
}

TEST(RackTest, NewRackIsEmptyWithNothingSelected) {
    // Each pair is the capacity asked for and the one given: 1, 3 and 6 are kept, while 0, 7 and
    // -2 fall back to 6.
    const std::pair<int, int> capacities[] = {{6, 6}, {1, 1}, {3, 3}, {0, 6}, {7, 6}, {-2, 6}};
    for (const auto& [asked, capacity] : capacities) {
        Rack rack(asked);
        EXPECT_EQ(rack.Capacity(), capacity) << asked;
        EXPECT_EQ(rack.SelectedSlot(), -1);
        EXPECT_FALSE(rack.HasSelection());
        EXPECT_EQ(rack.TokenCount(), 0);
        EXPECT_EQ(rack.SelectedToken(), Token{});
    }
}

TEST(RackTest, SlotsHoldPairsAndIgnoreSlotsOutOfRange) {
    Rack rack;
    rack.SetSlot(0, 3, 5);
    rack.SetSlot(5, Token{8, 8});
    rack.SetSlot(-1, 4, 4);
    rack.SetSlot(6, 4, 4);
    EXPECT_EQ(rack.SlotAt(0), (Token{3, 5}));
    EXPECT_EQ(rack.SlotAt(5), (Token{8, 8}));
    EXPECT_EQ(rack.SlotAt(-1), Token{});
    EXPECT_EQ(rack.SlotAt(6), Token{});
    EXPECT_EQ(rack.TokenCount(), 2);

    struct Case {
        Token pair;
        bool isToken;
    };
    const Case cases[] = {
        {{0, 0}, false}, {{3, 0}, false}, {{0, 3}, false}, {{2, 5}, false},
        {{5, 9}, false}, {{3, 8}, true},  {{6, 6}, true},
    };
    // Slot 2 is overwritten each time; HasToken wants both halves in 3 to 8, so half a token does
    // not count.
    for (const Case& c : cases) {
        rack.SetSlot(2, c.pair);
        EXPECT_EQ(rack.HasToken(2), c.isToken) << c.pair.a << "," << c.pair.b;
    }
    EXPECT_FALSE(rack.HasToken(-1));
    EXPECT_FALSE(rack.HasToken(6));
}

TEST(RackTest, SelectionStaysInsideTheRack) {
    Rack rack;
    rack.SetSlot(4, 6, 7);
    EXPECT_TRUE(rack.Select(4));
    EXPECT_EQ(rack.SelectedToken(), (Token{6, 7}));
    EXPECT_TRUE(rack.Select(1)) << "an empty slot may be selected";
    EXPECT_EQ(rack.SelectedToken(), Token{});
    for (const int bad : {6, -2, 100}) {
        EXPECT_FALSE(rack.Select(bad));
        EXPECT_EQ(rack.SelectedSlot(), 1);
    }
    // -1 is accepted as the way to drop the selection, unlike the -2 refused above.
    EXPECT_TRUE(rack.Select(-1));
    EXPECT_FALSE(rack.HasSelection());

    Rack solo(Rack::kSoloCapacity);
    EXPECT_FALSE(solo.Select(1));
    solo.SetSlot(0, 4, 5);
    EXPECT_TRUE(solo.Select(0));
    solo.Clear();
    EXPECT_EQ(solo.SlotAt(0), Token{});
    EXPECT_EQ(solo.SelectedSlot(), -1);
}

TEST(RackTest, RestoreTakesStoredRacksThatCanStand) {
    Rack rack;
    const std::vector<Token> solo = {{4, 6}};
    ASSERT_TRUE(rack.Restore(0, solo));
    EXPECT_EQ(rack.Capacity(), 1);
    EXPECT_EQ(rack.SelectedToken(), (Token{4, 6}));

    // An empty slot {0, 0} is valid in a stored rack, while half a token is refused below. The
    // slot count sets the capacity, and three slots are refused although a new Rack accepts a
    // capacity of three.
    const std::vector<Token> six = {{3, 3}, {0, 0}, {4, 5}, {5, 8}, {7, 7}, {3, 4}};
    ASSERT_TRUE(rack.Restore(-1, six));
    EXPECT_EQ(rack.Slots(), six);

    struct Case {
        const char* name;
        int selected;
        std::vector<Token> slots;
    };
    const Case refused[] = {
        {"no slots", -1, {}},
        {"three slots", -1, {{3, 3}, {3, 3}, {3, 3}}},
        {"seven slots", -1, std::vector<Token>(7, Token{3, 3})},
        {"half a token", -1, {{3, 0}}},
        {"value above the colours", -1, {{3, 9}}},
        {"selection beyond the slots", 1, {{3, 3}}},
        {"selection below -1", -2, {{3, 3}}},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(Rack::IsValidContent(c.selected, c.slots)) << c.name;
        EXPECT_FALSE(rack.Restore(c.selected, c.slots)) << c.name;
        EXPECT_EQ(rack.Slots(), six) << c.name;
        EXPECT_EQ(rack.SelectedSlot(), -1) << c.name;
    }
}

}  // namespace
}  // namespace hexalume

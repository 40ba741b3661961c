#pragma once

#include <vector>

#include "rules/Random.h"
#include "rules/Token.h"

namespace hexalume {

// The tokens not yet drawn, in a fixed order that draws, saved games and
// network peers rely on: drawing removes an element and keeps the order of
// the rest; returned tokens go to the end.
class TokenBag {
  public:
    // 30 one-colour tokens (5 of each) and 90 two-colour tokens (6 of each).
    static constexpr int kFullSize = 120;

    // Empties the bag and appends the full set: five rounds of (3,3)..(8,8),
    // then six rounds of every (a, b) with 3 <= a < b <= 8.
    void Fill();
    void Clear() { m_tokens.clear(); }

    // Removes and returns the token at index r % size, r being the next value
    // of `random`. An empty bag yields the empty token (0, 0) and draws no
    // value: the rules never empty the bag, so callers treat it as a fault.
    Token Draw(Random& random);

    // Appends a token at the end; refused (false) for anything that is not a
    // token, so the bag only ever holds tokens.
    bool Return(const Token& token);

    int Size() const { return static_cast<int>(m_tokens.size()); }
    bool IsEmpty() const { return m_tokens.empty(); }

    // The token at `index` in bag order; (0, 0) outside 0..Size()-1.
    Token At(int index) const;
    const std::vector<Token>& Tokens() const { return m_tokens; }

    // A stored bag can stand when it holds at most 120 entries, each a token.
    static bool IsValidContent(const std::vector<Token>& tokens);

    // Replaces the content by a stored bag in its order; refused (false,
    // nothing changes) unless IsValidContent holds.
    bool Restore(const std::vector<Token>& tokens);

  private:
    std::vector<Token> m_tokens;
};

}  // namespace hexalume

/*
 * Holds the undrawn tokens as an ordered list from which draws pick by index. Fill and Restore set
 * the order, Draw closes the gap it makes and Return appends, so equal lists and equal random
 * values give equal draws.
 */
#include "rules/TokenBag.h"

#include <algorithm>

namespace hexalume {

void TokenBag::Fill() {
    m_tokens.clear();
    m_tokens.reserve(kFullSize);
    for (int round = 0; round < 5; ++round) {
        for (int colour = kFirstColourValue; colour <= kLastColourValue; ++colour) {
            m_tokens.push_back(Token{colour, colour});
        }
    }
    // Starting b above a gives 15 pairs per round, each with its lower colour in half A.
    for (int round = 0; round < 6; ++round) {
        for (int a = kFirstColourValue; a <= kLastColourValue; ++a) {
            for (int b = a + 1; b <= kLastColourValue; ++b) {
                m_tokens.push_back(Token{a, b});
            }
        }
    }
}

Token TokenBag::Draw(Random& random) {
    if (m_tokens.empty()) {
        return Token{};
    }
    const auto index = static_cast<std::size_t>(random.Next()) % m_tokens.size();
    const Token token = m_tokens[index];
    // Erasing shifts the later tokens down by one; moving the last token into the gap would be
    // quicker but would change later draws.
    m_tokens.erase(m_tokens.begin() + static_cast<std::ptrdiff_t>(index));
    return token;
}

bool TokenBag::Return(const Token& token) {
    if (!token.IsToken()) {
        return false;
    }
    m_tokens.push_back(token);
    return true;
}

Token TokenBag::At(int index) const {
    if (index < 0 || index >= Size()) {
        return Token{};
    }
    return m_tokens[static_cast<std::size_t>(index)];
}

bool TokenBag::IsValidContent(const std::vector<Token>& tokens) {
    return tokens.size() <= static_cast<std::size_t>(kFullSize) &&
           std::all_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.IsToken(); });
}

bool TokenBag::Restore(const std::vector<Token>& tokens) {
    if (!IsValidContent(tokens)) {
        return false;
    }
    m_tokens = tokens;
    return true;
}

}  // namespace hexalume

#pragma once

#include <vector>

#include "rules/Token.h"

namespace hexalume {

// One seat's tokens at hand: a fixed number of slots (6, or 1 in solo
// matches), each a token or empty (0, 0), and the slot the player picked.
// Slot arguments may come from outside (clicks, network messages): a slot
// out of range is never stored or read.
class Rack {
  public:
    static constexpr int kCapacity = 6;
    static constexpr int kSoloCapacity = 1;

    // All slots empty, nothing selected. A capacity outside 1..6 becomes 6.
    explicit Rack(int capacity = kCapacity);

    int Capacity() const { return static_cast<int>(m_slots.size()); }

    // Stores the pair in `slot`; ignored for a slot out of range.
    void SetSlot(int slot, int a, int b);
    void SetSlot(int slot, const Token& token) { SetSlot(slot, token.a, token.b); }

    // The pair in `slot`; (0, 0) for a slot out of range.
    Token SlotAt(int slot) const;

    // Both values of the slot are colour values.
    bool HasToken(int slot) const { return SlotAt(slot).IsToken(); }

    // Number of slots holding a token.
    int TokenCount() const;

    // Picks `slot` (empty slots too: the match decides what may be played) or
    // -1 for none. A slot outside -1..capacity-1 is refused: false, the
    // selection stays as it was.
    bool Select(int slot);
    void Deselect() { m_selected = -1; }
    int SelectedSlot() const { return m_selected; }
    bool HasSelection() const { return m_selected >= 0; }

    // The pair in the selected slot; (0, 0) when nothing is selected.
    Token SelectedToken() const { return SlotAt(m_selected); }

    // Every slot empty, nothing selected.
    void Clear();

    const std::vector<Token>& Slots() const { return m_slots; }

    // A stored rack can stand when it has 1 or 6 slots, each a token or
    // (0, 0), and the selection is -1 or a slot.
    static bool IsValidContent(int selected, const std::vector<Token>& slots);

    // Replaces capacity, slots and selection by a stored rack; refused (false,
    // nothing changes) unless IsValidContent holds.
    bool Restore(int selected, const std::vector<Token>& slots);

  private:
    int m_selected = -1;
    std::vector<Token> m_slots;
};

}  // namespace hexalume

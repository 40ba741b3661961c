/*
 * Keeps the slots in a vector whose size is the capacity, so the range checks need no separate
 * field. Single-slot calls tolerate a bad index, while Restore takes over a whole rack or nothing.
 */
#include "rules/Rack.h"

#include <algorithm>

namespace hexalume {

namespace {

// Stricter than the constructor, which accepts 1 to 6: a stored rack of 3 slots is refused.
bool IsValidCapacity(int capacity) {
    return capacity == Rack::kCapacity || capacity == Rack::kSoloCapacity;
}

}  // namespace

Rack::Rack(int capacity)
    : m_slots(static_cast<std::size_t>(capacity >= 1 && capacity <= kCapacity ? capacity
                                                                              : kCapacity)) {}

void Rack::SetSlot(int slot, int a, int b) {
    if (slot < 0 || slot >= Capacity()) {
        return;
    }
    m_slots[static_cast<std::size_t>(slot)] = Token{a, b};
}

Token Rack::SlotAt(int slot) const {
    // SelectedToken passes -1 when nothing is selected and relies on this branch for its empty
    // pair.
    if (slot < 0 || slot >= Capacity()) {
        return Token{};
    }
    return m_slots[static_cast<std::size_t>(slot)];
}

int Rack::TokenCount() const {
    return static_cast<int>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const Token& t) { return t.IsToken(); }));
}

bool Rack::Select(int slot) {
    if (slot < -1 || slot >= Capacity()) {
        return false;
    }
    m_selected = slot;
    return true;
}

void Rack::Clear() {
    // Overwrites the slots instead of emptying the vector, which would reduce the capacity to 0.
    std::fill(m_slots.begin(), m_slots.end(), Token{});
    m_selected = -1;
}

bool Rack::IsValidContent(int selected, const std::vector<Token>& slots) {
    const int capacity = static_cast<int>(slots.size());
    return IsValidCapacity(capacity) && selected >= -1 && selected < capacity &&
           std::all_of(slots.begin(), slots.end(),
                       [](const Token& t) { return t.IsToken() || t.IsEmpty(); });
}

bool Rack::Restore(int selected, const std::vector<Token>& slots) {
    if (!IsValidContent(selected, slots)) {
        return false;
    }
    m_slots = slots;
    m_selected = selected;
    return true;
}

}  // namespace hexalume

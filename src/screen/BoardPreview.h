#pragma once

#include "rules/Board.h"
#include "rules/Token.h"

namespace hexalume {

// The fields and colour values of the two preview halves; -1 / 0 where a
// half is not drawn.
struct PreviewHalves {
    int fieldA = -1;
    int colourA = 0;
    int fieldB = -1;
    int colourB = 0;

    bool operator==(const PreviewHalves&) const = default;
};

// The placement preview's orientation and what it showed last: half A lies
// under the pointer, half B next to it in the rotation direction. A right
// click asks for one turn clockwise, applied when the next preview is drawn.
class BoardPreview {
  public:
    int Rotation() const { return m_rotation; }
    void RequestRotate() { m_rotatePending = true; }

    // The halves to draw this frame for token (a, b) with the pointer over
    // `pointerField`. Half A needs a board field and a colour; half B also
    // needs its neighbour field on the board, so a half B off the board is
    // simply left out. The preview is shown whether or not the placement
    // would be allowed.
    PreviewHalves Compose(const Board& board, int pointerField, int a, int b) {
        PreviewHalves halves;
        if (board.StateAt(pointerField) != FieldState::OffBoard && IsColourValue(a)) {
            if (m_rotatePending) {
                m_rotation = TurnClockwise(m_rotation);
            }
            halves.fieldA = pointerField;
            halves.colourA = a;
            const int neighbour = Board::Neighbour(pointerField, m_rotation);
            if (board.StateAt(neighbour) != FieldState::OffBoard && IsColourValue(b)) {
                halves.fieldB = neighbour;
                halves.colourB = b;
            }
        }
        m_rotatePending = false;
        m_drawn = halves;
        return halves;
    }

    // No preview this frame (no token selected).
    void Hide() {
        m_rotatePending = false;
        m_drawn = PreviewHalves{};
    }

    const PreviewHalves& Drawn() const { return m_drawn; }

  private:
    int m_rotation = 0;
    bool m_rotatePending = false;
    PreviewHalves m_drawn;
};

}  // namespace hexalume

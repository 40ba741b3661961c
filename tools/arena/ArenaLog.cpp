/*
 * Turns match events and the arena's own calls into log lines, all passing through one formatted
 * writer that remembers a failed write. The observer callbacks also raise a progress flag and
 * count placements. PlayOn polls these to detect a stalled match or stop early, so they are kept
 * up even when there is no file to write to.
 */
#include "tools/arena/ArenaLog.h"

#include <cstdarg>

namespace hexalume::arena {

void ArenaLog::Line(const char* format, ...) {
    if (m_file == nullptr) {
        return;
    }
    std::va_list args;
    va_start(args, format);
    const int written = std::vfprintf(m_file, format, args);
    va_end(args);
    // A failed format skips the line end too. Nothing sets m_ok back to true, so one failure marks
    // the whole log.
    if (written < 0 || std::fputc('\n', m_file) == EOF) {
        m_ok = false;
    }
}

void ArenaLog::Header(std::uint32_t seed) {
    Line("hexalume-arena 1");
    Line("seed %lu", static_cast<unsigned long>(seed));
}

void ArenaLog::MatchStart(int number, int seats, int mode, const std::vector<int>& levels) {
    std::string text;
    // Each level brings its own leading space, so levels 1 and 3 end the line as "levels 1 3".
    for (const int level : levels) {
        text += ' ';
        text += std::to_string(level);
    }
    Line("match %d seats %d mode %d levels%s", number, seats, mode, text.c_str());
}

void ArenaLog::Result(int seat, const std::array<std::int32_t, 6>& s, int rank) {
    Line("result %d %d %d %d %d %d %d rank %d", seat, s[0], s[1], s[2], s[3], s[4], s[5], rank);
}

void ArenaLog::Over(int round) {
    Line("over %d", round);
}

void ArenaLog::OnTokenDrawn(int seat, int slot, const Token& token) {
    m_progress = true;
    Line("fill %d %d %d %d", seat, slot, token.a, token.b);
}

void ArenaLog::OnTokenReturned(const Token& token) {
    m_progress = true;
    Line("return %d %d", token.a, token.b);
}

void ArenaLog::OnPlacement(const PlacementRecord& p) {
    m_progress = true;
    ++m_placements;
    Line("move %d %d %d %d %d %d %d %d %d %d", p.round, p.seat, p.slot, p.field, p.direction,
         p.token.a, p.token.b, p.countA, p.countB, static_cast<int>(p.end));
}

// Writes nothing itself: the "over" line comes from Over().
void ArenaLog::OnMatchOver(int round) {
    m_progress = true;
    m_overRound = round;
}

bool ArenaLog::TakeProgress() {
    const bool progress = m_progress;
    m_progress = false;
    return progress;
}

}  // namespace hexalume::arena

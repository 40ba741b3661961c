#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hexalume {

inline constexpr std::size_t kProfileFileSize = 12;
inline constexpr std::size_t kLastPlayerFileSize = 100;
// The operating system's user name is taken into a buffer of this size.
inline constexpr std::size_t kUserNameBufferSize = 64;

// A player's results kept across matches, one per player panel (seat 0..3),
// in "./Player/<name>.hlp". A name that is not a plain file name has no file:
// its counts start at 0 and are never written.
class PlayerProfile {
  public:
    // When the panel of `seat` is created: the seat's last player name, else
    // "Player <seat + 1>" (for seat 0 `userName`, the caller passes the
    // platform's user name); then the profile of that name is read, or
    // created with counts 0 when there is none.
    void InitForSeat(int seat, std::string_view userName);

    // Takes `name` (repaired where it is not UTF-8) and reads its profile,
    // or creates it with counts 0.
    void LoadOrCreate(std::string_view name);

    // Stores `name` as the last player of `seat` (0..3) and takes it; a name
    // other than the current one brings its own profile's counts (read or
    // created), so results are never credited to the wrong player. False when
    // the last-player file could not be written.
    bool RememberForSeat(int seat, std::string_view name);

    // Counts one finished match: nothing in network matches; otherwise a win
    // or another result, written to the profile file at once.
    void RecordResult(bool won, bool network);

    const std::string& Name() const { return m_name; }
    std::int32_t Wins() const { return m_wins; }
    std::int32_t OtherResults() const { return m_otherResults; }

    // Reads the name stored for `seat`; false when the file is missing,
    // short, damaged or holds an empty name. A name that is not UTF-8 comes
    // back repaired (RepairUtf8) and within the field's 99 bytes.
    static bool ReadLastPlayer(int seat, std::string& name);

    // The name InitForSeat gives a seat (the user name cut to the buffer it
    // is read into), without reading or writing any profile.
    static std::string NameForSeat(int seat, std::string_view userName);

  private:
    bool ReadProfile();
    bool WriteProfile() const;

    std::string m_name;
    std::int32_t m_wins = 0;
    std::int32_t m_otherResults = 0;
};

}  // namespace hexalume

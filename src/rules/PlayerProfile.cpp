#include "rules/PlayerProfile.h"

#include <limits>
#include <vector>

#include "rules/BinaryIo.h"
#include "rules/FileNames.h"

namespace hexalume {
namespace {

void CountOne(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
}

}  // namespace

void PlayerProfile::InitForSeat(int seat, std::string_view userName) {
    LoadOrCreate(NameForSeat(seat, userName));
}

void PlayerProfile::LoadOrCreate(std::string_view name) {
    m_name = RepairUtf8(name);
    if (!ReadProfile()) {
        m_wins = 0;
        m_otherResults = 0;
        WriteProfile();
    }
}

bool PlayerProfile::RememberForSeat(int seat, std::string_view name) {
    const std::string path = LastPlayerPath(seat);
    bool written = false;
    if (!path.empty()) {
        ByteWriter out;
        out.FixedString(CutName(RepairUtf8(name), kLastPlayerFileSize - 1), kLastPlayerFileSize);
        written = WriteFileInFolder(kPlayerFolder, path, out.Bytes());
    }
    if (RepairUtf8(name) != m_name) {
        LoadOrCreate(name);
    }
    return written;
}

void PlayerProfile::RecordResult(bool won, bool network) {
    if (network) {
        return;
    }
    CountOne(won ? m_wins : m_otherResults);
    WriteProfile();
}

bool PlayerProfile::ReadLastPlayer(int seat, std::string& name) {
    const std::string path = LastPlayerPath(seat);
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadSmallFile(path, kLastPlayerFileSize, bytes) ||
        bytes.size() != kLastPlayerFileSize) {
        return false;
    }
    ByteReader in(bytes);
    std::string stored = in.FixedString(kLastPlayerFileSize);
    if (stored.empty() || stored.size() >= kLastPlayerFileSize) {
        return false;  // no name, or no terminator: damaged
    }
    name = CutName(RepairUtf8(stored), kLastPlayerFileSize - 1);
    return true;
}

std::string PlayerProfile::NameForSeat(int seat, std::string_view userName) {
    std::string name;
    if (ReadLastPlayer(seat, name)) {
        return name;
    }
    if (seat == 0) {
        name = CutName(RepairUtf8(userName), kUserNameBufferSize - 1);
    }
    return name.empty() ? "Player " + std::to_string(seat + 1) : name;
}

bool PlayerProfile::ReadProfile() {
    const std::string path = ProfilePath(m_name);
    std::vector<std::uint8_t> bytes;
    if (path.empty() || !ReadSmallFile(path, kProfileFileSize, bytes) ||
        bytes.size() != kProfileFileSize) {
        return false;
    }
    ByteReader in(bytes);
    in.Int32();  // reserved
    const std::int32_t wins = in.Int32();
    const std::int32_t otherResults = in.Int32();
    if (wins < 0 || otherResults < 0) {
        return false;
    }
    m_wins = wins;
    m_otherResults = otherResults;
    return true;
}

bool PlayerProfile::WriteProfile() const {
    const std::string path = ProfilePath(m_name);
    if (path.empty()) {
        return false;
    }
    ByteWriter out;
    out.Int32(0);
    out.Int32(m_wins);
    out.Int32(m_otherResults);
    return WriteFileInFolder(kPlayerFolder, path, out.Bytes());
}

}  // namespace hexalume

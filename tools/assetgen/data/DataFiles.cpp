/*
 * Writes the game's data files, a neighbour table and the default time limits, below the folder
 * `out`. GenerateData builds each text in memory and passes it to WriteText, which reports a
 * failure on standard error.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "opponent/SearchGrid.h"
#include "rules/TimeLimitTable.h"
#include "rules/files/FileIo.h"
#include "tools/assetgen/Generators.h"

namespace hexalume::assets {

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    // Cleared first, so that an error left by an earlier call is not reported as the reason.
    errno = 0;
    if (WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()))) {
        return true;
    }
    std::fprintf(stderr, "hexalume-assets: cannot write %s: %s\n", path.c_str(),
                 errno != 0 ? std::strerror(errno) : "write failed");
    return false;
}

// The built-in budgets in seconds, one line per seat count, so that the file
// and a missing file mean the same.
std::string DefaultTimeLimits() {
    const TimeLimitTable defaults;
    std::string text;
    for (const auto& seats : defaults.budgetMs) {
        for (std::size_t level = 0; level < seats.size(); ++level) {
            text += std::to_string(seats[level] / 1000);
            text += level + 1 < seats.size() ? "," : "\n";
        }
    }
    return text;
}

}  // namespace

bool GenerateData(const std::string& out) {
    bool ok = WriteText(out + "/Data/round.txt", FormatNeighbourTable());
    // The write stands left of &&, so the second file is attempted even when the first failed.
    ok = WriteText(out + "/Data/hltl.ini", DefaultTimeLimits()) && ok;
    return ok;
}

}  // namespace hexalume::assets

/*
 * Tells the user which seed was drawn and manages the log's lifetime: Open picks the destination,
 * File hands it to the writers, and Finish must come last because it decides whether the log
 * counts as complete.
 */
#include "tools/arena/ArenaOutput.h"

namespace hexalume::arena {

void AnnounceSeed(const ArenaOptions& options, std::uint32_t seed, std::FILE* errors) {
    if (!options.seed) {
        std::fprintf(errors, "seed %lu\n", static_cast<unsigned long>(seed));
    }
}

bool ArenaLogFile::Open(const std::string& path, std::FILE* errors) {
    m_path = path;
    if (path == "-") {
        // Standard output is borrowed, not put in m_owned, so Finish flushes it but leaves it
        // open.
        m_file = stdout;
    } else if (!path.empty()) {
        m_owned.reset(std::fopen(path.c_str(), "wb"));
        if (!m_owned) {
            std::fprintf(errors, "hexalume-arena: cannot write log '%s'\n", path.c_str());
            return false;
        }
        m_file = m_owned.get();
    }
    return true;
}

bool ArenaLogFile::Finish(bool linesWritten, std::FILE* errors) {
    // Flush and close even after a lost line, so that the file holds what
    // did reach it.
    bool written = linesWritten;
    if (m_file != nullptr && std::fflush(m_file) != 0) {
        written = false;
    }
    // release() gives up ownership first, so Closer cannot close the file a second time, and the
    // result of fclose can be checked here.
    if (m_owned && std::fclose(m_owned.release()) != 0) {
        written = false;
    }
    m_file = nullptr;
    if (!written) {
        std::fprintf(errors, "hexalume-arena: cannot write log '%s'\n", m_path.c_str());
    }
    return written;
}

}  // namespace hexalume::arena

#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {

// A seed the arena chose itself goes to stderr, so that any run can be
// repeated with --seed.
void AnnounceSeed(const ArenaOptions& options, std::uint32_t seed, std::FILE* errors);

// Where the log goes: nowhere (no --log), standard output ("-") or a file
// the run opens and closes itself.
class ArenaLogFile {
  public:
    // False, with a message on `errors`, when the file cannot be opened.
    bool Open(const std::string& path, std::FILE* errors);
    // Null when the run writes no log.
    std::FILE* File() const { return m_file; }
    // Flushes and closes the log. False, with a message on `errors`, when a
    // line was lost: `linesWritten` says whether every write reached the
    // file, and the flush and close must succeed too.
    bool Finish(bool linesWritten, std::FILE* errors);

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string m_path;
    std::unique_ptr<std::FILE, Closer> m_owned;
    std::FILE* m_file = nullptr;
};

}  // namespace hexalume::arena

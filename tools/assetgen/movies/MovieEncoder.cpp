/*
 * Pipes raw video frames into a child ffmpeg process and puts the encoded file in place once that
 * process has succeeded. Start spawns the child, AddFrame pushes pixel rows through WriteAll into
 * the pipe, and Finish closes the pipe, reaps the child and renames the temporary file. m_failed
 * stays set after the first error, so a movie with a failed frame does not get its final name.
 */
#include "tools/assetgen/movies/MovieEncoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace hexalume::assets {

MovieEncoder::MovieEncoder(std::string path)
    : m_path(std::move(path)), m_temporary(m_path + ".tmp") {}

// The pipe has to close before the wait: ffmpeg reads until end of input, so waiting first would
// not return. A child still recorded here means Finish did not get to it, and the partial file
// goes.
MovieEncoder::~MovieEncoder() {
    if (m_pipe >= 0) {
        ::close(m_pipe);
    }
    if (m_child > 0) {
        ::waitpid(m_child, nullptr, 0);
    }
    if (m_failed || m_child > 0) {
        std::remove(m_temporary.c_str());
    }
}

// Prints only the first failure of a movie, and returns false so that callers can return its
// result directly.
bool MovieEncoder::Fail(const std::string& reason) {
    if (!m_failed) {
        std::fprintf(stderr, "hexalume-assets: cannot make %s: %s\n", m_path.c_str(),
                     reason.c_str());
    }
    m_failed = true;
    return false;
}

bool MovieEncoder::Start() {
    int fds[2];
    // Close-on-exec keeps ffmpeg from inheriting the write end, which would hold its own input
    // open for ever. The dup2 below gives it the read end as stdin, without that flag.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return Fail(std::string("pipe: ") + std::strerror(errno));
    }
    // bgra is how cairo's ARGB32 lies in memory on little-endian machines, and -f mpeg names the
    // container because the .tmp suffix does not.
    const std::string size = std::to_string(kMovieWidth) + "x" + std::to_string(kMovieHeight);
    const std::string fps = std::to_string(kMovieFps);
    // The output path goes to ffmpeg as one argument, never through a shell.
    std::vector<std::string> args{"ffmpeg", "-hide_banner", "-loglevel", "error",   "-y",
                                  "-f",     "rawvideo",     "-pix_fmt",  "bgra",    "-s",
                                  size,     "-framerate",   fps,         "-i",      "pipe:0",
                                  "-c:v",   "mpeg1video",   "-pix_fmt",  "yuv420p", "-q:v",
                                  "3",      "-threads",     "1",         "-fflags", "+bitexact",
                                  "-flags", "+bitexact",    "-f",        "mpeg",    m_temporary};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The generator ignores SIGPIPE; the encoder gets the usual behaviour back.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const int error = posix_spawnp(&m_child, "ffmpeg", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[0]);
    // The parent's read end is closed by now, so a dead ffmpeg makes write fail instead of leaving
    // the pipe to fill unread. posix_spawnp returns its error number rather than setting errno.
    if (error != 0) {
        m_child = -1;
        ::close(fds[1]);
        return Fail(error == ENOENT ? "ffmpeg not found (install the ffmpeg package)"
                                    : std::string("cannot start ffmpeg: ") + std::strerror(error));
    }
    m_pipe = fds[1];
    return true;
}

bool MovieEncoder::WriteAll(const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(m_pipe, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return Fail(std::string("ffmpeg stopped reading frames: ") + std::strerror(errno));
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool MovieEncoder::AddFrame(cairo_surface_t* frame) {
    if (m_failed || m_pipe < 0) {
        return false;
    }
    cairo_surface_flush(frame);
    if (cairo_image_surface_get_width(frame) != kMovieWidth ||
        cairo_image_surface_get_height(frame) != kMovieHeight ||
        cairo_image_surface_get_format(frame) != CAIRO_FORMAT_ARGB32) {
        return Fail("frame of the wrong size or format");
    }
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(frame));
    // The stride may be longer than the 2560 bytes of pixels in a row, so rows go out one by one
    // without the padding.
    const std::size_t row = static_cast<std::size_t>(kMovieWidth) * 4;
    for (int y = 0; y < kMovieHeight; ++y) {
        if (!WriteAll(data + static_cast<std::size_t>(y) * stride, row)) {
            return false;
        }
    }
    return true;
}

bool MovieEncoder::WaitForEncoder() {
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(m_child, &status, 0);
    } while (done < 0 && errno == EINTR);
    // Cleared whatever the result, so the destructor does not wait for the same child again.
    m_child = -1;
    if (done < 0) {
        return Fail(std::string("waiting for ffmpeg: ") + std::strerror(errno));
    }
    if (WIFSIGNALED(status)) {
        return Fail("ffmpeg was killed by signal " + std::to_string(WTERMSIG(status)));
    }
    if (WEXITSTATUS(status) != 0) {
        return Fail("ffmpeg failed with exit status " + std::to_string(WEXITSTATUS(status)));
    }
    return true;
}

bool MovieEncoder::Finish() {
    if (m_pipe >= 0) {
        ::close(m_pipe);
        m_pipe = -1;
    }
    if (m_child <= 0) {
        return Fail("ffmpeg is not running");
    }
    // WaitForEncoder stands first so that the child is reaped even when a frame has failed before.
    if (!WaitForEncoder() || m_failed) {
        m_failed = true;
        return false;
    }
    if (std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        return Fail(std::string("rename: ") + std::strerror(errno));
    }
    return true;
}

}  // namespace hexalume::assets

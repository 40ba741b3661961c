#pragma once

#include <sys/types.h>

#include <cairo.h>

#include <string>

namespace hexalume::assets {

inline constexpr int kMovieWidth = 640;
inline constexpr int kMovieHeight = 480;
inline constexpr int kMovieFps = 25;

// Feeds raw frames to an ffmpeg process that writes an MPEG-1 system stream.
// The movie appears under its name only when ffmpeg finished without error;
// until then it is a temporary file, removed on failure. Every failure is
// printed with the file name and the reason.
class MovieEncoder {
  public:
    explicit MovieEncoder(std::string path);
    ~MovieEncoder();
    MovieEncoder(const MovieEncoder&) = delete;
    MovieEncoder& operator=(const MovieEncoder&) = delete;

    bool Start();
    // Appends one frame; the surface must be kMovieWidth x kMovieHeight ARGB32.
    bool AddFrame(cairo_surface_t* frame);
    // Waits for ffmpeg and moves the finished movie into place.
    bool Finish();

  private:
    bool Fail(const std::string& reason);
    bool WriteAll(const unsigned char* data, std::size_t size);
    bool WaitForEncoder();

    std::string m_path;
    std::string m_temporary;
    int m_pipe = -1;
    pid_t m_child = -1;
    bool m_failed = false;
};

}  // namespace hexalume::assets

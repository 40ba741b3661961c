#pragma once

#include "media/IntroSequence.h"

class wxMediaCtrl;

namespace hexalume {

// The intro's movie control on the toolkit's media control (GStreamer).
class MediaCtrlMovie : public MovieControl {
  public:
    explicit MediaCtrlMovie(wxMediaCtrl& control) : m_control(control) {}

    // A missing file is refused here: the back-end would accept its name
    // and only fail later without a notification.
    bool Load(const std::string& path) override;
    void Play() override;
    void Stop() override;
    void SetVolume(double volume) override;
    bool IsPlaying() const override;

  private:
    wxMediaCtrl& m_control;
};

}  // namespace hexalume

/*
 * Forwards the intro's movie calls to a wxMediaCtrl held by reference, which must outlive this
 * object.
 */
#include "media/MediaCtrlMovie.h"

#include <wx/filename.h>
#include <wx/mediactrl.h>

namespace hexalume {

bool MediaCtrlMovie::Load(const std::string& path) {
    const wxString name = wxString::FromUTF8(path);
    return wxFileName::FileExists(name) && m_control.Load(name);
}

void MediaCtrlMovie::Play() {
    m_control.Play();
}

void MediaCtrlMovie::Stop() {
    m_control.Stop();
}

void MediaCtrlMovie::SetVolume(double volume) {
    m_control.SetVolume(volume);
}

bool MediaCtrlMovie::IsPlaying() const {
    // A paused movie counts as not playing, just like a stopped one.
    return m_control.GetState() == wxMEDIASTATE_PLAYING;
}

}  // namespace hexalume

#pragma once

#include <map>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

namespace hexalume {

// The folders below the image root; every picture of the program lives in one of them.
enum class ImageFolder {
    Backgrounds,
    Buttons,
    HexFields,
    HexFieldsRack,
    Player,
    Counter,
    Scoreboards,
    Animation,
    Tutorial,
    Cursor,
};

// Owns image names, loading and caching: screens ask for a folder and a file name and
// never build paths themselves. A missing or unreadable file gives an invalid image and
// is remembered, so drawing code falls back without touching the disk again.
class ImageProvider {
  public:
    // The program's one provider, rooted at "Images/" below the working directory.
    static ImageProvider& Get();

    // Changes the root folder (tests use a temporary one) and forgets the cache.
    void SetRoot(const wxString& root);
    const wxString& Root() const { return m_root; }

    // A file of a folder, e.g. (Backgrounds, "mainmenu.bmp"); the format is detected from
    // the content. The result shares its data with the cache: copy before drawing into it.
    wxImage Image(ImageFolder folder, const wxString& fileName);
    wxBitmap Bitmap(ImageFolder folder, const wxString& fileName);

    // The strip of a button name: Buttons/<name>.png.
    wxImage ButtonStrip(const wxString& buttonName);

    // The path the provider reads for a file (for messages and tests).
    wxString PathOf(ImageFolder folder, const wxString& fileName) const;

    void ClearCache();

  private:
    ImageProvider();

    wxString m_root;
    std::map<wxString, wxImage> m_images;
    std::map<wxString, wxBitmap> m_bitmaps;
};

}  // namespace hexalume

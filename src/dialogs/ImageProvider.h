#pragma once

#include <map>
#include <memory>
#include <vector>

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

// One file of a folder, as the screens name it.
struct ImageName {
    ImageFolder folder;
    wxString fileName;
};

class DecodeQueue;

// Owns image names, loading and caching: screens ask for a folder and a file name and
// never build paths themselves. A missing or unreadable file gives an invalid image and
// is remembered, so drawing code falls back without touching the disk again. Files can be
// asked for ahead (Prefetch): worker threads decode them while the program does other
// things, and the first Image() of such a file takes the result. Everything but that
// decoding happens on the GUI thread, which is the only one to call the provider.
class ImageProvider {
  public:
    ~ImageProvider();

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

    // Starts decoding these files on worker threads, in this order, unless they are
    // cached or on their way already. Nothing else changes: an Image() of one of them
    // gives what it would have given without (the file as it was when it was read).
    void Prefetch(const std::vector<ImageName>& files);

    // Files decoded when they were first asked for, because nobody had asked for them
    // ahead; a screen that lists its pictures for Prefetch keeps this still.
    int LoadsNotPrefetched() const { return m_loadsNotPrefetched; }

    // Forgets every picture; the next use reads the file again.
    void ClearCache();
    // Changes whenever the cache is cleared: images taken from the provider under the same
    // generation are still what it would give now.
    int Generation() const { return m_generation; }

  private:
    ImageProvider();

    wxString m_root;
    std::map<wxString, wxImage> m_images;
    std::map<wxString, wxBitmap> m_bitmaps;
    std::unique_ptr<DecodeQueue> m_queue;
    int m_loadsNotPrefetched = 0;
    int m_generation = 0;
};

}  // namespace hexalume

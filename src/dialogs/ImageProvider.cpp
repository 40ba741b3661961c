#include "dialogs/ImageProvider.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace hexalume {

namespace {

const char* FolderName(ImageFolder folder) {
    switch (folder) {
        case ImageFolder::Backgrounds:
            return "Backgrounds";
        case ImageFolder::Buttons:
            return "Buttons";
        case ImageFolder::HexFields:
            return "HexFields";
        case ImageFolder::HexFieldsRack:
            return "HexFieldsRack";
        case ImageFolder::Player:
            return "Player";
        case ImageFolder::Counter:
            return "Counter";
        case ImageFolder::Scoreboards:
            return "Scoreboards";
        case ImageFolder::Animation:
            return "Animation";
        case ImageFolder::Tutorial:
            return "Tutorial";
        case ImageFolder::Cursor:
            return "Cursor";
    }
    return "";
}

// File names are the program's own, but one with a separator could leave the image root.
bool IsPlainFileName(const wxString& fileName) {
    return !fileName.empty() && !fileName.Contains("/") && !fileName.Contains("\\") &&
           fileName != "." && fileName != "..";
}

}  // namespace

ImageProvider& ImageProvider::Get() {
    static ImageProvider provider;
    return provider;
}

ImageProvider::ImageProvider() : m_root("Images/") {}

void ImageProvider::SetRoot(const wxString& root) {
    m_root = root;
    if (!m_root.empty() && !m_root.EndsWith("/")) {
        m_root += "/";
    }
    ClearCache();
}

wxString ImageProvider::PathOf(ImageFolder folder, const wxString& fileName) const {
    return m_root + FolderName(folder) + "/" + fileName;
}

wxImage ImageProvider::Image(ImageFolder folder, const wxString& fileName) {
    const wxString path = PathOf(folder, fileName);
    auto found = m_images.find(path);
    if (found != m_images.end()) {
        return found->second;
    }
    wxImage image;
    if (IsPlainFileName(fileName) && wxFileName::FileExists(path)) {
        // A damaged file must not pop up the toolkit's error box: it is simply missing.
        wxLogNull quiet;
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
            wxInitAllImageHandlers();
        }
        image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    m_images.emplace(path, image);
    return image;
}

wxBitmap ImageProvider::Bitmap(ImageFolder folder, const wxString& fileName) {
    const wxString path = PathOf(folder, fileName);
    auto found = m_bitmaps.find(path);
    if (found != m_bitmaps.end()) {
        return found->second;
    }
    const wxImage image = Image(folder, fileName);
    wxBitmap bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    m_bitmaps.emplace(path, bitmap);
    return bitmap;
}

wxImage ImageProvider::ButtonStrip(const wxString& buttonName) {
    return Image(ImageFolder::Buttons, buttonName + ".png");
}

void ImageProvider::ClearCache() {
    m_images.clear();
    m_bitmaps.clear();
}

}  // namespace hexalume

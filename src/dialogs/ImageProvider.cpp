/*
 * Turns a folder and a file name into a picture and remembers the outcome in two maps, one of
 * images and one of bitmaps, both keyed by the full path. Bitmap() builds on Image(), which looks
 * in its map, then in the decode queue, and decodes the file on the calling thread only when both
 * have nothing. Prefetch() fills that queue ahead of time. A new root empties the maps and the
 * queue.
 */
#include "dialogs/ImageProvider.h"

#include <thread>

#include "dialogs/DecodeQueue.h"
#include "dialogs/ImageDecoding.h"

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
    // Reached only by a value outside the enum, since the switch names each of its folders.
    return "";
}

// File names are the program's own, but one with a separator could leave the image root.
bool IsPlainFileName(const wxString& fileName) {
    return !fileName.empty() && !fileName.Contains("/") && !fileName.Contains("\\") &&
           fileName != "." && fileName != "..";
}

// The workers decode with the toolkit's handlers, which must all be registered before
// the first of them starts: the list is not changed while they read it.
void EnsureImageHandlers() {
    // The PNG handler stands for the whole set: once it is found, the others are taken as
    // registered too.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxInitAllImageHandlers();
    }
}

}  // namespace

ImageProvider& ImageProvider::Get() {
    static ImageProvider provider;
    return provider;
}

ImageProvider::ImageProvider()
    : m_root("Images/"),
      m_queue(std::make_unique<DecodeQueue>(
          DecodeQueue::WorkersFor(std::thread::hardware_concurrency()))) {}

// Defaulted here and not in the header, where DecodeQueue is only declared: the unique_ptr needs
// the complete type to delete it.
ImageProvider::~ImageProvider() = default;

void ImageProvider::SetRoot(const wxString& root) {
    m_root = root;
    // "Images" becomes "Images/", while an empty root stays empty and gives paths such as
    // "Buttons/x.png".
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
    // A refused name reaches neither the queue nor the disk: the image stays invalid and is
    // remembered like that.
    if (IsPlainFileName(fileName) && !m_queue->Take(path.utf8_string(), image)) {
        EnsureImageHandlers();
        ++m_loadsNotPrefetched;
        image = DecodeImageFile(path.utf8_string());
    }
    m_images.emplace(path, image);
    return image;
}

void ImageProvider::Prefetch(const std::vector<ImageName>& files) {
    EnsureImageHandlers();
    for (const ImageName& file : files) {
        const wxString path = PathOf(file.folder, file.fileName);
        // A path whose decoding failed before is in the map as well, so it is not queued again.
        if (IsPlainFileName(file.fileName) && m_images.count(path) == 0) {
            m_queue->Push(path.utf8_string());
        }
    }
}

wxBitmap ImageProvider::Bitmap(ImageFolder folder, const wxString& fileName) {
    const wxString path = PathOf(folder, fileName);
    auto found = m_bitmaps.find(path);
    if (found != m_bitmaps.end()) {
        return found->second;
    }
    const wxImage image = Image(folder, fileName);
    // An invalid image cannot be converted, so it becomes an empty bitmap.
    wxBitmap bitmap = image.IsOk() ? wxBitmap(image) : wxBitmap();
    m_bitmaps.emplace(path, bitmap);
    return bitmap;
}

wxImage ImageProvider::ButtonStrip(const wxString& buttonName) {
    return Image(ImageFolder::Buttons, buttonName + ".png");
}

void ImageProvider::ClearCache() {
    ++m_generation;
    m_queue->Clear();
    m_images.clear();
    m_bitmaps.clear();
}

}  // namespace hexalume

/*
 * Turns finished canvases into files below the game folder and keeps the written ones for the
 * contact sheets. Png and Bmp reject a canvas with a drawing error, encode it and pass the bytes
 * to Write; an entry is added after a successful write. Failures end in Fail, which clears m_ok,
 * and nothing sets it again, so a caller can run all generators and ask once at the end.
 */
#include "tools/assetgen/images/ImageSet.h"

#include <cstdio>
#include <utility>

#include "rules/files/FileIo.h"
#include "tools/assetgen/images/Bmp.h"

namespace hexalume::assets {

ImageSet::ImageSet(std::string outDir) : m_outDir(std::move(outDir)) {}

void ImageSet::Fail(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "hexalume-assets: %s/%s: %s\n", m_outDir.c_str(), path.c_str(),
                 reason.c_str());
    m_ok = false;
}

bool ImageSet::Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Create each folder level below the game folder on the way.
    std::size_t slash = path.find('/');
    // For "Images/HexFields/1.png" this ensures Images, then Images/HexFields; the file name has
    // no slash after it and ends the loop.
    while (slash != std::string::npos) {
        const std::string folder = m_outDir + "/" + path.substr(0, slash);
        if (!EnsureFolder(folder)) {
            Fail(path, "cannot create folder " + folder);
            return false;
        }
        slash = path.find('/', slash + 1);
    }
    if (!WriteFileAtomically(m_outDir + "/" + path, bytes)) {
        Fail(path, "cannot write the file");
        return false;
    }
    return true;
}

void ImageSet::Png(const std::string& path, Canvas canvas, int design) {
    const std::string error = canvas.Error();
    if (!error.empty()) {
        Fail(path, "drawing failed: " + error);
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (!EncodePng(canvas, bytes)) {
        Fail(path, "PNG encoding failed");
        return;
    }
    if (Write(path, bytes)) {
        m_entries.push_back({path, design, std::move(canvas)});
    }
}

void ImageSet::Bmp(const std::string& path, Canvas canvas, int design) {
    const std::string error = canvas.Error();
    if (!error.empty()) {
        Fail(path, "drawing failed: " + error);
        return;
    }
    if (Write(path, EncodeBmp(canvas))) {
        m_entries.push_back({path, design, std::move(canvas)});
    }
}

void ImageSet::Raw(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The result can be dropped because Write has already reported a failure through Fail.
    Write(path, bytes);
}

}  // namespace hexalume::assets

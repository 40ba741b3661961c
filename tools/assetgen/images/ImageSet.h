#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

// Writes the pictures of the game folder and keeps them for the contact
// sheets. Every failure is printed with the file it concerns and remembered,
// so that the generator can exit non-zero at the end.
class ImageSet {
  public:
    // Design 0 marks a picture shared by all designs.
    struct Entry {
        std::string path;
        int design = 0;
        Canvas canvas;
    };

    explicit ImageSet(std::string outDir);

    // `path` is relative to the game folder, e.g. "Images/HexFields/1.png".
    void Png(const std::string& path, Canvas canvas, int design = 0);
    void Bmp(const std::string& path, Canvas canvas, int design = 0);
    // Writes raw bytes (cursor files) without keeping a picture.
    void Raw(const std::string& path, const std::vector<std::uint8_t>& bytes);
    void Fail(const std::string& path, const std::string& reason);

    bool Ok() const { return m_ok; }
    const std::string& OutDir() const { return m_outDir; }
    const std::vector<Entry>& Entries() const { return m_entries; }

  private:
    bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes);

    std::string m_outDir;
    std::vector<Entry> m_entries;
    bool m_ok = true;
};

}  // namespace hexalume::assets

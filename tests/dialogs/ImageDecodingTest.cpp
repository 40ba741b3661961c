/*
 * Checks that pictures come out the same whichever way they are decoded: by DecodePlainBmp from
 * bytes, by DecodeImageFile from a path, through the worker threads of DecodeQueue, or from
 * ImageProvider after a Prefetch. The tests build BMP bytes by hand and PNG files with wxImage,
 * both coloured by PixelAt, and compare the results with what wxImage loads itself. The fixture
 * starts the toolkit and gives each test a folder of its own, which is removed afterwards.
 * ImageProvider is a single shared object, so the test that points it at that folder puts the
 * earlier root back.
 */
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/DecodeQueue.h"
#include "dialogs/ImageDecoding.h"
#include "dialogs/ImageProvider.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

using Bytes = std::vector<unsigned char>;

// Appends the value with its lowest byte first, as BMP headers store numbers: 54 becomes 54, 0, 0,
// 0. A negative height arrives here already cast to unsigned, so -4 is written as FC FF FF FF in
// hexadecimal.
void Put32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// The 16-bit form of Put32, again lowest byte first.
void Put16(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}

// The colour the test pictures have at (x, y): every pixel differs from its neighbours
// in each channel, so a swapped channel, row or column shows.
wxColour PixelAt(int x, int y) {
    // The casts keep the low eight bits, so larger coordinates wrap around: red at (7, 4) is 259 +
    // 20 + 1 = 280 and is stored as 24.
    return wxColour(static_cast<unsigned char>(x * 37 + y * 5 + 1),
                    static_cast<unsigned char>(x * 11 + y * 29 + 2),
                    static_cast<unsigned char>(x * 3 + y * 53 + 3));
}

// A BMP file of that picture: `bits` per pixel with `compression`; rows bottom-up unless
// `topDown`; `cutPixelBytes` bytes missing from the end.
Bytes MakeBmp(int width, int height, bool topDown, std::uint16_t bits = 24,
              std::uint32_t compression = 0, std::size_t cutPixelBytes = 0) {
    // Rows in a BMP are padded to a multiple of four bytes. At 24 bits, 7 pixels take 21 bytes and
    // give a stride of 24, 8 pixels take exactly 24, and one pixel takes 3 and gives 4.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t{3};
    Bytes bytes = {'B', 'M'};
    Put32(bytes, static_cast<std::uint32_t>(54 + stride * height));
    Put32(bytes, 0);
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    Put32(bytes, 54);
    Put32(bytes, 40);
    Put32(bytes, static_cast<std::uint32_t>(width));
    // A negative height is how the format marks rows stored from the top down.
    Put32(bytes, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(bytes, 1);
    Put16(bytes, bits);
    Put32(bytes, compression);
    for (int i = 0; i < 5; ++i) {
        Put32(bytes, 0);
    }
    for (int row = 0; row < height; ++row) {
        // Bottom-up files begin with the lowest row, so with height 5 the first row written is y =
        // 4.
        const int y = topDown ? row : height - 1 - row;
        std::size_t written = 0;
        for (int x = 0; x < width; ++x) {
            const wxColour colour = PixelAt(x, y);
            // The format stores blue first, the reverse of the order in wxImage's own data.
            bytes.insert(bytes.end(), {colour.Blue(), colour.Green(), colour.Red()});
            written += 3;
            // Runs once per pixel at 32 bits, adding a fourth byte, and not at all at 24.
            for (int extra = 24; extra < bits; extra += 8) {
                bytes.push_back(255);
                ++written;
            }
        }
        bytes.insert(bytes.end(), stride - written, 0);
    }
    // The cut comes last, so the headers still announce the full size and only the pixel data is
    // short. The cut must not be larger than the file, or the unsigned subtraction wraps.
    bytes.resize(bytes.size() - cutPixelBytes);
    return bytes;
}

// The reference the decoders are measured against. The stream reads straight from the caller's
// bytes, and a failed load is reported only through IsOk() of the returned image; wxLogNull keeps
// the toolkit from logging that failure while this runs.
wxImage ToolkitDecode(const Bytes& bytes) {
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    return image;
}

// Two images that both failed to load count as the same. The size must match before memcmp runs,
// because the length is taken from the expected image alone. A failed ASSERT leaves only this
// helper, so the calling test goes on.
void ExpectSamePicture(const wxImage& actual, const wxImage& expected) {
    ASSERT_EQ(actual.IsOk(), expected.IsOk());
    if (!expected.IsOk()) {
        return;
    }
    ASSERT_EQ(actual.GetSize(), expected.GetSize());
    EXPECT_EQ(actual.HasAlpha(), expected.HasAlpha());
    EXPECT_EQ(actual.HasMask(), expected.HasMask());
    const std::size_t length = static_cast<std::size_t>(expected.GetWidth()) *
                               static_cast<std::size_t>(expected.GetHeight()) * 3;
    EXPECT_EQ(std::memcmp(actual.GetData(), expected.GetData(), length), 0);
    // Alpha has one byte per pixel against three for colour, hence length / 3: a 9 by 6 picture
    // has 162 colour bytes and 54 alpha bytes.
    if (expected.HasAlpha() && actual.HasAlpha()) {
        EXPECT_EQ(std::memcmp(actual.GetAlpha(), expected.GetAlpha(), length / 3), 0);
    }
}

class ImageDecodingTest : public ::testing::Test {
  protected:
    // The handlers can be registered here because m_toolkit, a member, has already started the
    // library when SetUp runs.
    void SetUp() override {
        wxInitAllImageHandlers();
        m_dir = testing::MakeUniqueTempFolder("hexalume-decoding");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned. Writing to a name again replaces the earlier contents.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // A PNG with transparency, written by the toolkit.
    std::string WritePng(const std::string& name, int width, int height) {
        wxImage image(width, height);
        // SetAlpha needs the alpha channel to exist, so it is created before the pixels are
        // filled.
        image.InitAlpha();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const wxColour colour = PixelAt(x, y);
                image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
                image.SetAlpha(x, y, static_cast<unsigned char>(x * 40 + y));
            }
        }
        const std::string path = (m_dir / name).string();
        // This has to be EXPECT: a fatal ASSERT cannot be used in a method that returns a value.
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    }

    // Built before SetUp and destroyed after TearDown, so the toolkit is up for as long as a test
    // holds images.
    wxInitializer m_toolkit;
    std::filesystem::path m_dir;
};

// The widths cover different padding: 8 pixels need none, 7 need three bytes, 5 and 1 need one.
// Each picture is compared with the toolkit's and then pixel by pixel with PixelAt, which does not
// depend on any decoder.
TEST_F(ImageDecodingTest, PlainBmpGivesTheToolkitsPictureInEveryRowOrder) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool topDown;
    };
    const Case cases[] = {
        {"bottom-up, rows without padding", 8, 5, false},
        {"bottom-up, padded rows", 7, 3, false},
        {"top-down, padded rows", 5, 4, true},
        {"one pixel", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = MakeBmp(c.width, c.height, c.topDown);
        wxImage fast;
        ASSERT_TRUE(DecodePlainBmp(bytes.data(), bytes.size(), fast));
        ExpectSamePicture(fast, ToolkitDecode(bytes));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const wxColour colour = PixelAt(x, y);
                ASSERT_EQ(fast.GetRed(x, y), colour.Red()) << x << "," << y;
                ASSERT_EQ(fast.GetGreen(x, y), colour.Green()) << x << "," << y;
                ASSERT_EQ(fast.GetBlue(x, y), colour.Blue()) << x << "," << y;
            }
        }
    }
}

// DecodePlainBmp must refuse each of these inputs, and DecodeImageFile must then end up with the
// toolkit's result, be it a picture or a failure.
TEST_F(ImageDecodingTest, OtherFilesAreLeftToTheToolkit) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes wrongMagic = MakeBmp(4, 4, false);
    wrongMagic[1] = 'X';
    Bytes twoPlanes = MakeBmp(4, 4, false);
    // Offset 26 is the low byte of the plane count, which MakeBmp sets to 1.
    twoPlanes[26] = 2;
    const Bytes whole = MakeBmp(4, 4, false);
    const Case cases[] = {
        {"32 bits per pixel", MakeBmp(4, 4, false, 32)},
        {"run-length compressed", MakeBmp(4, 4, false, 24, 1)},
        {"pixels cut short", MakeBmp(4, 4, false, 24, 0, 1)},
        {"headers only", Bytes(whole.begin(), whole.begin() + 54)},
        {"not a BMP", wrongMagic},
        {"two planes", twoPlanes},
        {"too short for the headers", Bytes{'B', 'M', 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Its size differs from the 4 by 4 test picture, so a refusal that had already replaced
        // the output would show.
        wxImage image(2, 2);
        EXPECT_FALSE(DecodePlainBmp(c.bytes.data(), c.bytes.size(), image));
        EXPECT_EQ(image.GetSize(), wxSize(2, 2)) << "the image is left alone";
        // Whatever the toolkit makes of the file, the decoder gives the same.
        ExpectSamePicture(DecodeImageFile(Write("case.bmp", c.bytes)), ToolkitDecode(c.bytes));
    }
}

TEST_F(ImageDecodingTest, FilesDecodeAsTheToolkitReadsThemAndBrokenOnesGiveNothing) {
    const std::string png = WritePng("alpha.png", 9, 6);
    wxImage expected;
    ASSERT_TRUE(expected.LoadFile(png, wxBITMAP_TYPE_ANY));
    ExpectSamePicture(DecodeImageFile(png), expected);

    const std::string bmp = Write("plain.bmp", MakeBmp(6, 3, false));
    ASSERT_TRUE(expected.LoadFile(bmp, wxBITMAP_TYPE_ANY));
    ExpectSamePicture(DecodeImageFile(bmp), expected);

    // No file, no bytes, bytes that are no picture, and a folder: each gives an image that is not
    // Ok, without an exception reaching the caller.
    EXPECT_FALSE(DecodeImageFile((m_dir / "missing.png").string()).IsOk());
    EXPECT_FALSE(DecodeImageFile(Write("empty.png", {})).IsOk());
    EXPECT_FALSE(DecodeImageFile(Write("text.png", {'n', 'o', 'p', 'e'})).IsOk());
    EXPECT_FALSE(DecodeImageFile(m_dir.string()).IsOk()) << "a folder";
}

// No two of the 24 pictures have the same size, so a result handed out under the wrong path fails
// the comparison. Every third file is a BMP, with both row orders among them, and the rest are
// PNG.
TEST_F(ImageDecodingTest, QueuedFilesComeOutAsTheyDecodeAloneWhateverTheOrder) {
    std::vector<std::string> paths;
    for (int i = 0; i < 24; ++i) {
        const std::string stem = wxString::Format("p%i", i).utf8_string();
        paths.push_back(i % 3 == 0 ? Write(stem + ".bmp", MakeBmp(40 + i, 30, i % 2 == 0))
                                   : WritePng(stem + ".png", 30 + i, 20));
    }
    // Take succeeds for this path too and hands over an image that is not Ok: its answer tells
    // whether the file was queued, not whether it could be decoded.
    paths.push_back((m_dir / "missing.png").string());
    for (const unsigned workers : {1u, 3u}) {
        SCOPED_TRACE(workers);
        DecodeQueue queue(workers);
        for (const std::string& path : paths) {
            queue.Push(path);
            queue.Push(path);  // a second request changes nothing
        }
        // Taken backwards: the last ones are still waiting for a worker when they are
        // taken, the first ones are done or under way.
        for (auto path = paths.rbegin(); path != paths.rend(); ++path) {
            wxImage image;
            ASSERT_TRUE(queue.Take(*path, image)) << *path;
            ExpectSamePicture(image, DecodeImageFile(*path));
            // Also shows that the second Push left no extra entry behind.
            EXPECT_FALSE(queue.Take(*path, image)) << "taken once";
        }
    }
}

// Clear drops what was asked for, whether or not the single worker has started on it. Take then
// answers false and leaves the image empty, and the same path can be pushed again.
TEST_F(ImageDecodingTest, ClearedFilesAreNotTaken) {
    const std::string path = WritePng("a.png", 5, 5);
    DecodeQueue queue(1);
    queue.Push(path);
    queue.Clear();
    wxImage image;
    EXPECT_FALSE(queue.Take(path, image));
    EXPECT_FALSE(image.IsOk());
    queue.Push(path);
    EXPECT_TRUE(queue.Take(path, image));
    EXPECT_TRUE(image.IsOk());
}

// One worker fewer than there are cores, but at least one and at most four: 3 cores give 2, and 15
// give 4 rather than 14. Zero cores must not wrap around to a huge unsigned number.
TEST_F(ImageDecodingTest, TheGuiThreadKeepsAProcessorOfItsOwn) {
    const struct {
        unsigned cores;
        unsigned workers;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 4}, {15, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeQueue::WorkersFor(c.cores), c.workers) << c.cores << " cores";
    }
}

// The provider with files asked for ahead gives what it gives without, and a cleared cache
// forgets what was on its way, so a file written since then is read anew.
TEST_F(ImageDecodingTest, PrefetchedPicturesAreThePicturesAndClearingForgetsThem) {
    ImageProvider& provider = ImageProvider::Get();
    // Put back at the end, as later tests share this provider. A failed check in this body does
    // not end the test, so that last line is still reached.
    const wxString previousRoot = provider.Root();
    std::filesystem::create_directories(m_dir / "Buttons");
    std::filesystem::create_directories(m_dir / "Backgrounds");
    std::filesystem::copy_file(WritePng("strip.png", 12, 8), m_dir / "Buttons" / "strip.png");
    std::filesystem::copy_file(Write("plain.bmp", MakeBmp(6, 4, true)),
                               m_dir / "Backgrounds" / "plain.bmp");
    provider.SetRoot(wxString::FromUTF8(m_dir.string()));
    // The last name leads to a file that exists, so its refusal comes from the path in the name
    // and not from a missing file.
    const std::vector<ImageName> files = {{ImageFolder::Buttons, "strip.png"},
                                          {ImageFolder::Backgrounds, "plain.bmp"},
                                          {ImageFolder::Backgrounds, "missing.bmp"},
                                          {ImageFolder::Buttons, "../Buttons/strip.png"}};
    std::vector<wxImage> direct;
    for (const ImageName& file : files) {
        direct.push_back(provider.Image(file.folder, file.fileName));
    }
    EXPECT_TRUE(direct[0].IsOk());
    EXPECT_TRUE(direct[1].IsOk());
    EXPECT_FALSE(direct[2].IsOk());
    EXPECT_FALSE(direct[3].IsOk()) << "a name may not leave its folder";

    // Without this the pictures loaded above could answer from the cache, and the prefetch would
    // not be tested. The counter is read afterwards and only its change matters.
    provider.ClearCache();
    const int before = provider.LoadsNotPrefetched();
    provider.Prefetch(files);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].fileName);
        ExpectSamePicture(provider.Image(files[i].folder, files[i].fileName), direct[i]);
    }
    // Holds for the missing file and the refused name as well: a prefetched failure is not tried a
    // second time.
    EXPECT_EQ(provider.LoadsNotPrefetched(), before) << "every file came from the workers";

    // Asked for, then forgotten before it was used: the new file is what counts.
    provider.ClearCache();
    provider.Prefetch({files[0]});
    provider.ClearCache();
    // Removing the file makes a stale result visible: had the forgotten request still been
    // delivered, the image would be Ok.
    std::filesystem::remove(m_dir / "Buttons" / "strip.png");
    EXPECT_FALSE(provider.Image(ImageFolder::Buttons, "strip.png").IsOk());
    // Exactly one direct load, since the prefetch no longer counts for this file.
    EXPECT_EQ(provider.LoadsNotPrefetched(), before + 1);
    provider.SetRoot(previousRoot);
}

}  // namespace
}  // namespace hexalume

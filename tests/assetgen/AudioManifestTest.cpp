/*
 * Inspects a generated game folder, whose place and manifest come from macros set by the build.
 * For sounds and movies the manifest supplies the list: ReadWav decodes the WAV files and Measure
 * rates their loudness, while Capture runs ffprobe and ffmpeg on the movies and hands back their
 * output. The data tests compare round.txt with a table that GeometryTable computes, and hltl.ini
 * with the defaults built into TimeLimitTable. The tests share no state, but the movie tests need
 * both programs on the search path.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigFiles.h"
#include "rules/TimeLimitTable.h"

// POSIX leaves this declaration to the program. Capture passes it on, so that the child gets the
// same environment.
extern char** environ;

// Checks the sounds, music, movies and data files of the generated game
// folder: every file the manifest lists is there and is what the program and
// the player need from it.
namespace {

const std::string kGame = HEXALUME_GAME_FOLDER;

// Paths of the manifest rows in `format` (WAV, MPEG, TXT).
std::vector<std::string> ManifestPaths(const std::string& format) {
    // Uses the first two tab-separated columns, path and format, and ignores the rest of a row. A
    // manifest that cannot be opened gives an empty list, not an error.
    std::vector<std::string> paths;
    std::ifstream in(HEXALUME_MANIFEST_TSV);
    std::string line;
    // Drops the first line, which holds the column titles.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream split(line);
        std::string path;
        std::string kind;
        std::getline(split, path, '\t');
        std::getline(split, kind, '\t');
        if (kind == format) {
            paths.push_back(path);
        }
    }
    return paths;
}

// Reads in binary so that sizes and line ends are seen as stored. A missing file comes back as an
// empty string, which ReadWav then reports as no RIFF file.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Wav {
    std::string error;  // empty when the file is a 16-bit PCM WAV
    int channels = 0;
    int rate = 0;
    // Samples of the channels lie interleaved, so a stereo file has two entries for each moment.
    std::vector<std::int16_t> samples;

    // 88200 samples in 2 channels at 44100 per second last 1 second. Zero channels means that no
    // format was read, and the test for it avoids a division by zero.
    double Seconds() const {
        return channels == 0 ? 0.0 : static_cast<double>(samples.size()) / channels / rate;
    }
};

// Reads a little-endian number by taking its bytes from last to first: 0x10 0x27 becomes 0x27,
// then 0x2710, which is 10000. The cast keeps bytes above 127 from turning negative. The caller
// must make sure that the bytes exist and that size is at most 4.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Reads the RIFF chunks the way a strict player does: fmt before data, sizes
// inside the file.
Wav ReadWav(const std::string& path) {
    Wav wav;
    const std::string bytes = ReadText(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        wav.error = "not a RIFF WAVE file";
        return wav;
    }
    // The stored size leaves out the 8 bytes of the tag and the size itself, so a file of 1044
    // bytes stores 1036.
    if (Le(bytes, 4, 4) + 8 != bytes.size()) {
        wav.error = "RIFF size does not match the file size";
        return wav;
    }
    bool haveFormat = false;
    // Starts after the 12-byte file header and goes on while a whole 8-byte chunk header still
    // fits.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + size > bytes.size()) {
            wav.error = "chunk " + id + " runs past the end";
            return wav;
        }
        if (id == "fmt " && size >= 16) {
            // The format tag is at offset 0, where 1 means PCM, and the bits per sample are at
            // offset 14. Requiring 16 bytes above makes both reads valid.
            if (Le(bytes, body, 2) != 1 || Le(bytes, body + 14, 2) != 16) {
                wav.error = "not 16-bit PCM";
                return wav;
            }
            wav.channels = static_cast<int>(Le(bytes, body + 2, 2));
            wav.rate = static_cast<int>(Le(bytes, body + 4, 4));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                wav.error = "data before fmt";
                return wav;
            }
            // Takes two bytes at a time and leaves out an odd last byte. The cast to 16 bits
            // restores the sign, so 0xFFFF becomes -1.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(Le(bytes, body + i, 2)));
            }
            return wav;
        }
        // Chunks start at even offsets: after a body of 5 bytes one padding byte is skipped, but
        // after 6 none. Unknown chunks are passed over in the same way.
        at = body + size + (size & 1);
    }
    wav.error = "no data chunk";
    return wav;
}

// 0 dB is full scale, 32768, so half of that gives about -6 dB. The lower bound on the amplitude
// keeps silence finite, as the logarithm of 0 is minus infinity.
double Db(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

struct SoundLevels {
    double peakDb = -180;
    double rmsDb = -180;
};

SoundLevels Measure(const Wav& wav) {
    double peak = 0;
    double sum = 0;
    for (std::int16_t s : wav.samples) {
        // Going through double lets -32768 count as 32768, which a 16-bit value cannot hold.
        peak = std::max(peak, std::fabs(static_cast<double>(s)));
        sum += static_cast<double>(s) * s;
    }
    const double rms = wav.samples.empty() ? 0 : std::sqrt(sum / wav.samples.size());
    return {Db(peak), Db(rms)};
}

TEST(AudioFiles, EveryWavIsPcmWithAudibleBodyAndNoClippingOrClicks) {
    const std::vector<std::string> paths = ManifestPaths("WAV");
    ASSERT_EQ(paths.size(), 33u) << "manifest lists 28 effects and 5 pieces of music";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const Wav wav = ReadWav(kGame + "/" + path);
        // Stops the whole test at the first unreadable file, since the measurements below would
        // have no samples to work on.
        ASSERT_EQ(wav.error, "");
        EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;
        // Besides ruling out stubs, this makes the calls to front and back below valid.
        ASSERT_GT(wav.samples.size(), 1000u);
        const SoundLevels levels = Measure(wav);
        // Audible, yet with headroom: the mixer adds up to 28 channels.
        EXPECT_GT(levels.peakDb, -30.0);
        EXPECT_GT(levels.rmsDb, -45.0);
        // -1 dB is a peak of about 29200 out of 32768.
        EXPECT_LT(levels.peakDb, -1.0);
        // Starting and ending at rest: no click when a sound starts, stops or restarts.
        EXPECT_LT(std::abs(wav.samples.front()), 64);
        // 64 out of 32768 is about -54 dB.
        EXPECT_LT(std::abs(wav.samples.back()), 64);
    }
}

TEST(AudioFiles, LengthsSuitTheirUse) {
    struct Case {
        const char* path;
        double minSeconds;
        double maxSeconds;
    };
    const Case cases[] = {
        {"Sfx/select_token.wav", 0.03, 0.5}, {"Sfx/rotate_token.wav", 0.05, 0.5},
        {"Sfx/set_token.wav", 0.05, 0.8},    {"Sfx/error.wav", 0.1, 0.8},
        {"Sfx/click.wav", 0.01, 0.3},        {"Sfx/mouseover_1.wav", 0.02, 0.25},
        {"Sfx/lumora.wav", 0.6, 2.5},        {"Sfx/disappointment.wav", 0.5, 3.0},
        {"Sfx/applause.wav", 2.0, 3.5},      {"Music/mainmenu.wav", 60, 120},
        {"Music/music_1.wav", 60, 120},      {"Music/music_2.wav", 60, 120},
        {"Music/music_3.wav", 60, 120},      {"Music/music_4.wav", 60, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Wav wav = ReadWav(kGame + "/" + c.path);
        ASSERT_EQ(wav.error, "");
        EXPECT_GE(wav.Seconds(), c.minSeconds);
        EXPECT_LE(wav.Seconds(), c.maxSeconds);
    }
}

// Better moves get longer praise; variants of one sound must not be copies.
TEST(AudioFiles, PraiseGrowsWithIntensityAndVariantsDiffer) {
    // Holds the mean length of the level before, so the levels must be listed from weakest to
    // strongest. Starting at 0, the first one needs just some length.
    double previous = 0;
    for (const char* level : {"normal_", "good_", "verygood_"}) {
        SCOPED_TRACE(level);
        double total = 0;
        // Keyed by the whole content of a file, so identical files share one entry and five
        // entries mean five different files.
        std::map<std::string, int> seen;
        for (int v = 1; v <= 5; ++v) {
            const std::string path = kGame + "/Sfx/" + level + std::to_string(v) + ".wav";
            total += ReadWav(path).Seconds();
            ++seen[ReadText(path)];
        }
        EXPECT_GT(total / 5, previous);
        previous = total / 5;
        EXPECT_EQ(seen.size(), 5u);
    }
    std::map<std::string, int> mouseOver;
    for (int v = 1; v <= 5; ++v) {
        ++mouseOver[ReadText(kGame + "/Sfx/mouseover_" + std::to_string(v) + ".wav")];
    }
    EXPECT_EQ(mouseOver.size(), 5u);
}

// Runs a program (no shell) and returns its standard output.
bool Capture(std::vector<std::string> args, std::string& output) {
    // Succeeds only if the program starts and exits with status 0. What it prints is appended to
    // output, which is not cleared first, and its stderr remains that of the test.
    int fds[2];
    if (::pipe(fds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the write end of the pipe, and the read end is closed
    // because just the parent needs it.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    // argv wants writable character pointers, which is why args is taken by value. The pointers
    // hold as long as args is left unchanged.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (error != 0) {
        ::close(fds[0]);
        return false;
    }
    char buffer[4096];
    ssize_t n = 0;
    // read returns 0 once no write end is open any more, so the parent had to close its own copy
    // above or this loop would wait forever. Reading comes before waitpid because a child that
    // fills the pipe blocks until someone empties it.
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Splits at the first equals sign, so a value may contain more of them. Lines without one are
// ignored, and a repeated key keeps its last value.
std::map<std::string, std::string> KeyValues(const std::string& text) {
    std::map<std::string, std::string> values;
    std::stringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return values;
}

// Decodes every frame (ffprobe counts them) and checks the intro's length.
TEST(Movies, EveryMovieDecodesAsMpeg1OfAFewSeconds) {
    const std::vector<std::string> paths = ManifestPaths("MPEG");
    ASSERT_EQ(paths.size(), 3u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string output;
        ASSERT_TRUE(Capture({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                             "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                             "-show_entries", "format=format_name,duration", "-of",
                             "default=noprint_wrappers=1", kGame + "/" + path},
                            output))
            << "ffprobe missing or the movie is unreadable";
        // Not const, because looking up a missing key inserts an empty value. For the numbers,
        // stoi and stod then throw, which fails the test.
        auto values = KeyValues(output);
        EXPECT_EQ(values["codec_name"], "mpeg1video");
        EXPECT_EQ(values["format_name"], "mpeg");
        EXPECT_GE(std::stoi(values["width"]), 320);
        EXPECT_GE(std::stoi(values["height"]), 240);
        const double seconds = std::stod(values["duration"]);
        EXPECT_GE(seconds, 3.0);
        EXPECT_LE(seconds, 6.0);
        // Every frame decodes: as many frames as the length at 25 per second.
        EXPECT_NEAR(std::stoi(values["nb_read_frames"]), seconds * 25, 1.0);
    }
}

// The picture runs out to its edges: the outermost rows and columns carry the backdrop of
// the pixels just inside them, never a frame of their own (a light line round the movie
// shows on the whole screen).
TEST(Movies, EveryFrameIsBackdropRightToItsEdges) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    constexpr int kInset = 4;
    for (const std::string& path : ManifestPaths("MPEG")) {
        for (const char* at : {"0.8", "2.0", "3.2"}) {
            SCOPED_TRACE(path + " at " + at + " s");
            std::string rgb;
            // Asks for one frame as bare RGB bytes on standard output, with no header, so the
            // pixel offsets can be computed directly.
            ASSERT_TRUE(Capture({"ffmpeg", "-v", "error", "-ss", at, "-i", kGame + "/" + path,
                                 "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                                rgb));
            // 640 x 480 x 3 is 921600 bytes. A movie of another size stops here, before the
            // indexing below could miss.
            ASSERT_EQ(rgb.size(), static_cast<std::size_t>(kWidth * kHeight * 3));
            // The cast is needed where char is signed: a brightness of 200 would otherwise count
            // as -56.
            auto value = [&rgb](int x, int y, int channel) {
                return static_cast<unsigned char>(
                    rgb[static_cast<std::size_t>((y * kWidth + x) * 3 + channel)]);
            };
            // Each edge pixel beside the pixel kInset further in, summed over the edge.
            double edgeSum = 0;
            double insideSum = 0;
            int count = 0;
            auto compare = [&](int x, int y, int ix, int iy) {
                for (int channel = 0; channel < 3; ++channel) {
                    edgeSum += value(x, y, channel);
                    insideSum += value(ix, iy, channel);
                }
                ++count;
            };
            // Leaves out the corners, where the partner of an edge pixel would lie near another
            // edge. The two loops make 2 x 632 + 2 x 472 = 2208 pairs.
            for (int x = kInset; x < kWidth - kInset; ++x) {
                compare(x, 0, x, kInset);
                compare(x, kHeight - 1, x, kHeight - 1 - kInset);
            }
            for (int y = kInset; y < kHeight - kInset; ++y) {
                compare(0, y, kInset, y);
                compare(kWidth - 1, y, kWidth - 1 - kInset, y);
            }
            const double edge = edgeSum / (3.0 * count);
            const double inside = insideSum / (3.0 * count);
            // The means are taken over the whole border, so a few odd pixels hardly move them,
            // while a line round the picture shifts just the edge mean. The tolerance is 6
            // brightness steps out of 255.
            EXPECT_NEAR(edge, inside, 6.0)
                << "the edge is " << (edge > inside ? "lighter" : "darker")
                << " than the backdrop beside it";
        }
    }
}

// The neighbour table straight from the grid's geometry: 21 x 21 cells in
// odd-row offset layout (odd rows shifted right), directions clockwise from
// the upper left, cells numbered from 1, -1 off the grid.
std::vector<int> GeometryTable() {
    constexpr int kWidth = 21;
    std::vector<int> table;
    // Each cell adds six entries, so the neighbours of cell p start at index 6 * p and the table
    // has 21 x 21 x 6 = 2646 of them.
    for (int p = 0; p < kWidth * kWidth; ++p) {
        const int column = p % kWidth;
        const int row = p / kWidth;
        const int shift = row % 2;  // odd rows: diagonal steps lean right
        const int steps[6][2] = {
            {column - 1 + shift, row - 1}, {column + shift, row - 1},     {column + 1, row},
            {column + shift, row + 1},     {column - 1 + shift, row + 1}, {column - 1, row}};
        for (const auto& s : steps) {
            // Tests column and row separately. A column of -1 would otherwise turn into a valid
            // number in the row above.
            const bool inside = s[0] >= 0 && s[0] < kWidth && s[1] >= 0 && s[1] < kWidth;
            table.push_back(inside ? s[0] + s[1] * kWidth + 1 : -1);
        }
    }
    return table;
}

TEST(DataFiles, RoundTxtIsTheNeighbourTableOfTheGrid) {
    const std::string text = ReadText(kGame + "/Data/round.txt");
    EXPECT_EQ(text.size(), 9850u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<int> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_LE(line.size(), 15u);
        lines.push_back(std::stoi(line));
    }
    // Has to hold before the comparison, because mismatch gets no end for the second list and
    // trusts it to be as long as the first.
    ASSERT_EQ(lines.size(), 2646u);
    const std::vector<int> expected = GeometryTable();
    const auto [wrong, right] = std::mismatch(lines.begin(), lines.end(), expected.begin());
    // The message is built just when the check fails, and then both iterators point at real
    // entries.
    EXPECT_TRUE(wrong == lines.end()) << "first wrong line " << (wrong - lines.begin()) << ": "
                                      << *wrong << " instead of " << *right;
    // Spot checks given with the file's description.
    const std::map<std::size_t, std::vector<int>> checks{
        {0, {-1, -1, 2, 22, -1, -1}},
        {420, {50, 51, 72, 93, 92, 70}},
        {1326, {200, 201, 223, 243, 242, 221}},
    };
    for (const auto& [first, want] : checks) {
        SCOPED_TRACE(first);
        EXPECT_EQ(std::vector<int>(lines.begin() + static_cast<long>(first),
                                   lines.begin() + static_cast<long>(first + 6)),
                  want);
    }
}

// The file must carry every default itself, so start from a table that holds
// none of them.
TEST(DataFiles, HltlIniParsesToTheDefaultBudgets) {
    hexalume::TimeLimitTable table;
    for (auto& seats : table.budgetMs) {
        seats.fill(1000);
    }
    ASSERT_TRUE(hexalume::ReadTimeLimitFile(kGame + "/Data/hltl.ini", table));
    EXPECT_EQ(table.budgetMs, hexalume::TimeLimitTable{}.budgetMs);
    // Pins the text as well as the parsed values, so a change in spacing or line ends fails even
    // if it parses the same.
    EXPECT_EQ(ReadText(kGame + "/Data/hltl.ini"),
              "240,180,120\n180,140,100\n180,140,100\n180,140,100\n");
}

}  // namespace

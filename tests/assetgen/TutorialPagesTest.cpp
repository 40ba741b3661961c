/*
 * Checks the tutorial from its source text to the PNG pages in the game folder. Small made-up
 * sources go through ParseTutorialText, ParagraphMarkup and DrawTutorialPage to pin down how
 * blocks are split and which error each bad input gives. The TheTutorial fixture parses the real
 * text anew for each of its tests, which then look at its wording, compare quoted names with the
 * labels of the screens, and redraw the pages to compare them byte for byte with the stored files.
 * The last tests load the stored PNGs through cairo into PagePixels and inspect regions of them.
 * Nothing here writes the stored pages, so a change to text or drawing needs them generated anew
 * before the comparison passes.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/ImageSet.h"
#include "tools/assetgen/images/ScreenLabels.h"
#include "tools/assetgen/tutorial/TutorialPage.h"
#include "tools/assetgen/tutorial/TutorialText.h"

// The tutorial's teaching text and the pages drawn from it: the text's format,
// what the pages tied to the tutorial match must say, and the generated pages of
// the game folder (reproducible, and readable where the game screen shows them).
namespace hexalume::assets {
namespace {

// Binary mode keeps line ends and PNG bytes unchanged, which the byte comparison of page files
// needs. A file that can't be opened gives an empty string, not an error, so the failure shows up
// in the caller's own check.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A source with one short page for each page number, `edit` applied per page.
std::string Source(const std::function<std::string(int)>& page = {}) {
    std::string text = "# comment\n";
    for (int n = kFirstTutorialPage; n <= kLastTutorialPage; ++n) {
        // A callback that returns an empty string leaves its page out altogether, which is how the
        // missing-page cases are made.
        text += page ? page(n) : "== " + std::to_string(n) + ": Page\nSome words.\n\n";
    }
    return text;
}

TEST(TutorialText, ReadsParagraphsInstructionsAndPictures) {
    const std::string source = Source([](int n) {
        if (n != 3) {
            return "== " + std::to_string(n) + ": Page\nWords.\n";
        }
        // The explicit std::string gives both returns of the lambda the same type; a bare literal
        // here would break the deduction of its return type.
        return std::string(
            "== 3: Two words\n# not shown\nFirst line\nsecond line.\n\n> Click *here*.\n"
            "[token red green]\nAfter the picture.\n");
    });
    std::vector<TutorialPage> pages;
    std::string error;
    ASSERT_TRUE(ParseTutorialText(source, pages, error)) << error;
    ASSERT_EQ(pages.size(), 42u);
    // Pages are stored in order from page 2, so page 3 is at index 1.
    const TutorialPage& page = pages[1];
    EXPECT_EQ(page.number, 3);
    EXPECT_EQ(page.title, "Two words");
    // The "#" line is dropped and the two plain lines join with a space into one paragraph. The
    // instruction, the picture and the closing paragraph follow each other without blank lines,
    // yet each must become a block of its own.
    ASSERT_EQ(page.blocks.size(), 4u);
    EXPECT_EQ(page.blocks[0].kind, TutorialBlock::Kind::Paragraph);
    EXPECT_EQ(page.blocks[0].text, "First line second line.");
    EXPECT_EQ(page.blocks[1].kind, TutorialBlock::Kind::Instruction);
    // The "> " marker is removed, but the stars stay in the block's text; ParagraphMarkup turns
    // them into bold later.
    EXPECT_EQ(page.blocks[1].text, "Click *here*.");
    EXPECT_EQ(page.blocks[2].kind, TutorialBlock::Kind::Picture);
    EXPECT_EQ(page.blocks[2].picture, (std::vector<std::string>{"token", "red", "green"}));
    EXPECT_EQ(page.blocks[3].text, "After the picture.");
}

TEST(TutorialText, RefusesSourcesThatAreNotOnePagePerStep) {
    struct Case {
        const char* what;
        std::string source;
        // A fragment looked up with find, so the rest of the message may change without breaking
        // the case.
        const char* error;
    };
    const Case cases[] = {
        {"a page missing", Source([](int n) {
             return n == 7 ? std::string() : "== " + std::to_string(n) + ": P\nW.\n";
         }),
         "page 8 where page 7 was expected"},
        {"the last page missing", Source([](int n) {
             return n == 43 ? std::string() : "== " + std::to_string(n) + ": P\nW.\n";
         }),
         "ends after page 42"},
        {"text before the first page", "Hello\n" + Source(), "line 1: text before the first page"},
        {"a heading without title", Source([](int n) {
             return "== " + std::to_string(n) + (n == 2 ? ":\nW.\n" : ": P\nW.\n");
         }),
         "page 2 has no title"},
        {"a heading without number", "== two: Title\n", "line 1: a page starts with"},
        {"a bold word without its end", Source([](int n) {
             return "== " + std::to_string(n) + ": P\n" + (n == 2 ? "A *bold word.\n" : "W.\n");
         }),
         "line 3: a \"*\" without its partner"},
        {"an unclosed picture", Source([](int n) {
             return "== " + std::to_string(n) + ": P\nW.\n" + (n == 2 ? "[token red\n" : "");
         }),
         "line 4: a picture is written"},
        {"an empty page", Source([](int n) {
             return "== " + std::to_string(n) + (n == 5 ? ": P\n\n" : ": P\nW.\n");
         }),
         "page 5 says nothing"},
    };
    for (const Case& c : cases) {
        std::vector<TutorialPage> pages;
        std::string error;
        EXPECT_FALSE(ParseTutorialText(c.source, pages, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TutorialText, ParagraphsBecomeEscapedMarkup) {
    std::string markup;
    ASSERT_TRUE(ParagraphMarkup("Keep & *refill* <now> 1~+~1", markup));
    // "~" becomes a no-break space, bytes c2 a0 in UTF-8. The literal is split before the last "1"
    // because a hex escape takes in every hex digit after it, and "\xa01" would be read as one
    // value too large for a char.
    EXPECT_EQ(markup,
              "Keep &amp; <b>refill</b> &lt;now&gt; 1\xc2\xa0+\xc2\xa0"
              "1");
    EXPECT_FALSE(ParagraphMarkup("one *star", markup));
}

class TheTutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can index
        // m_pages without checking that parsing worked.
        ASSERT_TRUE(ParseTutorialText(ReadFile(HEXALUME_TUTORIAL_TEXT), m_pages, error)) << error;
    }

    // A page's title and words in lower case, for looking up what it says.
    std::string Says(int number) const {
        // Relies on the parser accepting only one page per number in order: page 6 is at index 4.
        // A number outside the tutorial's range would read past the vector.
        const TutorialPage& page = m_pages[static_cast<std::size_t>(number - kFirstTutorialPage)];
        std::string text = page.title;
        for (const TutorialBlock& block : page.blocks) {
            // The space keeps the last word of one block from running into the first of the next.
            // Stars and "~" stay in, so a phrase written as "start~field" would not be found as
            // "start field".
            text += " " + block.text;
        }
        return Lower(text);
    }

    std::vector<TutorialPage> m_pages;
};

TEST_F(TheTutorial, PagesTiedToTheMatchTalkAboutWhatHappensThere) {
    struct Must {
        int page;
        // These must be lower case, since Says lowers the page's text. They match as substrings,
        // so "turn" is also found inside "return".
        std::vector<const char*> words;
    };
    // What the tutorial match waits for or shows on these steps.
    const Must musts[] = {
        {2, {"next", "back"}},
        {6, {"click", "green", "second", "rack"}},
        {7, {"right", "turn"}},
        {8, {"flash", "both"}},
        {9, {"left", "click"}},
        {10, {"points", "green"}},
        {14, {"arrows"}},
        {20, {"flashing", "start field"}},
        {21, {"flashing"}},
        {28, {"computer", "red"}},
        {29, {"flashing", "first round"}},
        {31, {"flashing", "two players"}},
        {32, {"flashing", "three", "four"}},
        {43, {"normal match", "menu"}},
    };
    for (const Must& must : musts) {
        for (const char* word : must.words) {
            EXPECT_NE(Says(must.page).find(word), std::string::npos)
                << "page " << must.page << " should mention \"" << word << "\"";
        }
    }
    // The four pages where the buttons are hidden each ask for one action.
    for (int page = 6; page <= 9; ++page) {
        const auto& blocks = m_pages[static_cast<std::size_t>(page - kFirstTutorialPage)].blocks;
        EXPECT_EQ(std::count_if(blocks.begin(), blocks.end(),
                                [](const TutorialBlock& block) {
                                    return block.kind == TutorialBlock::Kind::Instruction;
                                }),
                  1)
            << "page " << page;
    }
}

// The phrases a page sets in bold.
std::vector<std::string> BoldPhrases(const TutorialPage& page) {
    std::vector<std::string> phrases;
    for (const TutorialBlock& block : page.blocks) {
        std::string text = block.text;
        // Labels are compared with plain spaces, so the no-break mark has to go first:
        // "*Game~setup*" gives "Game setup".
        std::replace(text.begin(), text.end(), '~', ' ');
        // The loop moves on at its end by searching after the closing star. Searching from the
        // closing star itself would pair it with the next opening one and return the plain text
        // between two phrases.
        for (std::size_t open = text.find('*'); open != std::string::npos;) {
            const std::size_t close = text.find('*', open + 1);
            if (close == std::string::npos) {
                break;
            }
            phrases.push_back(text.substr(open + 1, close - open - 1));
            open = text.find('*', close + 1);
        }
    }
    return phrases;
}

// A page that sends the learner to a button or a caption quotes it as the screens draw
// it: every bold phrase starting with a capital letter is such a name.
TEST_F(TheTutorial, EveryNameAPageQuotesIsDrawnOnTheScreens) {
    const testing::TempWorkingFolder folder;
    ImageSet images(folder.Path().string());
    GenerateButtons(images);
    GenerateDialogs(images);
    ASSERT_TRUE(images.Ok());
    // Read after both generators have run, as the labels are to be those of the screens just
    // drawn.
    const std::set<std::string>& labels = ScreenLabels();
    // A few known labels are checked first, so that an empty or partial set stops the test here
    // instead of blaming the tutorial's pages.
    for (const char* label : {"Game setup", "Next", "Keep & refill", "Teams", "Hide racks"}) {
        ASSERT_EQ(labels.count(label), 1u) << "the screens name no \"" << label << "\"";
    }
    int names = 0;
    for (const TutorialPage& page : m_pages) {
        for (const std::string& phrase : BoldPhrases(page)) {
            // Bold phrases starting with a small letter are plain emphasis and are skipped.
            if (phrase.empty() || !std::isupper(static_cast<unsigned char>(phrase[0]))) {
                continue;
            }
            ++names;
            EXPECT_EQ(labels.count(phrase), 1u)
                << "page " << page.number << " names \"" << phrase
                << "\", which no button or caption of the screens shows";
        }
    }
    // Without this the test would pass if no page quoted a name, or if BoldPhrases stopped finding
    // them.
    EXPECT_GT(names, 0);
}

TEST(TutorialPage, RefusesContentThatDoesNotFitTheColumn) {
    struct Case {
        const char* what;
        std::vector<TutorialBlock> blocks;
        const char* error;
    };
    TutorialBlock longWord;
    longWord.text = "A Hexalumeoverwhelminglylongword.";
    TutorialBlock paragraph;
    paragraph.text = "Many words that fill the narrow column of a page line by line.";
    TutorialBlock unknown;
    unknown.kind = TutorialBlock::Kind::Picture;
    unknown.picture = {"unicorn"};
    TutorialBlock badScores;
    badScores.kind = TutorialBlock::Kind::Picture;
    // Six scores as required, with only the last, 19, above the limit of 18, so the range check is
    // what must refuse them.
    badScores.picture = {"scores", "1", "2", "3", "4", "5", "19"};
    const Case cases[] = {
        {"a word wider than a line", {longWord}, "is wider than the column"},
        {"too much text", std::vector<TutorialBlock>(40, paragraph), "below the column"},
        {"an unknown picture", {unknown}, "no picture is called \"unicorn\""},
        {"a score above the track", {badScores}, "takes 6 scores of 0 to 18"},
    };
    for (const Case& c : cases) {
        TutorialPage page;
        page.number = 12;
        page.title = "Title";
        page.blocks = c.blocks;
        Canvas canvas(kTutorialPageWidth, kTutorialPageHeight);
        std::string error;
        EXPECT_FALSE(DrawTutorialPage(page, canvas, error)) << c.what;
        // The message must also name the page, so that whoever edits the text can find it.
        EXPECT_NE(error.find("page 12: "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// A page file of the game folder, straight alpha per pixel.
struct PagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // premultiplied, as cairo holds it

    // Cairo keeps a pixel as one native 32-bit number with alpha in the top byte, so shifting
    // works whatever the machine's byte order.
    int Alpha(int x, int y) const { return static_cast<int>(argb[y * width + x] >> 24); }
    int Luminance(int x, int y) const {
        const std::uint32_t p = argb[y * width + x];
        const int a = static_cast<int>(p >> 24);
        if (a == 0) {
            return 0;
        }
        const int sum = static_cast<int>(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff));
        // Undoes the premultiplication and averages the three channels. With alpha 128 and each
        // channel at 64, the sum 192 gives 192 * 255 / 128 = 382, and a third of that is 127.
        // Alpha 0 returned earlier, as it would divide by zero.
        return sum * 255 / a / 3;
    }
};

std::string PagePath(int number) {
    return std::string(HEXALUME_GAME_FOLDER) + "/Images/Tutorial/tutorial_" +
           std::to_string(number) + ".png";
}

bool LoadPage(int number, PagePixels& page) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(PagePath(number).c_str());
    // Cairo reports a missing or broken file through the status of the surface, never by a null
    // pointer, and even a failed surface is passed to destroy.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    page.width = cairo_image_surface_get_width(surface);
    page.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    page.argb.resize(static_cast<std::size_t>(page.width) * page.height);
    for (int y = 0; y < page.height; ++y) {
        // The stride counts bytes and may include padding after the pixels, so rows are copied one
        // at a time. The result is tightly packed, which the y * width indexing in PagePixels
        // relies on.
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::copy(line, line + page.width, page.argb.begin() + y * page.width);
    }
    // The data belongs to the surface, so this must come after the copy.
    cairo_surface_destroy(surface);
    return true;
}

TEST_F(TheTutorial, GameFolderHoldsExactlyThePagesTheTextDraws) {
    std::string previous;
    for (const TutorialPage& page : m_pages) {
        Canvas canvas(kTutorialPageWidth, kTutorialPageHeight);
        std::string error;
        ASSERT_TRUE(DrawTutorialPage(page, canvas, error)) << error;
        std::vector<std::uint8_t> drawn;
        ASSERT_TRUE(EncodePng(canvas, drawn));
        const std::string file = ReadFile(PagePath(page.number));
        // Compares the encoded bytes, not the pixels: a different PNG encoding of the same picture
        // fails too.
        EXPECT_EQ(file, std::string(drawn.begin(), drawn.end()))
            << "tutorial_" << page.number << ".png is not what its text draws";
        // Only neighbouring pages are compared. For the first page, previous is empty, so the
        // check just asks for a file with content.
        EXPECT_NE(file, previous) << "page " << page.number << " looks like the one before";
        previous = file;
    }
}

TEST(TutorialPages, ShowTheirTextOnlyWhereTheGameScreenShowsIt) {
    PagePixels first;
    ASSERT_TRUE(LoadPage(kFirstTutorialPage, first));
    for (int number = kFirstTutorialPage; number <= kLastTutorialPage; ++number) {
        PagePixels page;
        ASSERT_TRUE(LoadPage(number, page)) << number;
        ASSERT_EQ(page.width, kTutorialPageWidth) << number;
        ASSERT_EQ(page.height, kTutorialPageHeight) << number;
        int hidden = 0;
        for (int y = 0; y < kTutorialHiddenBottom; ++y) {
            for (int x = 0; x < kTutorialHiddenRight; ++x) {
                // Counted rather than expected per pixel, so a bad page gives one failure instead
                // of thousands.
                hidden += page.Alpha(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(hidden, 0) << "page " << number << " draws under the board window";
        // Text lies on an opaque panel, whatever the design's background.
        for (const auto& [x, y] : {std::pair{200, 40}, {200, 380}, {250, 690}, {60, 760}}) {
            EXPECT_EQ(page.Alpha(x, y), 255) << "page " << number << " at " << x << "," << y;
        }
        // The rows under the buttons are not repainted when the page changes.
        const int fixedTop = kTutorialPageHeight - kTutorialFixedRows;
        // The first round compares page 2 with its own file and also asserts its size, so for
        // later pages both ranges have equal length, which this form of std::equal needs.
        EXPECT_TRUE(std::equal(page.argb.begin() + fixedTop * page.width, page.argb.end(),
                               first.argb.begin() + fixedTop * first.width))
            << "page " << number << " differs from page 2 in its last rows";
    }
}

TEST(TutorialPages, LastPageLeavesTheBonusBannersRowsFree) {
    PagePixels page;
    ASSERT_TRUE(LoadPage(kLastTutorialPage, page));
    // The banner covers the column while a bonus turn is played; light text
    // pixels there would be hidden.
    int light = 0;
    for (int y = kTutorialBannerTop; y < kTutorialBannerBottom; ++y) {
        for (int x = kTutorialTextLeft; x < kTutorialTextLeft + kTutorialTextWidth; ++x) {
            // Fully transparent pixels have luminance 0 and don't count, and 120 itself still
            // passes as dark.
            light += page.Luminance(x, y) > 120 ? 1 : 0;
        }
    }
    EXPECT_EQ(light, 0);
}

}  // namespace
}  // namespace hexalume::assets

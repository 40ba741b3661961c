/*
 * Turns the line-based teaching text into numbered pages, each a list of text and picture blocks,
 * and turns block text into Pango markup. Parsing goes line by line and stops at the first error,
 * with the source line in the message where there is one. Checks that need the whole text, such as
 * the last page number, blocks on every page and paired asterisks, run after the last line is
 * read. The page drawing calls the same markup conversion again, so both apply one rule for bold
 * text.
 */
#include "tools/assetgen/tutorial/TutorialText.h"

#include <sstream>

namespace hexalume::assets {

namespace {

std::string Trim(const std::string& text) {
    // The carriage return is in the set because getline leaves it on lines that end in CR LF.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string At(int line) {
    return "line " + std::to_string(line) + ": ";
}

// "== 12: Title" opens page 12.
bool ReadHeading(const std::string& line, int number, TutorialPage& page, std::string& error) {
    const std::string rest = Trim(line.substr(2));
    const std::size_t colon = rest.find(':');
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        ++digits;
    }
    // The colon must follow the digits directly. In "12: Title" both counts are 2; "12 : Title"
    // gives 2 and 3 and is refused, as is a heading without a colon. Later colons belong to the
    // title.
    if (digits == 0 || colon != digits) {
        error = At(number) + "a page starts with \"== N: Title\"";
        return false;
    }
    page.number = std::stoi(rest.substr(0, digits));
    page.title = Trim(rest.substr(colon + 1));
    page.line = number;
    if (page.title.empty()) {
        error = At(number) + "page " + std::to_string(page.number) + " has no title";
        return false;
    }
    return true;
}

// "[name a b]" on a line of its own.
bool ReadPicture(const std::string& line, int number, TutorialBlock& block, std::string& error) {
    // The caller passes a line that starts with "[", so a lone "[" fails here and the substr below
    // has at least two characters to work on.
    if (line.back() != ']') {
        error = At(number) + "a picture is written \"[name arguments]\"";
        return false;
    }
    std::istringstream words(line.substr(1, line.size() - 2));
    std::string word;
    while (words >> word) {
        block.picture.push_back(word);
    }
    if (block.picture.empty()) {
        error = At(number) + "a picture needs a name";
        return false;
    }
    block.kind = TutorialBlock::Kind::Picture;
    block.line = number;
    return true;
}

}  // namespace

bool ParseTutorialText(const std::string& source, std::vector<TutorialPage>& pages,
                       std::string& error) {
    pages.clear();
    std::istringstream in(source);
    std::string raw;
    int number = 0;
    // Both pointers aim into vectors that grow. Each is set again or cleared right after a
    // push_back to its vector, since that may move the elements; keep to this when adding a new
    // kind of block.
    TutorialPage* page = nullptr;
    TutorialBlock* open = nullptr;  // the paragraph that further lines join
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (!line.empty() && line[0] == '#') {
            // Skipped before the blank-line test, so a comment line inside a paragraph does not
            // end it.
            continue;
        }
        if (line.rfind("==", 0) == 0) {
            TutorialPage next;
            if (!ReadHeading(line, number, next, error)) {
                return false;
            }
            const int expected = kFirstTutorialPage + static_cast<int>(pages.size());
            // Numbers must run without gaps or repeats from kFirstTutorialPage: after three pages,
            // only the first number plus 3 is accepted.
            if (next.number != expected) {
                error = At(number) + "page " + std::to_string(next.number) + " where page " +
                        std::to_string(expected) + " was expected";
                return false;
            }
            pages.push_back(std::move(next));
            page = &pages.back();
            open = nullptr;
            continue;
        }
        if (line.empty()) {
            open = nullptr;
            continue;
        }
        if (page == nullptr) {
            error = At(number) + "text before the first page";
            return false;
        }
        if (line[0] == '[') {
            TutorialBlock picture;
            if (!ReadPicture(line, number, picture, error)) {
                return false;
            }
            page->blocks.push_back(std::move(picture));
            open = nullptr;
            continue;
        }
        // This comes before the "> " test, so an instruction needs a blank line, picture or
        // heading before it; directly under a paragraph, its line joins that paragraph with the
        // ">" kept as text.
        if (open != nullptr) {
            open->text += " " + line;
            continue;
        }
        TutorialBlock block;
        block.line = number;
        if (line.rfind("> ", 0) == 0) {
            block.kind = TutorialBlock::Kind::Instruction;
            block.text = Trim(line.substr(2));
        } else {
            block.text = line;
        }
        page->blocks.push_back(std::move(block));
        open = &page->blocks.back();
    }
    // With no pages at all this is one less than kFirstTutorialPage, so an empty text is refused
    // here too.
    const int last = kFirstTutorialPage + static_cast<int>(pages.size()) - 1;
    if (last != kLastTutorialPage) {
        error = "the text ends after page " + std::to_string(last) + ", not after page " +
                std::to_string(kLastTutorialPage);
        return false;
    }
    for (const TutorialPage& each : pages) {
        if (each.blocks.empty()) {
            error = At(each.line) + "page " + std::to_string(each.number) + " says nothing";
            return false;
        }
        for (const TutorialBlock& block : each.blocks) {
            std::string markup;
            // Checked only now because a bold stretch may begin on one source line and end on a
            // later one that was joined to it.
            if (block.kind != TutorialBlock::Kind::Picture &&
                !ParagraphMarkup(block.text, markup)) {
                error = At(block.line) + "a \"*\" without its partner";
                return false;
            }
        }
    }
    return true;
}

// Each asterisk switches bold on or off, so an odd number of them returns false and leaves the
// markup with an unclosed tag. The characters special to markup are escaped, so the text cannot
// form tags of its own. Bytes of multi-byte UTF-8 characters never equal these ASCII cases and
// pass through unchanged.
bool ParagraphMarkup(const std::string& text, std::string& markup) {
    markup.clear();
    bool bold = false;
    for (const char c : text) {
        switch (c) {
            case '&':
                markup += "&amp;";
                break;
            case '<':
                markup += "&lt;";
                break;
            case '>':
                markup += "&gt;";
                break;
            case '*':
                markup += bold ? "</b>" : "<b>";
                bold = !bold;
                break;
            case '~':
                markup += "\xc2\xa0";  // no line break here
                break;
            default:
                markup += c;
        }
    }
    return !bold;
}

}  // namespace hexalume::assets

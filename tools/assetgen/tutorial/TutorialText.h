#pragma once

#include <string>
#include <vector>

namespace hexalume::assets {

// The tutorial's teaching text, read from its plain text source: one section
// per page, "== N: Title" opening page N. Inside a section a blank line ends a
// paragraph, a paragraph starting with "> " is something the learner is asked
// to do, "[name arguments]" on a line of its own is a picture, *words* are set
// in bold and "~" is a space where no line may break. Lines starting with "#"
// are comments.
struct TutorialBlock {
    enum class Kind { Paragraph, Instruction, Picture };
    Kind kind = Kind::Paragraph;
    // Paragraphs and instructions: the words, lines joined by single spaces.
    std::string text;
    // Pictures: the name, then its arguments.
    std::vector<std::string> picture;
    // Where the block starts in the source, for messages.
    int line = 0;
};

struct TutorialPage {
    int number = 0;
    std::string title;
    std::vector<TutorialBlock> blocks;
    int line = 0;
};

constexpr int kFirstTutorialPage = 2;
constexpr int kLastTutorialPage = 43;

// Reads every page; false with `error` naming the line when the source is not
// one section for each page 2..43 in order, or a block is malformed.
bool ParseTutorialText(const std::string& source, std::vector<TutorialPage>& pages,
                       std::string& error);

// A paragraph as pango markup: "&", "<" and ">" escaped, *words* in bold, "~" a
// space that keeps its neighbours on one line.
// False when a "*" has no partner.
bool ParagraphMarkup(const std::string& text, std::string& markup);

}  // namespace hexalume::assets

/*
 * Splits a line of text into words at the blank characters and keeps the text beside them.
 * `addWord` appends to both. `setWord` rebuilds the text from the words, so the original spacing
 * is lost from then on.
 */
#include "QMALengine/Line.h"

#include "QMALengine/Log.h"

namespace QM {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

Line::Line(const std::string& text) : text(text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        // Runs of blanks give no empty words: "  a\t b " gives "a" and "b".
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
}

void Line::addWord(const std::string& word)
{
    words.push_back(word);
    // A blank is added even when the text is empty.
    text += " " + word;
}

void Line::setWord(std::size_t index, const std::string& word)
{
    if (index >= words.size())
        fatalError("Index for new word \"" + word + "\" is higher than line size");
    words[index] = word;
    text.clear();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += " ";
        text += words[i];
    }
}

} // namespace QM

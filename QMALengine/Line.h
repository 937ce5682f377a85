#pragma once

#include <string>
#include <vector>

namespace QM {

// One line of a text file: its blank-separated words and its text as stored.
class Line {
public:
    explicit Line(const std::string& text);

    std::string getText() const { return text; }
    std::vector<std::string> getWords() const { return words; }
    void addWord(const std::string& word);
    // Replaces one word; the text becomes the words joined by single blanks.
    void setWord(std::size_t index, const std::string& word);

    std::vector<std::string> words;
    std::string text;
};

} // namespace QM

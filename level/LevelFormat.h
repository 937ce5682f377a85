#pragma once

#include <string>
#include <vector>

#include "QMALengine/Line.h"
#include "level/LevelItems.h"

// The words and lines of a level file, with no module behind them: one tagged line per object,
// numbers in the C locale whatever locale the program runs in.
class LevelFormat {
public:
    // What a line of a level file turned out to be.
    struct Parsed {
        enum class Kind {
            Skip,  // no words, or a tag that is none of the thirteen
            Item,  // a known tag with good words: item holds it
            Wrong, // a known tag with too few words or a word that is not a fitting number
        };
        Kind kind = Kind::Skip;
        LevelItem item;
    };

    // Reads one line's words (the tag first). Tags are exact and case-sensitive; words past the
    // ones a tag needs are not looked at.
    static Parsed parseLine(const std::vector<std::string>& words);

    // The whole file in the writer's order, with the blank lines between sections.
    static std::vector<QM::Line> writeLines(const LevelContents& contents);
    // One object's line.
    static QM::Line formatItem(const LevelItem& item);

    // The fewest words a line with this tag may have, tag included; 0 for an unknown tag.
    static int minimumWords(const std::string& tag);

    // "%f" of the value (six decimals, no exponent) with a '.' whatever the locale.
    static std::string formatFloat(float value);
    static std::string formatInt(int value);
    static std::string formatBool(bool value);

    // The leading decimal number of a word, as strtof reads it in the C locale; the rest of the
    // word is ignored. False when the word does not begin with a decimal number (so "inf" and
    // "nan" are refused) or the value overflows a float; a value too small for a float reads as
    // the nearest one.
    static bool readFloat(const std::string& word, float& value);
    // The leading decimal integer of a word (strtol, base 10); false when there is none or it
    // does not fit an int. "20.5" reads as 20.
    static bool readInt(const std::string& word, int& value);
    // An integer word; anything but 0 is true.
    static bool readBool(const std::string& word, bool& value);

    // A dialog's title or text as one word: spaces become "&". The empty text is written as a
    // lone "&" (which is read back as empty), so that the line keeps its word count.
    static std::string escapeText(const std::string& text);
    static std::string unescapeText(const std::string& word);
};

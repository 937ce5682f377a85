#pragma once

#include <string>
#include <vector>

#include "QMALengine/Line.h"
#include "level/LevelItems.h"

// The lines of a level file, with no module behind them: one tagged line per object, its words
// read and written by LevelWords.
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
};

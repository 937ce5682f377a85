#pragma once

#include <string>
#include <vector>

#include "QMALengine/Line.h"
#include "QMALengine/TextFileManager.h"
#include "game/LevelPack.h"

// Reading the pack list and the pack files, and unlocking a level in its pack file.
//
// Lines the game cannot use are passed over with an ERROR line instead of being guessed at: a pack
// line needs a path and a name and a pack file that can be read, a level line a path, a name and a
// flag word that starts with a 32-bit decimal integer. The list itself ships with the game: without
// it the game cannot start. Blank lines are skipped silently. Levels are counted over the usable lines only,
// by the reader and by the unlock alike, so both always mean the same line.
class LevelPacks {
public:
    static std::vector<LevelPack> read(QM::TextFileManager& files, const std::string& listPath);

    // Marks level k of the pack unlocked in memory and rewrites its flag word in the pack file
    // (through a temporary file: a failed write keeps the old file, says so and the game goes on).
    // Returns whether the file was written.
    static bool unlock(QM::TextFileManager& files, LevelPack& pack, std::size_t k);

    // The flag word read as the C library reads a decimal integer: an optional sign, then digits.
    // False when the word does not start with an integer or it does not fit in 32 bits.
    static bool readFlag(const std::string& word, int& value);
    static bool isLevelLine(const QM::Line& line);
};

/*
 * Reads a pack list whose lines give a pack file and a display name, then reads each pack file's
 * level lines of path, name and flag, and builds the LevelPack values the level select shows.
 * Unusable lines are logged and skipped. Each pack file is loaded under the key "pack", which is
 * destroyed after the pack is read so the next file can take that key. unlock reloads one pack
 * file, finds its k-th level line with the same test that read applies, and saves the file with
 * only that flag word changed.
 */
#include "game/LevelPacks.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "QMALengine/Log.h"

namespace {

// "first_steps" becomes "first steps"; the word is taken by value, so the caller's copy is
// unchanged.
std::string shownName(std::string written)
{
    for (char& c : written)
        if (c == '_')
            c = ' ';
    return written;
}

} // namespace

bool LevelPacks::readFlag(const std::string& word, int& value)
{
    const char* text = word.c_str();
    char* end = nullptr;
    // errno is cleared first because strtoll only sets it on overflow, so a stale ERANGE from an
    // earlier call would otherwise reject a good word.
    errno = 0;
    const long long read = std::strtoll(text, &end, 10);
    // end == text means no digits were read, so "x1" fails, while "1x" reads 1; 3000000000 fits in
    // long long but is above INT_MAX and is refused.
    if (end == text || errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}

// Matches the test read applies to each level line, so unlock's count of level lines agrees with
// the index into pack.levels.
bool LevelPacks::isLevelLine(const QM::Line& line)
{
    int flag = 0;
    return line.words.size() >= 3 && readFlag(line.words[2], flag);
}

std::vector<LevelPack> LevelPacks::read(QM::TextFileManager& files, const std::string& listPath)
{
    std::vector<LevelPack> packs;
    const std::vector<QM::Line> list = *files.load(listPath, "packs_info");
    for (const QM::Line& packLine : list) {
        if (packLine.words.empty())
            continue;
        if (packLine.words.size() < 2) {
            QM::logError("Pack line \"" + packLine.text + "\" has no pack name; skipped");
            continue;
        }
        LevelPack pack;
        pack.path = packLine.words[0];
        pack.name = shownName(packLine.words[1]);
        std::string problem;
        // tryLoad returns null and fills problem on failure, so an unreadable pack file skips only
        // its own pack line.
        const std::vector<QM::Line>* read = files.tryLoad(pack.path, "pack", &problem);
        if (!read) {
            QM::logError("Pack line \"" + packLine.text + "\" names no pack file that can be read (" + problem +
                         "); skipped");
            continue;
        }
        const std::vector<QM::Line> levelLines = *read;
        for (const QM::Line& line : levelLines) {
            if (line.words.empty())
                continue;
            int flag = 0;
            if (line.words.size() < 3 || !readFlag(line.words[2], flag)) {
                QM::logError("Level line \"" + line.text + "\" of pack \"" + pack.path +
                             "\" needs a path, a name and a flag; skipped");
                continue;
            }
            // Any nonzero flag, such as "2" or "-1", counts as unlocked.
            pack.levels.push_back(Level{line.words[0], line.words[1], flag != 0});
        }
        if (pack.levels.empty())
            QM::logError("Pack \"" + pack.path + "\" has no levels");
        // A pack with no usable levels is still kept, so it still shows in the menu with no level
        // buttons.
        packs.push_back(pack);
        files.destroy("pack");
    }
    files.destroy("packs_info");
    if (packs.empty())
        QM::logError("Pack list \"" + listPath + "\" names no pack");
    return packs;
}

// An out-of-range k returns false with nothing changed. The flag in memory is set before the file
// is read, so the level stays unlocked for this session even when the file cannot be written.
bool LevelPacks::unlock(QM::TextFileManager& files, LevelPack& pack, std::size_t k)
{
    if (k >= pack.levels.size())
        return false;
    pack.levels[k].unlocked = true;

    // The file is read again: everything but the flag is written back as it is on disk now.
    std::string problem;
    const std::vector<QM::Line>* read = files.tryLoad(pack.path, "pack", &problem);
    if (!read) {
        QM::logError(problem + "; level " + std::to_string(k) + " of pack \"" + pack.path + "\" not unlocked there");
        return false;
    }
    std::vector<QM::Line> lines = *read;
    // The post-increment compares before counting: with k = 1, the first usable line has index 0
    // and does not match, and the second matches.
    std::size_t level = 0;
    bool found = false;
    for (QM::Line& line : lines) {
        if (!isLevelLine(line))
            continue;
        if (level++ == k) {
            // Only word 2 is replaced; the path, the name and every other line are saved as they
            // were read.
            line.setWord(2, "1");
            found = true;
            break;
        }
    }
    bool written = false;
    if (found)
        written = files.save("pack", lines);
    else
        QM::logError("Pack \"" + pack.path + "\" no longer has level " + std::to_string(k) + " to unlock");
    // The "pack" key is released whether or not the save ran.
    files.destroy("pack");
    return written;
}

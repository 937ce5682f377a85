/*
 * Tests `LevelPacks` reading a pack list and the pack files it names, and unlocking a level by
 * rewriting its line in the pack file. The fixture writes and reads raw bytes in its scratch
 * folder, so line endings can be checked exactly. Log lines are caught from stdout to check that
 * each skipped line or failed write is reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <filesystem>

#include "game/LevelPacks.h"
#include "TestSupport.h"

namespace {

class LevelPacksTest : public ::testing::Test {
protected:
    std::string dir = testing_support::makeScratchDir("packs");
    QM::TextFileManager files;

    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir + "/" + name;
        // Binary mode keeps "\n" exactly as given. The temporary stream is flushed and closed at
        // the end of this statement, before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string read(const std::string& name)
    {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// In pack names an underscore becomes a space, while level names keep theirs. A level's flag is
// read as a leading integer: 2, -1 and "1x" unlock, 0 locks. A line with too few words, a
// non-numeric flag or an out-of-range flag is skipped and logged. Tabs separate words, and surplus
// words are ignored.
TEST_F(LevelPacksTest, ReadsPacksAndLevelsSkippingBlankAndBrokenLines)
{
    const std::string a = write("a.txt", "\n"
                                         "l/0.txt First_one 1\n"
                                         "   \n"
                                         "l/1.txt Second 0 extra words\n"
                                         "l/2.txt Third 2\n"
                                         "l/3.txt Fourth -1\n"
                                         "l/4.txt Fifth 1x\n"
                                         "l/5.txt Short\n"
                                         "l/6.txt Bad x1\n"
                                         "l/7.txt Huge 99999999999\n"
                                         "l/8.txt\tTabbed\t0\n");
    const std::string b = write("b.txt", "m.txt Only 1");
    // The one-word list line "lonely" names no pack and is skipped, while the "B extra" line still
    // makes a pack.
    const std::string list = write("packs.txt", "\n" + a + " The_first_pack\n\nlonely\n" + b + " B extra\n\n");

    testing::internal::CaptureStdout();
    const std::vector<LevelPack> packs = LevelPacks::read(files, list);
    const std::string log = testing::internal::GetCapturedStdout();

    ASSERT_EQ(packs.size(), 2u);
    EXPECT_EQ(packs[0].name, "The first pack");
    EXPECT_EQ(packs[0].path, a);
    struct Expected {
        const char* path;
        const char* name;
        bool unlocked;
    };
    const Expected levels[] = {
        {"l/0.txt", "First_one", true}, {"l/1.txt", "Second", false}, {"l/2.txt", "Third", true},
        {"l/3.txt", "Fourth", true},    {"l/4.txt", "Fifth", true},   {"l/8.txt", "Tabbed", false},
    };
    ASSERT_EQ(packs[0].levels.size(), std::size(levels));
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        EXPECT_EQ(packs[0].levels[i].path, levels[i].path);
        EXPECT_EQ(packs[0].levels[i].name, levels[i].name);
        EXPECT_EQ(packs[0].levels[i].unlocked, levels[i].unlocked) << i;
    }
    EXPECT_EQ(packs[1].name, "B");
    ASSERT_EQ(packs[1].levels.size(), 1u);
    // Every passed-over line is named in the log.
    for (const char* text : {"\"lonely\"", "\"l/5.txt Short\"", "\"l/6.txt Bad x1\"", "\"l/7.txt Huge 99999999999\""})
        EXPECT_NE(log.find(text), std::string::npos) << text;
}

// Unlocking counts levels the way the reader does, passing over blank and broken lines. It
// rewrites only the chosen level's line and returns false for an index past the last level.
TEST_F(LevelPacksTest, UnlockRewritesOnlyTheNextLevelsLine)
{
    const std::string original = "\n"
                                 "l/0.txt A 1\n"
                                 "l/1.txt B 1\n"
                                 "\n"
                                 "l/2.txt   C\t0   note\n"
                                 "l/3.txt D 0 keep  this\n"
                                 "broken\n"
                                 "l/4.txt E 0";
    const std::string pack = write("p.txt", original);
    const std::string list = write("packs.txt", pack + " P\n");
    std::vector<LevelPack> packs = LevelPacks::read(files, list);
    ASSERT_EQ(packs[0].levels.size(), 5u);

    // Winning index 2 unlocks index 3: its line gets single blanks, the others keep their text.
    EXPECT_TRUE(LevelPacks::unlock(files, packs[0], 3));
    EXPECT_TRUE(packs[0].levels[3].unlocked);
    EXPECT_FALSE(packs[0].levels[2].unlocked);
    // Untouched lines keep their tabs and runs of blanks. The rewritten line is joined with single
    // blanks, so "keep  this" loses one space. Every line now ends with CRLF, including the last,
    // which had no line ending before.
    EXPECT_EQ(read("p.txt"), "\r\n"
                             "l/0.txt A 1\r\n"
                             "l/1.txt B 1\r\n"
                             "\r\n"
                             "l/2.txt   C\t0   note\r\n"
                             "l/3.txt D 1 keep this\r\n"
                             "broken\r\n"
                             "l/4.txt E 0\r\n");
    // The line of level 4 is found past the broken line, as the reader counts.
    EXPECT_TRUE(LevelPacks::unlock(files, packs[0], 4));
    EXPECT_NE(read("p.txt").find("l/4.txt E 1\r\n"), std::string::npos);
    // There is no level after the fifth of this pack.
    EXPECT_FALSE(LevelPacks::unlock(files, packs[0], 5));
}

TEST_F(LevelPacksTest, AFailedUnlockKeepsTheFileAndTheGameGoesOn)
{
    const std::string pack = write("p.txt", "l/0.txt A 1\nl/1.txt B 0\n");
    std::vector<LevelPack> packs = LevelPacks::read(files, write("packs.txt", pack + " P\n"));
    // A folder where the temporary file would go: the write fails.
    std::filesystem::create_directories(pack + ".saving/x");
    testing::internal::CaptureStdout();
    // The unlock fails, returns false and logs an ERROR line.
    EXPECT_FALSE(LevelPacks::unlock(files, packs[0], 1));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: "), std::string::npos);
    // The level is still marked unlocked in memory, so the player can go on during this run.
    EXPECT_TRUE(packs[0].levels[1].unlocked); // this run still lets the player on
    // The pack file keeps its exact bytes, LF endings included, so a failed save leaves no partial
    // rewrite.
    EXPECT_EQ(read("p.txt"), "l/0.txt A 1\nl/1.txt B 0\n");
}

TEST_F(LevelPacksTest, AnEmptyListGivesNoPacksAndSaysSo)
{
    // A list with only blank lines yields no packs and logs an error naming the pack list.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(LevelPacks::read(files, write("packs.txt", "\n  \n")).empty());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: Pack list"), std::string::npos);
}

// A pack list is shared with levels made elsewhere: a line naming a pack file that is missing, a
// folder or a device is skipped like any other broken line, and the rest of the list is read.
TEST_F(LevelPacksTest, APackFileThatCannotBeReadIsSkipped)
{
    // A missing file, a folder and a device are each skipped with an exact log line reporting the
    // path as not found, and the list is read on to the good pack.
    const std::string good = write("good.txt", "l/0.txt A 1\n");
    std::filesystem::create_directories(dir + "/folder");
    const std::string list = write("packs.txt", dir + "/none.txt Missing\n" + dir + "/folder Folder\n" +
                                                    "/dev/zero Zero\n" + good + " Good\n");
    testing::internal::CaptureStdout();
    const std::vector<LevelPack> packs = LevelPacks::read(files, list);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Pack line \"" + dir + "/none.txt Missing\" names no pack file that can be read (File path \"" +
                  dir + "/none.txt\" not found); skipped\n"
                  "ERROR: Pack line \"" + dir + "/folder Folder\" names no pack file that can be read (File path \"" +
                  dir + "/folder\" not found); skipped\n"
                  "ERROR: Pack line \"/dev/zero Zero\" names no pack file that can be read (File path \"/dev/zero\" not "
                  "found); skipped\n");
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].name, "Good");
    // The failed reads leave nothing stored in the file manager under "pack".
    EXPECT_FALSE(files.has("pack"));

    // A pack file gone by the time its level is won: nothing is written, the game goes on.
    LevelPack gone = packs[0];
    // A copy of the pack gains a second level, so index 1 exists, and its path is pointed at a
    // file that does not exist.
    gone.levels.push_back(Level{"l/1.txt", "B", false});
    gone.path = dir + "/gone.txt";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(LevelPacks::unlock(files, gone, 1));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: File path \"" + dir + "/gone.txt\" not found; level 1 of pack \"" + dir + "/gone.txt\" not unlocked there\n");
    EXPECT_TRUE(gone.levels[1].unlocked);
    // A failed unlock never creates the missing pack file.
    EXPECT_FALSE(std::filesystem::exists(dir + "/gone.txt"));
}

} // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "QMALengine/Log.h"
#include "QMALengine/TextFileManager.h"
#include "TestSupport.h"

namespace {

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class TextFileTest : public ::testing::Test {
protected:
    std::string dir = testing_support::makeScratchDir("textfile");
    std::string path(const std::string& name) const { return dir + "/" + name; }
    QM::TextFileManager files;
};

TEST_F(TextFileTest, ReadsEitherLineEndAndWritesCrLfWithoutDoublingCarriageReturns)
{
    struct Case {
        const char* bytes;
        std::vector<std::vector<std::string>> words;
        const char* rewritten;
    };
    const Case cases[] = {
        {"A B\r\nC\r\n", {{"A", "B"}, {"C"}}, "A B\r\nC\r\n"},
        {"A B\nC\n", {{"A", "B"}, {"C"}}, "A B\r\nC\r\n"},
        {"A\n\nB", {{"A"}, {}, {"B"}}, "A\r\n\r\nB\r\n"}, // empty middle line, last line without LF
        {"X\r\r\n", {{"X"}}, "X\r\n"},                    // an old doubled CR heals
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        writeBytes(path("f.txt"), c.bytes);
        std::vector<QM::Line>* lines = files.load(path("f.txt"), "f");
        ASSERT_EQ(lines->size(), c.words.size()) << c.bytes;
        for (std::size_t i = 0; i < lines->size(); ++i) {
            EXPECT_EQ((*lines)[i].words, c.words[i]);
            EXPECT_EQ((*lines)[i].text.find('\r'), std::string::npos);
        }
        ASSERT_TRUE(files.save("f", *lines));
        EXPECT_EQ(readBytes(path("f.txt")), c.rewritten);
        files.destroy("f");
    }
}

TEST_F(TextFileTest, LineKeepsItsSpacingUntilAWordIsReplaced)
{
    QM::Line line("  x   y ");
    EXPECT_EQ(line.text, "  x   y ");
    EXPECT_EQ(line.words, (std::vector<std::string>{"x", "y"}));
    line.setWord(1, "z");
    EXPECT_EQ(line.text, "x z");
    QM::Line built("");
    built.addWord("PLY");
    EXPECT_EQ(built.text, " PLY");
    EXPECT_FATAL(line.setWord(2, "w"), "Index for new word \"w\" is higher than line size");
}

TEST_F(TextFileTest, StoreMessagesAndFatalErrors)
{
    testing::internal::CaptureStdout();
    files.destroy("none");
    writeBytes(path("a.txt"), "1\n");
    files.load(path("a.txt"), "a");
    files.load(path("a.txt"), "a");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("INFO: TextFile with key \"none\" not found to destroy\n"), std::string::npos);
    EXPECT_NE(out.find("INFO: TextFile with key \"a\" remade\n"), std::string::npos);
    EXPECT_FATAL(files.load(path("missing.txt"), "m"), "File path \"" + path("missing.txt") + "\" not found");
    EXPECT_FATAL(files.get("A"), "File key \"A\" not found"); // keys are case-sensitive
    // A folder opens for reading on Linux but is no text file.
    EXPECT_FATAL(files.load(dir, "folder"), "File path \"" + dir + "\" not found");
}

TEST_F(TextFileTest, CreateThenSaveWithNoLinesLeavesAnEmptyFile)
{
    writeBytes(path("e.txt"), "old\n");
    files.create(path("e.txt"), "e");
    // The old text stays until the save replaces it.
    EXPECT_EQ(readBytes(path("e.txt")), "old\n");
    ASSERT_TRUE(files.save("e", {}));
    EXPECT_EQ(readBytes(path("e.txt")), "");
}

TEST_F(TextFileTest, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    // A folder that does not exist: create reports nothing, save fails without ending the program.
    files.create(path("nowhere/x.txt"), "x");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(files.save("x", {QM::Line("A")}));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: File path"), std::string::npos);

    // A target that cannot be replaced (a folder in its place) keeps its content.
    std::filesystem::create_directories(path("busy.txt/inside"));
    files.create(path("busy.txt"), "b");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(files.save("b", {QM::Line("A")}));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::is_directory(path("busy.txt/inside")));
    EXPECT_FALSE(std::filesystem::exists(path("busy.txt.saving")));
}

TEST(FatalPath, AMissingFileEndsTheProgramWithCodeMinusOneAndAnErrorLine)
{
    // The real exit path with only the box taken out: no test waits on a box. The child's standard
    // output goes to its standard error so that the ERROR line can be matched.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            QM::setFatalHandler([](const std::string&, const std::string&) {});
            QM::TextFileManager files;
            files.load("/nonexistent/vokra/level.txt", "level");
        },
        ::testing::ExitedWithCode(255), "ERROR: File path \"/nonexistent/vokra/level.txt\" not found");
}

} // namespace

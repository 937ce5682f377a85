#include <gtest/gtest.h>

#include <functional>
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

namespace {

std::string logOf(const std::function<void()>& action)
{
    ::testing::internal::CaptureStdout();
    action();
    return ::testing::internal::GetCapturedStdout();
}

// A text file from outside costs bounded time and memory whatever it holds.
TEST(TextFileLimits, WhatCannotBeReadIsRefusedWithOneLine)
{
    namespace fs = std::filesystem;
    const std::string dir = testing_support::makeScratchDir("textlimits");
    const std::string big = dir + "/big.txt";
    std::ofstream(big) << "PLY 1 2\n";
    fs::resize_file(big, QM::TextFileManager::maxFileBytes + 1);
    const std::string manyLines = dir + "/lines.txt";
    std::ofstream(manyLines) << std::string(QM::TextFileManager::maxLines + 1, '\n');
    const std::string manyWords = dir + "/words.txt";
    {
        std::ofstream out(manyWords);
        for (std::size_t i = 0; i <= QM::TextFileManager::maxWords / 1000; ++i)
            for (int j = 0; j < 1000; ++j)
                out << (j == 999 ? "1\n" : "1 ");
    }
    fs::create_directories(dir + "/folder");
    struct Case {
        std::string path;
        std::string why;
    };
    const Case cases[] = {
        {dir + "/missing.txt", "not found"},
        {dir + "/folder", "not found"},
        {"/dev/zero", "not found"},
        {big, "is larger than 67108864 bytes; not read"},
        {manyLines, "has more than 1000000 lines; not read"},
        {manyWords, "has more than 4000000 words; not read"},
    };
    QM::TextFileManager files;
    for (const Case& c : cases) {
        const std::string line = "File path \"" + c.path + "\" " + c.why;
        EXPECT_EQ(logOf([&] { EXPECT_EQ(files.tryLoad(c.path, "f"), nullptr); }), "ERROR: " + line + "\n");
        std::string problem;
        EXPECT_EQ(logOf([&] { EXPECT_EQ(files.tryLoad(c.path, "f", &problem), nullptr); }), "");
        EXPECT_EQ(problem, line);
        EXPECT_FALSE(files.has("f"));
        // The game's own files stay fatal.
        EXPECT_FATAL(files.load(c.path, "f"), line);
    }
}

// One line of 50 MB: its words are never split (8 GB of them once), the rest of the file is read,
// and a rewrite writes the long line back as it was.
TEST(TextFileLimits, AnOverlongLineKeepsItsTextButGivesNoWords)
{
    const std::string dir = testing_support::makeScratchDir("longline");
    const std::string path = dir + "/level.txt";
    std::string longLine = "SF";
    while (longLine.size() < 50u * 1000 * 1000)
        longLine += " 1 2 1 2";
    std::ofstream(path, std::ios::binary) << "PLY 300 800\r\n" << longLine << "\r\nG 1 2\r\n";
    QM::TextFileManager files;
    std::vector<QM::Line>* lines = nullptr;
    EXPECT_EQ(logOf([&] { lines = files.tryLoad(path, "f"); }),
              "ERROR: Line 2 of \"" + path + "\" is longer than 1048576 bytes; its words are not read\n");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ((*lines)[0].words, (std::vector<std::string>{"PLY", "300", "800"}));
    EXPECT_TRUE((*lines)[1].words.empty());
    EXPECT_EQ((*lines)[1].text.size(), longLine.size());
    EXPECT_EQ((*lines)[2].words, (std::vector<std::string>{"G", "1", "2"}));
    const std::vector<QM::Line> copy = *lines;
    ASSERT_TRUE(files.save("f", copy));
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "PLY 300 800\r\n" + longLine + "\r\nG 1 2\r\n");
}

} // namespace

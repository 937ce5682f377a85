#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "QMALengine/TextFileManager.h"
#include "game/LevelPacks.h"
#include "level/LevelFormat.h"
#include "TestSupport.h"

// A process killed with SIGKILL while it writes a file (the power cord of a program) must leave
// the file on disk either as it was or as it was being written, whole: never cut, never empty.

namespace {

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level of over 1 MB: a long ground line and thousands of boxes.
std::vector<QM::Line> largeLevel(float shift)
{
    LevelContents c;
    c.player.centre = QM::Vec2(300.0f + shift, 800.0f);
    c.cameraArea.area = QM::Rect(-100.0f, -700.0f, 3000.0f, 1900.0f);
    c.fallEdge.y = 1500.0f;
    c.gate.centre = QM::Vec2(2300.0f, 775.0f);
    c.surfaceCount = 1;
    SurfaceItem ground;
    for (int i = 0; i < 2000; ++i)
        ground.points.emplace_back(static_cast<float>(i) * 37.5f + shift, 950.0f + static_cast<float>(i % 7));
    c.surfaces.push_back(ground);
    for (int i = 0; i < 8000; ++i) {
        PropItem p;
        p.path = "Editor/Boxes/Vokra/block1.png";
        p.isDynamic = i % 2 == 0;
        p.rect = QM::Rect(static_cast<float>(i % 200) * 110.0f + shift, static_cast<float>(i / 200) * -110.0f, 100.0f,
                          100.0f);
        p.density = 1.0f;
        p.friction = 0.5f;
        p.delay = -1.0f;
        c.boxes.push_back(BoxItem{p});
    }
    return LevelFormat::writeLines(c);
}

// Kills a child doing `work` at random moments, `kills` times, and checks the file each time.
// The moments are drawn up to a limit that follows the writes, whatever the machine's load: it
// grows while the kills still find the first text (the first write not done) and shrinks when they
// find another, so that most kills land around the end of the first write, inside it.
void killRepeatedly(int kills, const std::string& path, const std::vector<std::string>& wholeTexts,
                    const std::function<void()>& resetFile, const std::function<void()>& work,
                    std::chrono::microseconds oneWrite)
{
    std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
    double limit = 1.5 * static_cast<double>(oneWrite.count()); // us
    std::vector<int> seen(wholeTexts.size(), 0);
    for (int k = 0; k < kills; ++k) {
        resetFile();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            _exit(0);
        }
        const long wait = std::uniform_int_distribution<long>(0, static_cast<long>(limit))(random);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = readBytes(path);
        bool whole = false;
        for (std::size_t i = 0; i < wholeTexts.size(); ++i)
            if (now == wholeTexts[i]) {
                whole = true;
                ++seen[i];
            }
        ASSERT_TRUE(whole) << "kill " << k << " after " << wait << " us left " << now.size() << " bytes";
        limit = now == wholeTexts[0] ? limit * 1.1 : std::max(1000.0, limit * 0.9);
    }
    // Kills before and after a write ended: both texts were met, so the moments spread over the
    // writes themselves too.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_GT(seen[i], 0) << "text " << i << " never found after a kill";
}

template <typename Work>
std::chrono::microseconds timeOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

TEST(KillWhileSaving, ALargeLevelIsAlwaysTheOldOrTheNewFileWhole)
{
    const std::string dir = testing_support::makeScratchDir("killsave");
    const std::string path = dir + "/level.txt";
    const std::vector<QM::Line> oldLevel = largeLevel(0.0f), newLevel = largeLevel(5.0f);
    const std::string oldText = QM::TextFileManager::render(oldLevel), newText = QM::TextFileManager::render(newLevel);
    ASSERT_GT(oldText.size(), 1000000u);
    ASSERT_NE(oldText, newText);

    QM::TextFileManager files;
    files.create(path, "map");
    const auto oneWrite = timeOf([&] { ASSERT_TRUE(files.save("map", oldLevel)); });
    // Each time the old level is on disk, and the child saves the new one and the old one in turn
    // until it is killed.
    killRepeatedly(
        200, path, {oldText, newText}, [&] { ASSERT_TRUE(QM::TextFileManager::writeWhole(path, oldText)); },
        [&] {
            for (;;) {
                files.save("map", newLevel);
                files.save("map", oldLevel);
            }
        },
        oneWrite);
}

TEST(KillWhileSaving, AnUnlockedPackLevelIsAlwaysTheOldOrTheNewFileWhole)
{
    const std::string dir = testing_support::makeScratchDir("killunlock");
    const std::string packPath = dir + "/pack.txt";
    const std::string listPath = dir + "/packs.txt";
    std::ofstream(listPath, std::ios::binary) << packPath << " Pack\n";
    // Written as the unlock writes it, so that the two texts differ only in the one flag.
    std::string oldText;
    for (int i = 0; i < 20000; ++i)
        oldText += "Levels/level_" + std::to_string(i) + ".txt Level_" + std::to_string(i) + " 0\r\n";
    const auto resetFile = [&] { ASSERT_TRUE(QM::TextFileManager::writeWhole(packPath, oldText)); };

    resetFile();
    QM::TextFileManager files;
    std::vector<LevelPack> packs = LevelPacks::read(files, listPath);
    ASSERT_EQ(packs.size(), 1u);
    const std::size_t k = 15000;
    const auto oneWrite = timeOf([&] { ASSERT_TRUE(LevelPacks::unlock(files, packs[0], k)); });
    const std::string newText = readBytes(packPath);
    ASSERT_EQ(newText.size(), oldText.size());
    ASSERT_NE(newText.find("Levels/level_15000.txt Level_15000 1\r\n"), std::string::npos);

    killRepeatedly(
        150, packPath, {oldText, newText}, resetFile,
        [&] {
            for (;;) {
                LevelPacks::unlock(files, packs[0], k);
                QM::TextFileManager::writeWhole(packPath, oldText);
            }
        },
        oneWrite);
}

} // namespace

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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
//
// Each kill forks a child that only writes, once (no game, no window). The child tells through a
// pipe when its write begins ('S') and when it has ended ('E'): the parent times a few whole writes
// that way, then kills each child a random time after its start, never later than the quickest
// whole write took, and learns from the pipe whether the kill landed inside the write. Kills go on
// until enough of them landed inside, or until the test's time is up: on a loaded machine, or
// under the sanitizers, a write takes many times longer, so fewer kills fit in the time and a
// smaller number must have landed inside by then. Each try costs one write at most, so the test
// ends soon after its time whatever the load, well inside the test runner's time-out.

namespace {

namespace fs = std::filesystem;

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A folder in memory where there is one: a process kill keeps what the kernel already holds, so
// what is tested is the write-then-rename, which works the same there, and no disk's fsync slows
// the hundreds of writes down.
std::string scratchDir(const std::string& name)
{
    const fs::path shm = "/dev/shm";
    std::error_code error;
    if (fs::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0) {
        const fs::path dir = shm / ("vokra-test-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(dir, error);
        if (fs::create_directories(dir, error))
            return dir.string();
    }
    return testing_support::makeScratchDir(name);
}

// A level of over half a MB (the shipped ones have a few KB): a long ground line and thousands
// of boxes.
std::vector<QM::Line> largeLevel(float shift)
{
    LevelContents c;
    c.player.centre = QM::Vec2(300.0f + shift, 800.0f);
    c.cameraArea.area = QM::Rect(-100.0f, -700.0f, 3000.0f, 1900.0f);
    c.fallEdge.y = 1500.0f;
    c.gate.centre = QM::Vec2(2300.0f, 775.0f);
    c.surfaceCount = 1;
    SurfaceItem ground;
    for (int i = 0; i < 1000; ++i)
        ground.points.emplace_back(static_cast<float>(i) * 37.5f + shift, 950.0f + static_cast<float>(i % 7));
    c.surfaces.push_back(ground);
    for (int i = 0; i < 4000; ++i) {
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

// One way of changing the file: from the text on disk to the text the write leaves.
struct Change {
    const std::string* from;
    const std::string* to;
    std::function<void()> write;
};

// A child that makes one change: begun once its write has started.
class Writer {
public:
    Writer(const std::string& path, const Change& change)
    {
        EXPECT_TRUE(QM::TextFileManager::writeWhole(path, *change.from));
        int marks[2];
        if (::pipe(marks) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(marks[0]);
            writeOnce(marks[1], change.write);
        }
        ::close(marks[1]);
        pipeIn = marks[0];
        if (pid < 0)
            ADD_FAILURE() << "no fork";
        else if (next() != 'S')
            ADD_FAILURE() << "the child did not begin its write";
        started = std::chrono::steady_clock::now();
    }
    ~Writer()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            int status = 0;
            EXPECT_EQ(::waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        }
        ::close(pipeIn);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // The next mark of the child, or 0 once the pipe is closed (the child is gone).
    char next()
    {
        char mark = 0;
        return ::read(pipeIn, &mark, 1) == 1 ? mark : 0;
    }
    // Kills the child now; whether its write had not ended yet.
    bool killInside()
    {
        ::kill(pid, SIGKILL);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        pid = -1;
        return next() != 'E';
    }

    std::chrono::steady_clock::time_point started;

private:
    // The child's side: marks the start and the end of the write, then waits to be killed.
    [[noreturn]] static void writeOnce(int pipeOut, const std::function<void()>& write)
    {
        const char start = 'S', end = 'E';
        if (::write(pipeOut, &start, 1) != 1)
            _exit(1);
        write();
        if (::write(pipeOut, &end, 1) != 1)
            _exit(1);
        for (;;)
            ::pause();
    }

    pid_t pid = -1;
    int pipeIn = -1;
};

// us from the start of the change's write to its end in a child, the quickest of three.
double quickestWrite(const std::string& path, const Change& change)
{
    double quickest = 1e9;
    for (int i = 0; i < 3; ++i) {
        Writer writer(path, change);
        EXPECT_EQ(writer.next(), 'E');
        const auto took = std::chrono::steady_clock::now() - writer.started;
        quickest = std::min(quickest, static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
        EXPECT_EQ(readBytes(path), *change.to) << "the write did not leave its text";
    }
    return quickest;
}

// What one run of kills saw.
struct KillCount {
    int tries = 0;
    int inside = 0;     // kills that landed between the start and the end of the write
    int firstSeen = 0;  // kills after which the file held the first change's first text
    int secondSeen = 0; // ... its other text
    double seconds = 0.0;
};

// How many kills are wanted inside a write, how many must have landed there at least, and the time
// they may take. An idle machine lands the 200 well inside the time. The sanitizer build at a load
// of about 50 on 8 cores, where one whole write of the large level takes 0.5 to 1 s, lands 25 to 80
// in it; the least is set for three times that load. The time leaves the test runner's time-out
// (300 s) room for building the level and for the sanitizers' start and end at such a load.
struct KillPlan {
    int wanted = 200;
    int needed = 10;
    std::chrono::seconds time{90};
};

// Kills children that make the two changes in turn until `plan.wanted` kills have landed inside a
// write, the plan's time is up or 4 * wanted tries were made. The kill comes a random time after
// the write began, at most as long as the quickest whole write took, and less while kills come too
// late. After every kill the file must be one of the two texts, whole.
KillCount killRepeatedly(const KillPlan& plan, const std::string& path, const Change (&changes)[2])
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begun = Clock::now(), deadline = begun + plan.time;
    const double quickest[2] = {quickestWrite(path, changes[0]), quickestWrite(path, changes[1])};
    double reach[2] = {quickest[0], quickest[1]};
    KillCount count;
    std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
    while (count.inside < plan.wanted && count.tries < 4 * plan.wanted && Clock::now() < deadline) {
        const int tryIndex = count.tries++;
        const int c = tryIndex % 2;
        // Every other kill aims at the last quarter, where the file itself is written: the time
        // before goes to reading and rendering, which leave the file alone.
        const bool late = tryIndex % 4 >= 2;
        const long wait = std::uniform_int_distribution<long>(late ? static_cast<long>(reach[c] * 0.75) : 0,
                                                              static_cast<long>(reach[c]))(random);
        bool inside = false;
        {
            Writer writer(path, changes[c]);
            std::this_thread::sleep_until(writer.started + std::chrono::microseconds(wait));
            inside = writer.killInside();
        }
        count.inside += inside ? 1 : 0;
        // A kill that came after the write had ended waited too long: aim shorter from now on.
        reach[c] = inside ? std::min(reach[c] * 1.05 + 1.0, quickest[c]) : reach[c] * 0.8;

        const std::string now = readBytes(path);
        if (now == *changes[0].from) {
            ++count.firstSeen;
        } else if (now == *changes[0].to) {
            ++count.secondSeen;
        } else {
            ADD_FAILURE() << "kill " << tryIndex << " (" << (inside ? "inside" : "after") << " the write, " << wait
                          << " us after it began) left " << now.size() << " bytes, neither text";
            break;
        }
    }
    count.seconds = std::chrono::duration<double>(Clock::now() - begun).count();
    return count;
}

void expectKillsLandedInside(const KillCount& count, const KillPlan& plan)
{
    testing::Test::RecordProperty("kills_inside", count.inside);
    testing::Test::RecordProperty("kills_tried", count.tries);
    EXPECT_GE(count.inside, plan.needed) << "only " << count.inside << " of " << count.tries
                                         << " kills landed inside a write in " << count.seconds << " s";
    // Kills inside a write mostly leave the text it started from: both are met.
    EXPECT_GT(count.firstSeen, 0);
    EXPECT_GT(count.secondSeen, 0);
}

TEST(KillWhileSaving, ALargeLevelIsAlwaysTheOldOrTheNewFileWhole)
{
    const std::string dir = scratchDir("killsave");
    const std::string path = dir + "/level.txt";
    const std::vector<QM::Line> oldLevel = largeLevel(0.0f), newLevel = largeLevel(5.0f);
    const std::string oldText = QM::TextFileManager::render(oldLevel), newText = QM::TextFileManager::render(newLevel);
    ASSERT_GT(oldText.size(), 500000u);
    ASSERT_NE(oldText, newText);

    // The editor's save of the level over the old one, and of the old one back.
    QM::TextFileManager files;
    files.create(path, "map");
    const Change changes[2] = {
        {&oldText, &newText, [&] { files.save("map", newLevel); }},
        {&newText, &oldText, [&] { files.save("map", oldLevel); }},
    };
    const KillPlan plan;
    const KillCount count = killRepeatedly(plan, path, changes);
    expectKillsLandedInside(count, plan);
    fs::remove_all(dir);
}

TEST(KillWhileSaving, AnUnlockedPackLevelIsAlwaysTheOldOrTheNewFileWhole)
{
    const std::string dir = scratchDir("killunlock");
    const std::string packPath = dir + "/pack.txt";
    const std::string listPath = dir + "/packs.txt";
    std::ofstream(listPath, std::ios::binary) << packPath << " Pack\n";
    // Written as the unlock writes it, so that the two texts differ only in the one flag.
    std::string oldText;
    for (int i = 0; i < 1000; ++i)
        oldText += "Levels/level_" + std::to_string(i) + ".txt Level_" + std::to_string(i) + " 0\r\n";
    ASSERT_TRUE(QM::TextFileManager::writeWhole(packPath, oldText));

    QM::TextFileManager files;
    std::vector<LevelPack> packs = LevelPacks::read(files, listPath);
    ASSERT_EQ(packs.size(), 1u);
    const std::size_t k = 700;
    ASSERT_TRUE(LevelPacks::unlock(files, packs[0], k));
    const std::string newText = readBytes(packPath);
    ASSERT_EQ(newText.size(), oldText.size());
    ASSERT_NE(newText.find("Levels/level_700.txt Level_700 1\r\n"), std::string::npos);

    // The unlock, and the old pack written back over the unlocked one.
    const Change changes[2] = {
        {&oldText, &newText, [&] { LevelPacks::unlock(files, packs[0], k); }},
        {&newText, &oldText, [&] { QM::TextFileManager::writeWhole(packPath, oldText); }},
    };
    const KillPlan plan;
    const KillCount count = killRepeatedly(plan, packPath, changes);
    expectKillsLandedInside(count, plan);
    fs::remove_all(dir);
}

} // namespace

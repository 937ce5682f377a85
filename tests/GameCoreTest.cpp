#include <gtest/gtest.h>

#include <vector>

#include <allegro5/allegro.h>

#include "QMALengine/Display.h"
#include "QMALengine/GameCore.h"
#include "QMALengine/Input.h"

namespace {

// Records the order of the loop's calls; quits after a number of updates.
class RecordingGame : public QM::GameCore {
public:
    explicit RecordingGame(std::vector<std::string>* log, int quitAfter, int loadMs)
        : log(log), quitAfter(quitAfter), loadMs(loadMs)
    {
    }
    ~RecordingGame() override { log->push_back("freed"); }

protected:
    void init() override { log->push_back("init"); }
    void load() override
    {
        log->push_back("load");
        al_rest(loadMs / 1000.0);
        // The timer's own thread queues the ticks; on a loaded machine it may not have run yet
        // when the rest ends. Wait (at most 10 s) until it has queued the ticks of the load, so
        // the loop below finds a backlog. Its count runs one ahead of the events it has queued.
        const double deadline = al_get_time() + 10.0;
        while (al_get_timer_count(input->timer) < 12 && al_get_time() < deadline)
            al_rest(0.005);
    }
    void update() override
    {
        log->push_back("update");
        if (++updates == quitAfter)
            quit = 1;
    }
    void draw() override { log->push_back("draw"); }
    void unload() override { log->push_back("unload"); }

private:
    std::vector<std::string>* log;
    int quitAfter;
    int loadMs;
    int updates = 0;
};

TEST(GameCore, RunsInitLoadThenUpdatesEveryQueuedTickBeforeTheFirstDraw)
{
    std::vector<std::string> log;
    // A slow load (250 ms, about 15 ticks): the backlog is updated back to back before any draw.
    (new RecordingGame(&log, 40, 250))->run("Vokra test");
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "init");
    EXPECT_EQ(log[1], "load");
    std::size_t firstDraw = 0;
    while (firstDraw < log.size() && log[firstDraw] != "draw")
        ++firstDraw;
    EXPECT_GE(firstDraw - 2, 10u) << "ticks queued during load are all updated first";
    int updates = 0;
    for (const std::string& entry : log)
        updates += entry == "update";
    EXPECT_EQ(updates, 40);
    EXPECT_EQ(log[log.size() - 2], "unload");
    EXPECT_EQ(log.back(), "freed");
}

} // namespace

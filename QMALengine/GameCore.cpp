#include "QMALengine/GameCore.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <allegro5/allegro.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "QMALengine/Stopwatch.h"

namespace QM {

namespace {

// For start-up measurements: with QM_STAMP_FIRST_FRAME set, the moment the run loop has shown its
// first frame, in s of CLOCK_MONOTONIC (the clock a measuring script reads before it starts us).
void stampFirstFrame()
{
    if (!std::getenv("QM_STAMP_FIRST_FRAME"))
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first frame at %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stderr);
}

} // namespace

void GameCore::startUp(const std::string& title)
{
    initCore();
    display = new Display(title);
    camera = new Camera(display);
    // The timer starts here: ticks queue up while init and load run, and are all updated later.
    input = new Input(display, camera, 60.0);
    renderContext = new RenderContext(display, camera);
    onDisplayClose = [this] { quit = 1; };
    init();
    load();
    drawStopwatch = new Stopwatch();
    updateStopwatch = new Stopwatch();
    drawFps = input->targetRate;
    updateFps = 0.0f;
}

bool GameCore::handleOneEvent(bool& redraw)
{
    input->poll();
    const ALLEGRO_EVENT& event = input->event;
    if (event.type == ALLEGRO_EVENT_TIMER) {
        updateFrameMs = updateStopwatch->elapsedMilliseconds();
        updateFps = 1000.0f / updateFrameMs;
        updateStopwatch->restart();
        update();
        input->endFrame();
        redraw = true;
    }
    if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE && onDisplayClose)
        onDisplayClose();
    if (redraw && al_is_event_queue_empty(input->queue)) {
        redraw = false;
        drawFrameMs = drawStopwatch->elapsedMilliseconds();
        drawFps = 1000.0f / drawFrameMs;
        drawStopwatch->restart();
        al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
        draw();
        al_flip_display();
        display->framesFlipped++;
        if (!firstFrameShown) {
            firstFrameShown = true;
            stampFirstFrame();
        }
        return true;
    }
    return false;
}

void GameCore::shutDown()
{
    unload();
    delete renderContext;
    renderContext = nullptr;
    delete input; // destroys the timer and the queue
    input = nullptr;
    delete camera;
    camera = nullptr;
    if (display) {
        al_destroy_display(display->display);
        delete display;
        display = nullptr;
    }
    delete drawStopwatch;
    drawStopwatch = nullptr;
    delete updateStopwatch;
    updateStopwatch = nullptr;
    onDisplayClose = nullptr;
}

void GameCore::run(const std::string& title)
{
    startUp(title);
    bool redraw = false;
    while (quit == 0)
        handleOneEvent(redraw);
    shutDown();
    delete this;
}

} // namespace QM

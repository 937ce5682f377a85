#pragma once

#include <functional>
#include <string>

namespace QM {

class Camera;
class Display;
class Input;
class RenderContext;
class Stopwatch;

// The engine core and the base of the application object. run() starts the engine, lets the
// application load, then updates once per 60 Hz tick and draws whenever the queue is empty.
class GameCore {
public:
    GameCore() = default;
    virtual ~GameCore() = default;

    GameCore(const GameCore&) = delete;
    GameCore& operator=(const GameCore&) = delete;

    // Returns after the loop has ended and this object has been freed: make it with new and do not
    // touch it afterwards.
    void run(const std::string& title);

    Display* display = nullptr;
    Camera* camera = nullptr;
    Input* input = nullptr;
    RenderContext* renderContext = nullptr;
    // The loop runs while this is 0.
    int quit = 0;
    std::function<void()> onDisplayClose;
    Stopwatch* drawStopwatch = nullptr;
    Stopwatch* updateStopwatch = nullptr;
    float drawFps = 0.0f;
    float updateFps = 0.0f;
    float drawFrameMs = 0.0f;   // ms between the last two frames
    float updateFrameMs = 0.0f; // ms between the last two ticks
    bool firstFrameShown = false; // the loop has drawn and shown a frame

protected:
    virtual void init() = 0;
    virtual void load() = 0;
    virtual void update() = 0;
    virtual void draw() = 0;
    virtual void unload() = 0;

    // The pieces of run(), in its order; tests drive them one at a time.
    void startUp(const std::string& title);
    // Handles one event; returns whether a frame was drawn.
    bool handleOneEvent(bool& redraw);
    void shutDown();
};

} // namespace QM

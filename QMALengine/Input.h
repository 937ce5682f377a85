#pragma once

#include <vector>

#include <allegro5/allegro.h>

namespace QM {

class Camera;
class Display;

// Owns the event queue and the update timer, and turns events into per-update facts that game
// code reads directly. Every press is seen by exactly one update: endFrame clears them.
class Input {
public:
    // rate: updates per second.
    Input(Display* display, Camera* camera, double rate);
    ~Input();

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Waits for the next event (blocks) and records it.
    void poll();
    // Records one event as poll does once it has taken it; the mouse snapshot is not read.
    void handleEvent(const ALLEGRO_EVENT& e);
    void endFrame();
    // Whether the key is held: from its KEY_DOWN event to its KEY_UP event, or until the window
    // loses the keyboard (a key let go in another window sends us no KEY_UP).
    bool keyDown(int keycode) const;

    // One typed character: the key that made it and the Unicode code point (0 for none).
    struct TypedChar {
        int keycode;
        int unichar;
    };

    Display* display;
    Camera* camera;
    ALLEGRO_EVENT event{};
    ALLEGRO_EVENT_QUEUE* queue = nullptr;
    ALLEGRO_TIMER* timer = nullptr;
    ALLEGRO_MOUSE_STATE mouse{};
    bool keyPressed[ALLEGRO_KEY_MAX] = {};
    bool mousePressed[6] = {};
    bool keyReleased[ALLEGRO_KEY_MAX] = {};
    bool mouseReleased[6] = {};
    // Characters typed since the last update, key repeat included, in the order typed.
    std::vector<TypedChar> typed;
    bool capsLock = false;
    bool numLock = false;
    // Mouse x, y, z, w at the end of the previous update, in window px.
    float previousMouse[4] = {};
    bool mouseInside = true;
    float targetRate;

private:
    bool keyHeld[ALLEGRO_KEY_MAX] = {};
};

} // namespace QM

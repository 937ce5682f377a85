/*
 * Turns Allegro's keyboard, mouse, display and timer events into flags and lists that game code
 * reads between two updates. The constructor makes a timer that ticks `rate` times a second and a
 * queue fed by that timer, the display, the keyboard and the mouse. `poll` blocks for one event,
 * takes a mouse snapshot and hands the event to `handleEvent`, which sets the press, release and
 * held flags, the typed characters and the lock states. `endFrame` stores the mouse as the
 * previous position and clears the per-update flags, so it belongs after the game has read them.
 */
#include "QMALengine/Input.h"

#include "QMALengine/Display.h"
#include "QMALengine/Log.h"
#include "QMALengine/Platform.h"

namespace QM {

Input::Input(Display* display, Camera* camera, double rate)
    : display(display), camera(camera), targetRate(static_cast<float>(rate))
{
    // The lock states are read once here; afterwards only `KEY_DOWN` events for those keys toggle
    // them.
    const Platform::LockKeys locks = Platform::lockKeys();
    capsLock = locks.capsLock;
    numLock = locks.numLock;

    // The period is 1/rate seconds: a rate of 60 ticks about every 16.7 ms, and each tick is an
    // event that wakes `poll`.
    timer = al_create_timer(1.0 / rate);
    if (!timer)
        logError("Allegro timer initialize.");
    queue = al_create_event_queue();
    if (!queue)
        logError("Allegro event queue create.");
    // Each failure is logged first so the log names which part failed; `fatalError` does not
    // return.
    if (!timer || !queue)
        fatalError("Allegro events");

    // Without a window there are no display events, so switching out and the mouse entering or
    // leaving are never seen.
    if (display && display->display)
        al_register_event_source(queue, al_get_display_event_source(display->display));
    al_register_event_source(queue, al_get_timer_event_source(timer));
    if (al_is_keyboard_installed())
        al_register_event_source(queue, al_get_keyboard_event_source());
    if (al_is_mouse_installed())
        al_register_event_source(queue, al_get_mouse_event_source());
    al_start_timer(timer);

    if (display && display->display && al_is_mouse_installed()) {
        int wx = 0, wy = 0;
        al_get_window_position(display->display, &wx, &wy);
        // `al_set_mouse_xy` takes window coordinates, so the window position is subtracted. With
        // desktop sizes of 1920 x 1080 and a window at (320, 180), the mouse is set to (640, 360),
        // which is (960, 540) on the desktop.
        al_set_mouse_xy(display->display, display->desktopWidth / 2 - wx, display->desktopHeight / 2 - wy);
    }
    mouseInside = true;
}

Input::~Input()
{
    if (timer)
        al_destroy_timer(timer);
    if (queue)
        al_destroy_event_queue(queue);
}

void Input::poll()
{
    al_wait_for_event(queue, &event);
    // The mouse snapshot is refreshed after every event, including timer ticks.
    if (al_is_mouse_installed())
        al_get_mouse_state(&mouse);
    handleEvent(event);
}

void Input::handleEvent(const ALLEGRO_EVENT& e)
{
    switch (e.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
        // The bounds keep the index inside the arrays of `ALLEGRO_KEY_MAX`; keycode 0 is not
        // recorded.
        if (e.keyboard.keycode > 0 && e.keyboard.keycode < ALLEGRO_KEY_MAX) {
            keyPressed[e.keyboard.keycode] = true;
            keyHeld[e.keyboard.keycode] = true;
        }
        if (e.keyboard.keycode == ALLEGRO_KEY_CAPSLOCK)
            capsLock = !capsLock;
        if (e.keyboard.keycode == ALLEGRO_KEY_NUMLOCK)
            numLock = !numLock;
        break;
    case ALLEGRO_EVENT_KEY_UP:
        if (e.keyboard.keycode > 0 && e.keyboard.keycode < ALLEGRO_KEY_MAX) {
            keyReleased[e.keyboard.keycode] = true;
            keyHeld[e.keyboard.keycode] = false;
        }
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        // Only the held state is reset. Pressed and released flags stay until `endFrame`.
        for (bool& k : keyHeld)
            k = false;
        break;
    case ALLEGRO_EVENT_KEY_CHAR:
        // Key repeat sends more `KEY_CHAR` events, so a held key adds one entry per repeat.
        typed.push_back(TypedChar{e.keyboard.keycode, e.keyboard.unichar});
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        // Buttons 1 to 5 index arrays of 6, so slot 0 is never set.
        if (e.mouse.button >= 1 && e.mouse.button <= 5)
            mousePressed[e.mouse.button] = true;
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (e.mouse.button >= 1 && e.mouse.button <= 5)
            mouseReleased[e.mouse.button] = true;
        break;
    case ALLEGRO_EVENT_MOUSE_ENTER_DISPLAY:
        mouseInside = true;
        break;
    case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
        mouseInside = false;
        break;
    default:
        break;
    }
}

bool Input::keyDown(int keycode) const
{
    // An out-of-range keycode reads as not held.
    return keycode > 0 && keycode < ALLEGRO_KEY_MAX && keyHeld[keycode];
}

void Input::endFrame()
{
    previousMouse[0] = static_cast<float>(mouse.x);
    previousMouse[1] = static_cast<float>(mouse.y);
    previousMouse[2] = static_cast<float>(mouse.z);
    previousMouse[3] = static_cast<float>(mouse.w);
    // A press is visible from the event until this clearing, so a frame that skips `endFrame` sees
    // it again.
    for (bool& k : keyPressed)
        k = false;
    for (bool& k : keyReleased)
        k = false;
    for (bool& b : mousePressed)
        b = false;
    for (bool& b : mouseReleased)
        b = false;
    typed.clear();
}

} // namespace QM

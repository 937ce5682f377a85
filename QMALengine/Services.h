#pragma once

namespace QM {

class AnimationManager;
class BatchManager;
class BitmapManager;
class Camera;
class Display;
class ExtBitmapManager;
class FontManager;
class GUISystem;
class Input;
class LightSystem;
class PhysicsWorld;
class RenderContext;
class SoundManager;
class TextFileManager;

// Every shared engine service a game hands its parts, as one value. Pointers only: the run loop
// owns the window, camera, input and render context, a ServiceSet owns the rest, and whoever
// receives the bundle never frees anything in it.
struct Services {
    Display* display = nullptr;
    RenderContext* renderContext = nullptr;
    Input* input = nullptr;
    Camera* camera = nullptr;
    BitmapManager* bitmaps = nullptr;
    BatchManager* batches = nullptr;
    AnimationManager* animations = nullptr;
    // Screen sprites shared by the game's own screens.
    ExtBitmapManager* sprites = nullptr;
    FontManager* fonts = nullptr;
    SoundManager* sounds = nullptr;
    TextFileManager* textFiles = nullptr;
    GUISystem* gui = nullptr;
    PhysicsWorld* physics = nullptr;
    // The scene's one light system, with the lights shader.
    LightSystem* lights = nullptr;
};

} // namespace QM

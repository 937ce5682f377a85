/*
 * Builds the shared engine stores in member order and fills the Services bundle with the borrowed
 * run-loop objects and pointers into the owned stores. On destruction it takes the lights shader
 * out of use and destroys it before the members are released in reverse order. The bundle is
 * filled only after every store exists, so each pointer it hands out stays valid for the set's
 * life.
 */
#include "QMALengine/ServiceSet.h"

#include <allegro5/allegro.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BatchManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/FontManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/SoundManager.h"
#include "QMALengine/TextFileManager.h"

namespace QM {

ServiceSet::ServiceSet(Display* display, RenderContext* renderContext, Input* input, Camera* camera, Vec2 gravity)
    : textFiles(std::make_unique<TextFileManager>()),
      physics(std::make_unique<PhysicsWorld>(gravity, renderContext)),
      sounds(std::make_unique<SoundManager>()),
      fonts(std::make_unique<FontManager>(renderContext)),
      animations(std::make_unique<AnimationManager>(renderContext)),
      batches(std::make_unique<BatchManager>(renderContext)),
      bitmaps(std::make_unique<BitmapManager>(renderContext)),
      sprites(std::make_unique<ExtBitmapManager>(renderContext)),
      gui(std::make_unique<GUISystem>(input, renderContext, fonts.get())),
      // Builds the lights shader and puts it in use: a missing shader file ends the program.
      lights(std::make_unique<LightSystem>(renderContext))
{
    // The first four are the run loop's objects and are only copied; the rest point into this
    // set's unique_ptrs and dangle once the set is destroyed.
    bundle.display = display;
    bundle.renderContext = renderContext;
    bundle.input = input;
    bundle.camera = camera;
    bundle.bitmaps = bitmaps.get();
    bundle.batches = batches.get();
    bundle.animations = animations.get();
    bundle.sprites = sprites.get();
    bundle.fonts = fonts.get();
    bundle.sounds = sounds.get();
    bundle.textFiles = textFiles.get();
    bundle.gui = gui.get();
    bundle.physics = physics.get();
    bundle.lights = lights.get();
}

ServiceSet::~ServiceSet()
{
    // The shader belongs to the display's OpenGL context: out of use and destroyed first, in that
    // context.
    lights->clear();
    // Making the backbuffer the target puts the shader calls below in the display's context;
    // without a display this step is skipped.
    if (bundle.display && bundle.display->display)
        al_set_target_backbuffer(bundle.display->display);
    al_use_shader(nullptr);
    // The pointer is cleared after the destroy so that nothing left in lights refers to a freed
    // shader.
    al_destroy_shader(lights->shader);
    lights->shader = nullptr;
}

} // namespace QM

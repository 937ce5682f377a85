/*
 * Copies the shared services into each module, gives each module its own GUI system, and provides
 * the shared editor behaviour: keeping the panel's focus and rectangle, updating the GUI each
 * tick, and mapping the mouse into the world.
 */
#include "level/LevelModule.h"

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"

LevelModule::LevelModule(const QM::Services& services)
    : services(services),
      renderContext(services.renderContext),
      input(services.input),
      camera(services.camera),
      fonts(services.fonts),
      bitmaps(services.bitmaps),
      sounds(services.sounds),
      physics(services.physics)
{
    // Made in the body, after the member initialisers have set input, renderContext and fonts from
    // services.
    gui = std::make_unique<QM::GUISystem>(input, renderContext, fonts);
}

LevelModule::~LevelModule() = default;

void LevelModule::updateStores() { gui->update(); }

void LevelModule::buildPanel(float* focus, const QM::Rect& panel)
{
    cameraFocus = focus;
    panelRect = panel;
}

QM::Vec2 LevelModule::mouseInWorld() const
{
    // Uses the display's current window size, so the mapping follows a resized window.
    return camera->windowToWorld(QM::Vec2(static_cast<float>(input->mouse.x), static_cast<float>(input->mouse.y)),
                                 services.display->windowWidth, services.display->windowHeight);
}

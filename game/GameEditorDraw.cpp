// The editor's draw: the level lit, then unlit the overlays, the handles and the chrome.

#include "game/Game.h"

#include <allegro5/allegro.h>

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BatchManager.h"
#include "QMALengine/Bitmap.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/DialogSystem.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "actors/Dialogs.h"
#include "actors/Lights.h"
#include "game/EditorToolbar.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "level/Player.h"

namespace {

// In test play the shots fly over everything up to the NPCs and under the rest.
constexpr int shotsDrawOrder = 60;

} // namespace

void Game::drawEditorOverlays(const EditorView& view) const
{
    // The ground lines first: the camera area's outline lies over them.
    const auto shown = [this](int tab) {
        return tab == editorTab || (tab == GroundLinesTab && showSurfaces) || (tab == PlayerTab && showArea);
    };
    if (shown(GroundLinesTab))
        modules[GroundLinesTab]->drawOverlay(view, editorTab == GroundLinesTab);
    for (int tab = 0; tab < toolbar::tabCount; ++tab)
        if (tab != GroundLinesTab && shown(tab))
            modules[static_cast<std::size_t>(tab)]->drawOverlay(view, tab == editorTab);
}

void Game::drawEditorWorld()
{
    const bool running = editorTab == RunTab;
    EditorView view;
    view.overPanel = overPanel;
    view.handleSize = handleSize;
    bool overlaysDrawn = false;
    bool shotsDrawn = !running;
    // The world lit by the lights as they are now, seen through this frame's camera.
    lights->useShader();
    lights->lightSystem->uploadUniforms();
    for (const LevelModule* module : drawList) {
        // The unlit overlays lie right over the backgrounds (draw order 0).
        if (!overlaysDrawn && module->drawOrder() > 0) {
            al_use_shader(nullptr);
            drawEditorOverlays(view);
            lights->useShader();
            overlaysDrawn = true;
        }
        if (!shotsDrawn && module->drawOrder() > shotsDrawOrder) {
            drawShots();
            shotsDrawn = true;
        }
        if (running)
            module->drawRun();
        else
            module->drawEditor();
    }
    if (!shotsDrawn)
        drawShots();
}

void Game::drawEditor()
{
    drawEditorWorld();

    // From here on unlit.
    al_use_shader(nullptr);
    if (showFallEdge)
        renderContext->drawLine(QM::Vec2(-99999.0f, player->fallEdgeY), QM::Vec2(99999.0f, player->fallEdgeY),
                                QM::Color(1.0f, 0.0f, 0.0f, 1.0f), 3.0f * camera->viewWidth / 1920.0f);
    if (editorTab >= PlayerTab && editorTab <= LightsTab)
        modules[static_cast<std::size_t>(editorTab)]->drawHandles(handleSize);
    for (int i = 0; i < player->health; ++i)
        bitmaps->drawScreen("player_health", QM::Rect(2.5f + 55.0f * i, panelRect.y + 5.0f, 40.0f, 40.0f));
    animations->draw();
    // Test play's notice of what it left out: over the level, under the cards.
    gui->drawTextLabel("test_left_out");
    for (const std::string& key : dialogs->dialogSystem->cards.keys())
        dialogs->dialogSystem->draw(key);

    // The chrome covers the view at every zoom, at the window's own px.
    const QM::Bitmap* chrome = batches->get("menu_bg");
    bitmaps->drawScreenBitmap(*chrome, *chrome->destination, al_map_rgba_f(1.0f, 1.0f, 1.0f, 1.0f));
    for (const char* key : toolbar::allKeys)
        gui->sprites.draw(key);
    for (const auto& module : modules)
        module->drawPanel();
    importExport->drawPanel();
    physics->drawRayCasts(QM::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The draw ends unlit, as it found things: the next screen may be a menu, which is never lit.
}

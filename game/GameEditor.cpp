// The editor's update: its camera, the active tab's input and test play.

#include "game/Game.h"

#include <cmath>

#include <allegro5/allegro.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "game/EditorGeometry.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "level/Player.h"

namespace {

// One update of a pan velocity component (world px per update at zoom 100): a held key speeds it
// up by 1 toward 15, a released one lets it come back to 0 by 0.5.
float panStep(float v, bool lessHeld, bool moreHeld)
{
    if (lessHeld && v > -15.0f)
        v -= 1.0f;
    else if (v < 0.0f)
        v += 0.5f;
    if (moreHeld && v < 15.0f)
        v += 1.0f;
    else if (v > 0.0f)
        v -= 0.5f;
    return v;
}

float towardZero(float v)
{
    if (v < 0.0f)
        return v + 0.5f;
    if (v > 0.0f)
        return v - 0.5f;
    return v;
}

} // namespace

void Game::updateEditor()
{
    if (editorTab == RunTab)
        physics->step(input->targetRate);
    // In test play steered by the player the player's camera follow places the view.
    if (!(editorTab == RunTab && controlPlayer))
        moveEditorCamera();
    handleSize = QM::Vec2(2.0f * handleRadius * camera->viewWidth / 1920.0f,
                          2.0f * handleRadius * camera->viewHeight / 1080.0f);

    if (!isTyping() && input->keyPressed[ALLEGRO_KEY_SPACE]) {
        editorTab = editorTab == RunTab ? previousTab : RunTab;
        refreshEditorTab();
    }

    // The 1 x 1 design square at the mouse against the editing area {0, 120, 1520, 960}; touching
    // edges count as inside.
    const float mx = static_cast<float>(input->mouse.x) / static_cast<float>(display->windowWidth) * 1920.0f;
    const float my = static_cast<float>(input->mouse.y) / static_cast<float>(display->windowHeight) * 1080.0f;
    overPanel = editor::isOverPanel(mx, my, panelRect);

    if (editorTab >= PlayerTab && editorTab <= LightsTab) {
        EditorView view;
        view.overPanel = overPanel;
        view.handleSize = handleSize;
        modules[static_cast<std::size_t>(editorTab)]->handleInput(view);
    }

    if (editorTab == RunTab)
        testPlayTick();
}

void Game::moveEditorCamera()
{
    // Integer steps: the zoom comes to rest up to 9 short of its target.
    if (zoomCurrent != zoomTarget)
        zoomCurrent += (zoomTarget - zoomCurrent) / 10;
    const float z = static_cast<float>(zoomCurrent) * 0.01f;
    cameraFocus[0] += panVelocity.x * z;
    cameraFocus[1] += panVelocity.y * z;
    camera->viewWidth = 1920.0f * z;
    camera->viewHeight = 1080.0f * z;
    camera->x = cameraFocus[0] - camera->viewWidth * 0.5f;
    camera->y = cameraFocus[1] - camera->viewHeight * 0.5f;
    camera->apply();

    // The wheel: away from the user zooms in, toward the user out, from 20 to 280 percent.
    const float wheel = static_cast<float>(input->mouse.z) - input->previousMouse[2];
    if (wheel < 0.0f && zoomTarget < 280)
        zoomTarget += 10;
    else if (wheel > 0.0f && zoomTarget > 20)
        zoomTarget -= 10;

    if (isTyping()) {
        panVelocity = QM::Vec2(towardZero(panVelocity.x), towardZero(panVelocity.y));
    } else {
        panVelocity.x = panStep(panVelocity.x, input->keyDown(ALLEGRO_KEY_A),
                                input->keyDown(ALLEGRO_KEY_D));
        panVelocity.y = panStep(panVelocity.y, input->keyDown(ALLEGRO_KEY_W),
                                input->keyDown(ALLEGRO_KEY_S));
    }
}

void Game::testPlayTick()
{
    // Like a level in play, but a win or a loss ends test play at once and R restarts in place.
    tickLevelObjects(controlPlayer, false);

    if (playerInOpenGate()) {
        leaveTestPlay();
        playEndSound("win");
    }
    if (editorTab == RunTab && player->health < 1) {
        leaveTestPlay();
        playEndSound("lose");
    }
    if (editorTab == RunTab && input->keyPressed[ALLEGRO_KEY_R])
        restartTestPlay();
}

void Game::restartTestPlay()
{
    // Every object starts again from its edited state; bounds, zoom and control stay.
    physics->clearSquares();
    physics->clearCircles();
    physics->clearProjectiles();
    for (const auto& module : modules)
        module->stopRun();
    for (const auto& module : modules)
        module->createBodies();
    showLeftOut("test_left_out");
    for (const auto& module : modules)
        module->startRun();
}

void Game::editorEscape()
{
    if (editorTab == RunTab) {
        editorTab = previousTab;
    } else {
        screen = MainMenu;
        // A save that failed keeps the map and the editor: nothing built is lost.
        if (importExport->askToSaveMap())
            importExport->clearMap();
        else
            screen = Editor;
    }
    refreshEditorTab();
}

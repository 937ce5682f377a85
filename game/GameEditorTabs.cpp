// The editor's tab switch: which toolbar row and panel show, and test play on or off.

#include "game/Game.h"

#include "QMALengine/Camera.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"
#include "game/EditorToolbar.h"
#include "game/ShellStyle.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "level/Player.h"
#include "props/Backgrounds.h"
#include "props/Boxes.h"
#include "props/Circles.h"

void Game::refreshEditorTab()
{
    const bool running = editorTab == RunTab;
    // Test play ends before anything else: every module puts its objects back as they were
    // edited, so the panels shown below and any save after this show the edited level.
    if (!running) {
        physics->clearSquares();
        physics->clearCircles();
        physics->clearProjectiles();
        gui->setTextLabelVisible("test_left_out", false);
        if (wasRunning) {
            camera->boundsOn = false;
            for (const auto& module : modules)
                module->stopRun();
        }
    }

    // An object tab open shows its own row, however it was opened: leaving test play returns to
    // the tab chosen before it, while the row may have been swapped in between.
    if (editorTab >= PlayerTab && editorTab < toolbar::tabCount)
        toolbarRowB = editorTab >= toolbar::rowASize ? 1 : 0;
    for (const char* key : toolbar::allKeys)
        gui->setVisible(key, true);
    for (int tab = 0; tab < toolbar::tabCount; ++tab)
        gui->setVisible(toolbar::tabKeys[tab], (tab >= toolbar::rowASize) == (toolbarRowB != 0));

    gui->setButtonText("run", "Run", 1);
    // Back to green ten times slower than it turns red.
    gui->colorTo("run", QM::Color(0.0f, 1.0f, 0.0f, 1.0f), 0.02f);
    gui->fadeTo("run", shell::restAlpha);
    gui->setVisible("run_control", false);
    gui->fadeTo("run_control", shell::restAlpha);
    gui->fadeTo("importexport", shell::restAlpha);
    for (const char* key : toolbar::tabKeys)
        gui->fadeTo(key, shell::restAlpha);

    for (const auto& module : modules)
        module->hidePanel();
    importExport->hidePanel();

    if (screen != Editor) {
        for (const char* key : toolbar::allKeys)
            gui->setVisible(key, false);
        return;
    }

    if (editorTab >= PlayerTab && editorTab < toolbar::tabCount) {
        gui->setAlpha(toolbar::tabKeys[editorTab], 1.0f);
        modules[static_cast<std::size_t>(editorTab)]->showPanel();
    } else if (running) {
        gui->setButtonText("run", "Stop", 1);
        gui->colorTo("run", QM::Color(1.0f, 0.0f, 0.0f, 1.0f), 0.2f);
        gui->setAlpha("run", 1.0f);
        gui->setVisible("run_control", true);
    } else if (editorTab == ImportExportTab) {
        gui->setAlpha("importexport", 1.0f);
        importExport->showPanel();
    }

    if (running) {
        enemies->setAllOpaque();
        levers->setAllOpaque();
        backgrounds->setAllOpaque();
        boxes->setAllOpaque();
        circles->setAllOpaque();
        // Also while test play runs already: every box and circle back at its edited place, and
        // what the physics world refuses counted afresh and named at the top of the view.
        physics->clearSquares();
        physics->clearCircles();
        for (const auto& module : modules)
            module->createBodies();
        showLeftOut("test_left_out");
        if (!wasRunning) {
            if (controlPlayer)
                setTestPlayBounds();
            for (const auto& module : modules)
                module->startRun();
        }
    }
    wasRunning = running;

    if (editorTab == LightsTab) {
        enemies->setAllOpaque();
        levers->setAllOpaque();
        backgrounds->setAllOpaque();
        boxes->setAllOpaque();
        circles->setAllOpaque();
    }
    services.lights->lightsOn = showLights || editorTab == LightsTab;
}

void Game::leaveTestPlay()
{
    if (editorTab != RunTab)
        return;
    editorTab = previousTab;
    refreshEditorTab();
}

void Game::setTestPlayBounds()
{
    // The player's camera area, with room for the top bar above and the side panel on the right.
    camera->setBounds(player->getCameraArea() +
                      QM::Rect(0.0f, -1.5f * panelRect.y, 1.5f * panelRect.w, 1.5f * panelRect.y));
}

bool Game::isTyping() const
{
    if (importExport->isPathEditing())
        return true;
    for (const auto& module : modules)
        if (module->isTyping())
            return true;
    return false;
}

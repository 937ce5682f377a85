// The editor's build at start-up: the chrome, the toolbar and every module's side panel.

#include "game/Game.h"

#include "QMALengine/BatchManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/LightSystem.h"
#include "game/EditorToolbar.h"
#include "game/ShellStyle.h"
#include "level/ImportExport.h"
#include "level/LevelModule.h"
#include "level/Player.h"

void Game::createToolbarButton(const std::string& key, const std::string& image, const QM::Rect& rect, bool centred)
{
    gui->createButton(bitmaps->get(image), rect, key, centred)
        .setOnHoverEnter([this](std::string k) { gui->fadeTo(k, 1.0f); })
        .setOnHoverLeave([this](std::string k) { gui->fadeTo(k, shell::restAlpha); });
}

void Game::createEditor()
{
    cameraFocus = {960.0f, 540.0f};
    panelRect = QM::Rect(1520.0f, 120.0f, 400.0f, 960.0f);

    // The chrome: the top bar and the side panel over a transparent editing area.
    batches->create(QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f), "menu_bg");
    batches->begin("menu_bg");
    bitmaps->draw("editor_bg_t", QM::Rect(0.0f, 0.0f, 1920.0f, panelRect.y));
    bitmaps->draw("editor_bg_r", QM::Rect(panelRect.x, 0.0f, panelRect.w, 1080.0f));
    batches->end();

    bitmaps->load("Resources/Images/Icons/resize.png", "resize");
    bitmaps->load("Resources/Images/Icons/rotate.png", "rotate");
    bitmaps->load("Resources/Images/Icons/change-row.png", "change");
    // The dialog card's page, the text viewer's background: a region of the card design's sheet.
    bitmaps->loadRegion("Resources/Designes/QM-design_g.png", QM::Rect(0.0f, 0.0f, 500.0f, 500.0f), "design_bg");

    gui->setNextButtonsFont("font", 12, shell::white);
    createToolbarButton("change", "change", QM::Rect(6.0f, 10.0f, 60.0f, 60.0f), false);
    gui->getButton("change")->callbacks.setOnClick([this](std::string k) { onChangeRowClick(k); });
    gui->fadeTo("change", shell::restAlpha);
    createToolbarButton("back", "arrow_right", QM::Rect(6.0f, 75.0f, 60.0f, 40.0f), false);
    gui->getButton("back")->callbacks.setOnClick([this](std::string k) { onEditorBackClick(k); });
    gui->sprites.setFlip("back", true, false);
    gui->fadeTo("back", shell::restAlpha);

    const float halfPanel = panelRect.w / 2.0f;
    createToolbarButton("run", "button_g", QM::Rect(panelRect.x + 5.0f, 10.0f, halfPanel - 10.0f, 60.0f), false);
    gui->getButton("run")->callbacks.setOnClick([this](std::string k) { onRunClick(k); }).setOnHoverLeave(
        [this](std::string k) {
            if (editorTab != RunTab)
                gui->fadeTo(k, shell::restAlpha);
        });
    gui->setButtonText("run", "Run", 1);
    gui->setColor("run", QM::Color(0.0f, 1.0f, 0.0f, 1.0f));

    createToolbarButton("importexport", "button_g",
                        QM::Rect(panelRect.x + halfPanel + 5.0f, 10.0f, halfPanel - 10.0f, 60.0f), false);
    gui->getButton("importexport")
        ->callbacks.setOnClick([this](std::string k) { onImportExportClick(k); })
        .setOnHoverLeave([this](std::string k) {
            if (editorTab != ImportExportTab)
                gui->fadeTo(k, shell::restAlpha);
        });
    gui->setColor("importexport", QM::Color(1.0f, 1.0f, 0.0f, 1.0f));
    // 27 px, the largest that the 190 px button holds (176 px of text): at 24 px the strokes are
    // 1 px thin, and a window narrower than 1920 px, which drops every n-th px column of the
    // button's picture, cut the final "t" away.
    gui->setButtonTextStyle("importexport", "font", 9, shell::white);
    gui->setButtonText("importexport", "Import/Export", 1);

    // The strip between the row button and the side panel is cut into six cells (row A) or five
    // (row B and the toggles), design px.
    const float cellA = (1854.0f - panelRect.w) / 6.0f;
    const float cellB = (1854.0f - panelRect.w) / 5.0f;
    for (int tab = 0; tab < toolbar::tabCount; ++tab) {
        const std::string key = toolbar::tabKeys[tab];
        const QM::Rect rect = tab < toolbar::rowASize
                                  ? QM::Rect(76.0f + tab * cellA, 10.0f, cellA - 20.0f, 60.0f)
                                  : QM::Rect(78.5f + (tab - toolbar::rowASize) * cellB, 10.0f, cellB - 25.0f, 60.0f);
        createToolbarButton(key, "button_g", rect, false);
        gui->getButton(key)->callbacks.setOnClick([this, tab](std::string) { onTabClick(tab); }).setOnHoverLeave(
            [this, tab](std::string k) {
                if (editorTab != tab)
                    gui->fadeTo(k, shell::restAlpha);
            });
        gui->setButtonText(key, toolbar::tabCaptions[tab], 1);
    }

    const char* const toggleCaptions[] = {"Show surfaces: ON", "Show lights: ON", "Show area: OFF",
                                          "Show fall edge: ON"};
    showSurfaces = true;
    showLights = true;
    showArea = false;
    showFallEdge = true;
    for (int k = 0; k < 4; ++k) {
        const std::string key = toolbar::toggleKeys[k];
        createToolbarButton(key, "button_g", QM::Rect(76.0f + k * cellB, 75.0f, cellB - 20.0f, 40.0f), false);
        gui->getButton(key)->callbacks.setOnClick([this](std::string k2) { onToggleClick(k2); });
        gui->setButtonTextStyle(key, "font", 9, shell::white);
        gui->setButtonText(key, toggleCaptions[k], 1);
        gui->fadeTo(key, shell::restAlpha);
    }

    runControlSize = QM::Vec2(350.0f, 50.0f);
    handleRadius = 15.0f;
    handleSize = camera->designToView(QM::Vec2(30.0f, 30.0f));
    overPanel = false;
    toolbarRowB = 0;

    importExport->buildPanel(panelRect);
    for (const auto& module : modules)
        module->buildPanel(cameraFocus.data(), panelRect);

    // Its height is 60; the 50 of runControlSize only places its centre.
    const QM::Vec2 runControlCentre(panelRect.x + panelRect.w / 2.0f,
                                    panelRect.y + panelRect.h / 12.0f + runControlSize.y / 2.0f);
    createToolbarButton("run_control", "button", QM::Rect(runControlCentre, runControlSize.x, 60.0f), true);
    gui->getButton("run_control")
        ->callbacks.setOnClick([this](std::string k) { onRunControlClick(k); })
        .setOnHoverEnter([this](std::string k) {
            if (editorTab == RunTab)
                gui->fadeTo(k, 1.0f);
        })
        .setOnHoverLeave([this](std::string k) {
            if (editorTab == RunTab)
                gui->fadeTo(k, shell::restAlpha);
        });
    controlPlayer = true;
    gui->setButtonText("run_control", "Control: PLAYER", 1);

    wasRunning = false;
    editorTab = ImportExportTab;
    previousTab = ImportExportTab;
    lastTabRowA = PlayerTab;
    lastTabRowB = BackgroundsTab;
    refreshEditorTab();
}

// ---------------------------------------------------------------------------------------------
// Toolbar clicks

void Game::onChangeRowClick(const std::string&)
{
    toolbarRowB = toolbarRowB ? 0 : 1;
    // Test play and Import/Export stay; an object tab becomes the remembered tab of the row shown.
    if (editorTab != RunTab && editorTab != ImportExportTab)
        editorTab = toolbarRowB ? lastTabRowB : lastTabRowA;
    refreshEditorTab();
}

void Game::onEditorBackClick(const std::string&)
{
    // Every object is back as edited before the map can be saved.
    leaveTestPlay();
    screen = MainMenu;
    editorTab = ImportExportTab;
    previousTab = ImportExportTab;
    if (importExport->askToSaveMap())
        importExport->clearMap();
    else
        screen = Editor; // the save failed: the map and the editor stay
    refreshEditorTab();
}

void Game::onRunClick(const std::string&)
{
    editorTab = editorTab == RunTab ? previousTab : RunTab;
    refreshEditorTab();
}

void Game::onImportExportClick(const std::string&)
{
    editorTab = previousTab = ImportExportTab;
    refreshEditorTab();
}

void Game::onTabClick(int tab)
{
    editorTab = previousTab = tab;
    if (tab < toolbar::rowASize)
        lastTabRowA = tab;
    else
        lastTabRowB = tab;
    refreshEditorTab();
}

void Game::onToggleClick(const std::string& key)
{
    auto caption = [](const char* name, bool on) { return std::string(name) + (on ? "ON" : "OFF"); };
    if (key == "show_surfaces") {
        showSurfaces = !showSurfaces;
        gui->setButtonText(key, caption("Show surfaces: ", showSurfaces), 1);
    } else if (key == "show_lights") {
        showLights = !showLights;
        gui->setButtonText(key, caption("Show lights: ", showLights), 1);
        // The lights tab keeps its lights on until another tab is chosen.
        if (showLights || editorTab != LightsTab)
            services.lights->lightsOn = showLights;
    } else if (key == "show_area") {
        showArea = !showArea;
        gui->setButtonText(key, caption("Show area: ", showArea), 1);
    } else if (key == "show_fall_edge") {
        showFallEdge = !showFallEdge;
        gui->setButtonText(key, caption("Show fall edge: ", showFallEdge), 1);
    }
}

void Game::onRunControlClick(const std::string&)
{
    if (editorTab != RunTab)
        return;
    controlPlayer = !controlPlayer;
    gui->setButtonText("run_control", controlPlayer ? "Control: PLAYER" : "Control: CAMERA", 1);
    if (controlPlayer)
        setTestPlayBounds();
    else
        camera->boundsOn = false;
}

// The level select: the packs with their five level buttons, and a map of the editor played by name.

#include "game/Game.h"

#include <cstdio>
#include <filesystem>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/TextInput.h"
#include "QMALengine/TextLabel.h"
#include "game/LevelPacks.h"
#include "game/ShellStyle.h"
#include "level/ImportExport.h"

namespace {

// A slot is tinted green only when its level exists and is unlocked; lockedTint covers both locked
// levels and slots the shown pack does not fill.
const QM::Color unlockedTint(0.0f, 1.0f, 0.0f);
const QM::Color lockedTint(1.0f, 0.0f, 0.0f);
// Every loop over the "levels_button_<i>" keys uses this count, and onLevelButtonClick takes the
// slot from the key's last character, so that scheme holds only while the count stays at ten or
// below.
constexpr int levelButtons = 5;

} // namespace

// levelPacks is replaced as a whole, so a packIndex from before may now be past the end of the
// list; shownPack checks for that.
void Game::loadLevelPacks() { levelPacks = LevelPacks::read(*textFiles, "Resources/LevelPacks/packs_info.txt"); }

void Game::createLevelsMenu()
{
    gui->setNextButtonsFont("font", 16, shell::white);
    // The packs are read and packIndex set to the first pack before any slot text is written; with
    // an empty list, shownPack returns null and every slot stays blank.
    loadLevelPacks();
    packIndex = 0;
    auto enter = [this](std::string k) { onButtonHoverEnter(k); };
    auto leave = [this](std::string k) { onButtonHoverLeave(k); };

    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(40.0f, 40.0f, 75.0f, 75.0f), "levels_button_back", true)
        .setOnClick([this](std::string k) { onMenuBackClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setAlpha("levels_button_back", shell::restAlpha);
    // The right-arrow bitmap, mirrored horizontally, serves as the back arrow; the left pack arrow
    // below is made the same way.
    gui->sprites.setFlip("levels_button_back", true, false);

    gui->createTextLabel(QM::Rect(480.0f, 400.0f, 600.0f, 100.0f), "font", 16, shell::white, "", "levels_pack_name",
                         QM::Margins());

    // The slots are stacked 100 units apart from y 500, so slot 2 sits at 500 + 100 * 2 = 700.
    // They are created hidden, and showLevelsMenu shows only the slots the pack fills.
    for (int i = 0; i < levelButtons; ++i) {
        const std::string key = "levels_button_" + std::to_string(i);
        gui->createButton(bitmaps->get("menu_button"), QM::Rect(480.0f, 500.0f + 100.0f * i, 600.0f, 100.0f), key,
                          true)
            .setOnClick([this](std::string k) { onLevelButtonClick(k); })
            .setOnHoverEnter(enter)
            .setOnHoverLeave(leave);
        gui->setAlpha(key, shell::restAlpha);
        gui->setVisible(key, false);
    }
    // Text and tint are written now, so showing the screen the first time only has to change
    // visibility.
    writeLevelButtons();

    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(120.0f, 700.0f, 100.0f, 100.0f), "levels_button_left",
                      true)
        .setOnClick([this](std::string k) { onPackLeftClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->sprites.setFlip("levels_button_left", true, false);
    gui->createButton(bitmaps->get("arrow_right"), QM::Rect(840.0f, 700.0f, 100.0f, 100.0f), "levels_button_right",
                      true)
        .setOnClick([this](std::string k) { onPackRightClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setAlpha("levels_button_left", shell::restAlpha);
    gui->setAlpha("levels_button_right", shell::restAlpha);

    // The label shows the maps folder, where the names typed into the field are looked up.
    gui->createTextLabel(QM::Rect(1152.0f, 600.0f, 400.0f, 75.0f), "font", 10, shell::white, shell::mapsFolder,
                         "levels_load_path_info", QM::Margins());
    gui->createButton(bitmaps->get("button"), QM::Rect(1002.0f, 675.0f, 100.0f, 75.0f), "levels_set_load_path", true)
        .setOnClick([this](std::string k) { onSetLoadPathClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    // Clicking the field focuses it. Moving the pointer off it ends typing and checks the typed
    // name again.
    gui->createTextInput(QM::Rect(1202.0f, 675.0f, 300.0f, 75.0f), 1, 30, "font", 8, shell::white, bitmaps->get("button"),
                         "levels_load_path", false, "", true, QM::Margins())
        .setOnClick([this](std::string k) { onLoadPathClick(k); })
        .setOnHoverLeave([this](std::string k) { onLoadPathLeave(k); });
    // The label stays empty until checkLoadPath writes "Map found" or "Map not found" into it.
    gui->createTextLabel(QM::Rect(1152.0f, 750.0f, 400.0f, 75.0f), "font", 10, shell::white, "", "levels_is_load_path",
                         QM::Margins());
    gui->createButton(bitmaps->get("button"), QM::Rect(1152.0f, 825.0f, 400.0f, 75.0f), "levels_load", true)
        .setOnClick([this](std::string k) { onLoadClick(k); })
        .setOnHoverEnter(enter)
        .setOnHoverLeave(leave);
    gui->setButtonTextStyle("levels_load", "font", 9, shell::white);
    gui->setButtonText("levels_set_load_path", "SET", 1);
    gui->setButtonText("levels_load", "LOAD", 1);
    gui->setTextInputAlpha("levels_load_path", shell::restAlpha);
    gui->setAlpha("levels_load", shell::restAlpha);
    gui->setAlpha("levels_set_load_path", shell::restAlpha);
    // Not shown on the main menu, so they take no clicks there until the level select is entered.
    hideLevelsMenu();
}

// Returns null instead of indexing when packIndex is outside the list; with no packs, size 0 puts
// every index out of range. Every caller treats null as a pack with no levels. The pointer points
// into levelPacks and is stale once loadLevelPacks replaces that list.
const LevelPack* Game::shownPack() const
{
    if (packIndex < 0 || packIndex >= static_cast<int>(levelPacks.size()))
        return nullptr;
    return &levelPacks[static_cast<std::size_t>(packIndex)];
}

// A pack of 3 levels leaves slots 3 and 4 red, and showLevelsMenu hides those slots.
void Game::tintLevelButtons()
{
    const LevelPack* pack = shownPack();
    for (int i = 0; i < levelButtons; ++i) {
        const bool present = pack && i < static_cast<int>(pack->levels.size());
        const bool unlocked = present && pack->levels[static_cast<std::size_t>(i)].unlocked;
        gui->setColor("levels_button_" + std::to_string(i), unlocked ? unlockedTint : lockedTint);
    }
}

// Slots past the end of the pack get empty text, so a shorter pack does not keep the names left by
// the one shown before. The tint is set again after the text.
void Game::writeLevelButtons()
{
    const LevelPack* pack = shownPack();
    for (int i = 0; i < levelButtons; ++i) {
        const bool present = pack && i < static_cast<int>(pack->levels.size());
        gui->setButtonText("levels_button_" + std::to_string(i),
                           present ? pack->levels[static_cast<std::size_t>(i)].name : "", 1);
    }
    tintLevelButtons();
}

// Runs after every pack change and rewrites the slot text, the tint and the pack name; it does not
// change which slots are visible, which showLevelsMenu sets.
void Game::refreshPackView()
{
    writeLevelButtons();
    const LevelPack* pack = shownPack();
    gui->setTextLabelText("levels_pack_name", pack ? pack->name : "");
}

// Shows the slots the current pack fills and every other widget of this screen, and writes the
// pack name again on entry.
void Game::showLevelsMenu()
{
    const LevelPack* pack = shownPack();
    // A pack of fewer than five levels shows only the buttons it has.
    for (int i = 0; i < levelButtons; ++i)
        gui->setVisible("levels_button_" + std::to_string(i), pack && i < static_cast<int>(pack->levels.size()));
    gui->setTextLabelVisible("levels_pack_name", true);
    gui->setTextLabelText("levels_pack_name", pack ? pack->name : "");
    for (const char* key : {"levels_button_left", "levels_button_right", "levels_set_load_path", "levels_load",
                            "levels_button_back"})
        gui->setVisible(key, true);
    gui->setTextLabelVisible("levels_load_path_info", true);
    gui->setTextLabelVisible("levels_is_load_path", true);
    gui->setTextInputVisible("levels_load_path", true);
    // Focus is cleared on entry, so keys pressed before the player clicks the field do not go into
    // it.
    gui->getTextInput("levels_load_path")->focused = false;
}

// Mirrors showLevelsMenu. It also clears focus, so text typed on another screen cannot land in the
// hidden field.
void Game::hideLevelsMenu()
{
    for (int i = 0; i < levelButtons; ++i)
        gui->setVisible("levels_button_" + std::to_string(i), false);
    gui->setTextLabelVisible("levels_pack_name", false);
    for (const char* key : {"levels_button_left", "levels_button_right", "levels_set_load_path", "levels_load",
                            "levels_button_back"})
        gui->setVisible(key, false);
    gui->setTextLabelVisible("levels_load_path_info", false);
    gui->setTextLabelVisible("levels_is_load_path", false);
    gui->setTextInputVisible("levels_load_path", false);
    gui->getTextInput("levels_load_path")->focused = false;
}

// The background is drawn first, then the widgets, then the menu sprites that createMainMenu made,
// so the emblem is drawn over the widgets.
void Game::drawLevelsMenu()
{
    drawOverView("menu_bg");
    for (int i = 0; i < levelButtons; ++i)
        gui->sprites.draw("levels_button_" + std::to_string(i));
    gui->drawTextLabel("levels_pack_name");
    gui->sprites.draw("levels_button_left");
    gui->sprites.draw("levels_button_right");
    gui->drawTextLabel("levels_load_path_info");
    gui->sprites.draw("levels_set_load_path");
    gui->drawTextInput("levels_load_path");
    gui->drawTextLabel("levels_is_load_path");
    gui->sprites.draw("levels_load");
    gui->sprites.draw("levels_button_back");
    for (const std::string& key : menuSprites->sprites.keys())
        menuSprites->draw(key);
}

void Game::onLevelButtonClick(const std::string& key)
{
    // "levels_button_3" gives '3' - '0' = 3. A click on a missing or locked level is ignored.
    // Otherwise the path and the slot are stored in levelPath and levelIndex before startLevel
    // runs, and the screen becomes Ingame only after startLevel returns.
    const int i = key.back() - '0';
    const LevelPack* pack = shownPack();
    if (!pack || i < 0 || i >= static_cast<int>(pack->levels.size()) ||
        !pack->levels[static_cast<std::size_t>(i)].unlocked)
        return;
    levelPath = pack->levels[static_cast<std::size_t>(i)].path;
    levelIndex = i;
    startLevel(levelPath);
    screen = Ingame;
}

void Game::onPackLeftClick(const std::string&)
{
    // The index stops at the first pack and does not wrap.
    if (packIndex > 0)
        packIndex--;
    refreshPackView();
}

void Game::onPackRightClick(const std::string&)
{
    // The size is cast to int before the subtraction, so an empty list gives -1 rather than a huge
    // unsigned value, and packIndex never moves.
    if (packIndex < static_cast<int>(levelPacks.size()) - 1)
        packIndex++;
    refreshPackView();
}

// Toggles the field: the first press focuses it at full alpha for typing, and the second unfocuses
// it, dims it to rest alpha and checks the typed name.
void Game::onSetLoadPathClick(const std::string&)
{
    QM::TextInput* field = gui->getTextInput("levels_load_path");
    if (field->focused) {
        field->focused = false;
        gui->setTextInputAlpha("levels_load_path", shell::restAlpha);
        checkLoadPath();
    } else {
        field->focused = true;
        gui->setTextInputAlpha("levels_load_path", 1.0f);
    }
}

// Clicking the field only focuses it; the name is checked when the pointer leaves the field or SET
// is pressed.
void Game::onLoadPathClick(const std::string&)
{
    gui->getTextInput("levels_load_path")->focused = true;
    gui->setTextInputAlpha("levels_load_path", 1.0f);
}

void Game::onLoadPathLeave(const std::string&)
{
    gui->getTextInput("levels_load_path")->focused = false;
    gui->setTextInputAlpha("levels_load_path", shell::restAlpha);
    checkLoadPath();
}

bool Game::isPlainMapName(const std::string& name)
{
    // "a/b.txt", "a\\b.txt" and "x..y" are all refused, so the name cannot reach outside
    // mapsFolder through a separator or "..".
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

bool Game::checkLoadPath()
{
    // Empty text returns false without touching the label, so the previous result stays on screen.
    const std::string name = gui->getTextInputText("levels_load_path");
    if (name.empty())
        return false;
    // Only files inside the maps folder can be played from here.
    bool found = false;
    if (isPlainMapName(name)) {
        // A folder opens for reading here too, and would play as an empty map.
        std::error_code error;
        if (std::filesystem::is_regular_file(shell::mapsFolder + name, error)) {
            // The file is opened in binary mode only to prove it can be read, and is closed at
            // once.
            if (std::FILE* file = std::fopen((shell::mapsFolder + name).c_str(), "rb")) {
                std::fclose(file);
                found = true;
            }
        }
    }
    QM::TextLabel* label = gui->getTextLabel("levels_is_load_path");
    label->colour = found ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(1.0f, 0.0f, 0.0f, 1.0f);
    gui->setTextLabelText("levels_is_load_path", found ? "Map found" : "Map not found");
    return found;
}

void Game::onLoadClick(const std::string&)
{
    // The name is checked again at click time, because the file may have changed since the field
    // was left. The map is cleared before startLevel, and levelIndex becomes -1, outside the slot
    // range 0 to 4. Focus is dropped whether or not the map loads.
    if (checkLoadPath()) {
        importExport->clearMap();
        levelPath = shell::mapsFolder + gui->getTextInputText("levels_load_path");
        levelIndex = -1;
        startLevel(levelPath);
        screen = Ingame;
    }
    gui->getTextInput("levels_load_path")->focused = false;
}


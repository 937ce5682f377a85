#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Color.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Services.h"
#include "level/LeftOutNotice.h"
#include "level/LevelItems.h"

namespace QM {
class GUISystem;
class Stopwatch;
class TextFileManager;
} // namespace QM

class LevelModule;

// The level as a whole: reads and writes level files, clears the map, tells whether it holds
// anything worth saving and offers to save it before it is dropped.
class ImportExport {
public:
    // Answers a Yes/No question (title, heading): 1 for Yes, anything else for No. The game asks
    // through a native box; tests answer themselves.
    using YesNoQuestion = std::function<int(const std::string& title, const std::string& heading)>;

    // modules: every level-object module, in the game's module order; the level file is read into
    // them and written from them in that order.
    ImportExport(const QM::Services& services, std::vector<LevelModule*> modules);
    ~ImportExport();
    ImportExport(const ImportExport&) = delete;
    ImportExport& operator=(const ImportExport&) = delete;

    // Adds the objects of the level file at path to the live level, in file order. A line with a
    // known tag and too few or bad words, or naming a picture that cannot be loaded, ends the read
    // as "Wrong data" and clears the map; so does a file that cannot be read (with an ERROR line).
    void load(std::string path);
    // Writes the whole live level to path. The old file is replaced only once the new text is
    // safely written; a failed write leaves it whole, shows an ERROR line, returns false and
    // never reads "Saved".
    bool save(std::string path);

    // Empties the live level: the player and the gate back to their empty-map places, every
    // other module emptied. NPC keys go on counting.
    void clearMap();
    // Nothing has been placed or changed that is worth saving.
    bool isMapEmpty() const;
    // Unless the map is empty, asks "Do you want to save current map?" and on Yes saves it as
    // "Editor/Levels/Map_<dd-mm-yyyy>_<hh-mm-ss>.txt" (12-hour clock), or with "_2", "_3", ...
    // before ".txt" when that file exists: a prompted save never replaces a map. Clears nothing.
    // False only when the user chose to save and the save failed: the caller must then keep the
    // map.
    bool askToSaveMap();
    // Saves into the maps folder, making the folder when it is missing.
    bool saveMap(const std::string& path);

    // The editor's Import/Export tab (ImportExportPanel.cpp): NEW, LOAD of a typed name and SAVE
    // under a typed name, inside the maps folder only. panel: design units, (x, y) top-left.
    void buildPanel(const QM::Rect& panel);
    void showPanel();
    void hidePanel();
    void drawPanel() const;
    // Every update on every screen: the messages and the pending REWRITE expire after 4 s of
    // real time, then the panel's widgets take the mouse and the keys.
    void update();
    // One of the two name inputs is being typed into.
    bool isPathEditing() const;
    void stopPathEditing();
    // Whether the typed load name is a map of the maps folder; shown in "is_load_path".
    bool checkLoadPath();
    // A typed save name that exists asks for a second SAVE (REWRITE).
    void checkSavePath();
    void onNewClick();
    void onLoadClick();
    void onSaveClick();

    // The live level as the writer sees it.
    LevelContents collect() const;
    // Hands one object of a level file to the module that owns its tag.
    void apply(const LevelItem& item);

    QM::Services services;
    std::vector<LevelModule*> modules;
    std::unique_ptr<QM::GUISystem> gui;
    // The key "map" exists only while load or save runs.
    std::unique_ptr<QM::TextFileManager> textFiles;
    std::unique_ptr<QM::Stopwatch> loadStopwatch;
    std::unique_ptr<QM::Stopwatch> rewriteStopwatch;
    std::unique_ptr<QM::Stopwatch> saveStopwatch;
    QM::Rect panelRect;
    std::vector<float> separators;
    bool panelVisible = false;
    bool loadMessageShown = false;
    bool rewritePending = false;
    bool saveMessageShown = false;
    // The last outcome of load ("Loaded" in white, "Wrong data" in red) and of save ("Saved"),
    // shown on the Import/Export panel's labels "load_info" and "save_info" while it exists.
    std::string loadInfo;
    QM::Color loadInfoColour = QM::Color::white();
    std::string saveInfo;
    YesNoQuestion askYesNo;
    // What the level file read last held that play cannot build, as the panel shows it since that
    // LOAD: its heading and its list ("44 boxes, 6 ground points"; LeftOutNotice); both empty when
    // nothing is left out.
    std::string leftOutHeading;
    std::string leftOutNotice;
    // What the level files read since the last clear lost, and the bodies of the run: the modules'
    // leftOut and leftOutWhy in module order. With checkBodies the boxes and discs are checked as
    // play would build them (LeftOutNotice::checkBodies), for a level that is not running.
    LeftOutNotice::Notice gatherLeftOut(bool checkBodies = false) const;

private:
    void startEditing(const std::string& inputKey);
    void endEditing(const std::string& inputKey);
    void onSetPathClick(const std::string& inputKey);
    void onPathEnter(const std::string& inputKey);
    void setRewritePending(bool pending);
    void showLoadInfo(const std::string& text, const QM::Color& colour);
    void showSaveInfo(const std::string& text);
    // The panel's two lines of what the map's file held that play cannot build (leftOutHeading,
    // leftOutNotice).
    void showLeftOut();
    void setCursor(int cursor) const;
};

// The editor frame: its update and its draw.

#include "game/Game.h"

#include <allegro5/allegro.h>

#include "QMALengine/Input.h"
#include "level/ImportExport.h"

void Game::updateEditor()
{
    // Escape ends test play; otherwise it leaves the editor, offering to save what was built.
    if (!input->keyPressed[ALLEGRO_KEY_ESCAPE])
        return;
    if (editorTab == RunTab) {
        editorTab = previousTab;
        return;
    }
    screen = MainMenu;
    // A save that failed keeps the map and the editor: nothing built is lost.
    if (importExport->askToSaveMap())
        importExport->clearMap();
    else
        screen = Editor;
}

// The editor's chrome and tabs come with the editor; until then its frame stays black.
void Game::drawEditor() {}

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/DialogRecord.h"
#include "level/LevelModule.h"

namespace QM {
class DialogSystem;
} // namespace QM

// The level's dialogs: trigger areas in the world, each opening a card of the module's own card
// system once per run. A dialog has no sprite.
class Dialogs : public LevelModule {
public:
    explicit Dialogs(const QM::Services& services);
    ~Dialogs() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // One closed card per dialog, every dialog armed again.
    void startRun() override;
    // The cards opened in a run are gone when it ends.
    void stopRun() override;
    void runTick(const RunTick& tick) override;
    // After the cameras, before the levers and lights.
    int tickOrder() const override { return 20; }
    void updateStores() override;

    // Sizes are font size indices (points / 3); delay in s; triggerArea in world px with (x, y)
    // its top-left corner. The selection does not move.
    void add(int titleSize, int textSize, const std::string& title, const std::string& text, float delay,
             const QM::Rect& triggerArea);
    // Removes every dialog; keys start again from "0". No card is touched.
    void clear() override;
    std::vector<DialogRecord> getRecords() const { return records; }
    bool isEmpty() const override { return records.empty(); }

    // The card design "design" that every dialog card is made from; runs must find it, so the
    // game makes it at load (the dialog panel's build may make it again). A missing image ends
    // the program.
    void loadAssets();
    // One update of play: a dialog not yet opened in this run opens its card when its area
    // touches playerRect ((x, y) the top-left corner, world px); a delay closes it again.
    void update(const QM::Rect& playerRect);
    // The card's CLOSE button was clicked.
    void onCardClosed(const std::string& key);

    // Gives the shared card design this dialog's sizes and the cards' colours, alignment and margins.
    void applyCardLook(const DialogRecord& record);

    // The dialog tab of the editor (DialogsPanel.cpp, DialogsEdit.cpp): trigger areas picked,
    // moved and resized in the view, the panel's inputs, the text viewer for a title or a text and
    // the preview card.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void showPanel() override;
    void hidePanel() override;
    void handleInput(const EditorView& view) override { handleInput(view.overPanel, view.handleSize); }
    void handleInput(bool overPanel, QM::Vec2 handleSize);
    // Every trigger area's outline and the selected one's resize handle.
    void drawHandles(QM::Vec2 handleSize) const override;
    void drawPanel() const override;
    // Any input of the panel, the text viewer included, is being typed into.
    bool isTyping() const override;
    bool isTextViewerEditing() const;
    bool hasSelection() const;
    // E and Q, the arrow buttons: wait while the text viewer is open.
    void selectNext();
    void selectPrevious();
    // Left Ctrl and a click: a copy centred on the mouse, not selected.
    void duplicateSelected();
    // The selected dialog is gone; the one before it (or the new first) is selected.
    void removeSelected();
    void openTextViewer();
    // Closes the viewer, its text into the selected dialog's title or text.
    void commitTextViewer();
    // The selected dialog's card, open over the editing area until the next click or refresh.
    void preview();
    // The selection and its values into the panel; ends every edit, the preview and the viewer.
    void refreshPanel();
    void onPanelClick(const std::string& key);
    void onInputClick(const std::string& key);
    void onInputEnter(const std::string& key);
    void commitSelect();
    void commitValue(const std::string& key);
    void setPanelWidgetsVisible(bool visible);
    void focusOnSelected();
    // The mouse in world px.
    QM::Vec2 worldMouse() const;

    std::unique_ptr<QM::DialogSystem> dialogSystem;
    std::vector<DialogRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new dialogs; only clear sets it back.
    int nextKey = 0;
    bool resizing = false;
    // Which field the editor's text viewer edits.
    bool textViewerTarget = false;
};

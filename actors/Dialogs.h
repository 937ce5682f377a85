#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/DialogRecord.h"
#include "actors/RecordTab.h"

namespace QM {
class DialogSystem;
} // namespace QM

// The level's dialogs: trigger areas in the world, each opening a card of the module's own card
// system once per run. A dialog has no sprite.
class Dialogs : public RecordTab<DialogRecord> {
public:
    explicit Dialogs(const QM::Services& services);
    ~Dialogs() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // One closed card per dialog, every dialog armed again.
    void startRun() override;
    // The cards opened in a run are gone when it ends.
    void stopRun() override;
    // update, until the level has ended: no card opens over the end window.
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

    // The card design "design" that every dialog card is made from; runs must find it, so the
    // game makes it at load (the dialog panel's build may make it again). A missing image ends
    // the program.
    void loadAssets();
    // One update of play: a dialog not yet opened in this run opens its card when its area
    // touches playerRect ((x, y) the top-left corner, world px); a delay closes it again.
    void update(const QM::Rect& playerRect);
    // The card's CLOSE button was clicked.
    void onCardClosed(const std::string& key);
    // Every open card closes at once, its countdown stopped (the level is won or lost).
    void closeCards();

    // Gives the shared card design this dialog's sizes and the cards' colours, alignment and margins.
    void applyCardLook(const DialogRecord& record);

    // The dialog tab of the editor (DialogsPanel.cpp, DialogsEdit.cpp): trigger areas picked,
    // moved and resized in the view, the panel's inputs, the text viewer for a title or a text and
    // the preview card.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    // Like the other object tabs, but a click first closes an open preview, the open text viewer
    // holds back C, Q, E and Delete, and its text goes into its dialog before the selection moves.
    void handleInput(const EditorView& view) override;
    // Every trigger area's outline and the selected one's resize handle.
    void drawHandles(QM::Vec2 handleSize) const override;
    // The panel, then the text viewer beside it.
    void drawPanel() const override;
    // While the text viewer is open Space and the pan keys belong to it.
    bool isTyping() const override { return isTextViewerEditing(); }
    bool isTextViewerEditing() const;
    // Opens the viewer on the selected dialog's title (or text) unless it is open already.
    void openTextViewer(bool title);
    // Closes the viewer, its text into the selected dialog's title or text.
    void commitTextViewer();
    // The selected dialog's card, open over the editing area until the next click or refresh.
    void preview();

    std::unique_ptr<QM::DialogSystem> dialogSystem;
    bool resizing = false;
    // Which field the editor's text viewer edits: the title when set, else the text.
    bool textViewerTarget = false;

protected:
    Bound bound() const override;
    // The trigger area's top-left corner.
    QM::Vec2 anchor(int index) const override;
    void moveAnchor(int index, QM::Vec2 p) override;
    // The middle of the trigger area.
    QM::Vec2 focusPoint(int index, Focus why) const override;
    bool picks(int index, QM::Vec2 m) const override;
    // The resize handle at the bottom-right corner.
    bool grabHandle(QM::Vec2 m, QM::Vec2 handleSize) override;
    void releaseHandles() override { resizing = false; }
    void dragHandle(QM::Vec2 m) override;
    void destroyObject(int index) override;
    void addDefault(QM::Vec2 p) override;
    void addCopy(int index, QM::Vec2 m) override;
    void showValues() override;
};

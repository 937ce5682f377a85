#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "level/LevelModule.h"
#include "level/PanelForm.h"

namespace QM {
class ExtBitmapManager;
class PhysicsWorld;
} // namespace QM

// The player character: one figure per level, drawn from a frame-animated body sprite and four
// part images (back arm, gun, head, front arm) placed per body frame from two offset tables.
class Player : public LevelModule {
public:
    explicit Player(const QM::Services& services);
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Loads the part images into the shared store and builds the body sprite "player" with its
    // saved animations; a missing file ends the program through the stores.
    void loadAssets();
    // The figure of an empty map: body centre (400, 840), camera area (0, 0, 1920, 1080), fall
    // edge 2000 px, 5 health, not modified.
    void clear() override;
    // Changed in the editor since the last clear.
    bool isEmpty() const override { return !modified; }
    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    // Puts the body centre at c and the parts where body frame 0 facing right has them.
    void setPosition(QM::Vec2 c);
    // The body rectangle with its top-left corner, world px.
    QM::Rect getRect() const;
    QM::Rect getCameraArea() const { return cameraArea; }
    // Back arm, body, gun, head, front arm, all with the body's tint and alpha.
    void drawObjects() const;

    // Puts the player's body (capsule "player") into the world at the figure's centre, 5 health.
    void startRun(QM::PhysicsWorld* world);
    // One 60 Hz tick, after the world's step: steering, ground test, jump, figure animation and
    // camera follow (only when canAct), the figure following the body and aiming at the mouse,
    // shooting (only when canAct), the fall edge and the hits of the shots in flight. pressFree:
    // this tick's left press, if any, is the player's; false when it landed on a card or a button,
    // which take it instead of a shot.
    void update(QM::PhysicsWorld* world, bool canAct, bool pressFree = true);
    // Takes the body out of the world and puts the figure back where the run started.
    void stopRun(QM::PhysicsWorld* world);

    void startRun() override { startRun(physics); }
    void stopRun() override { stopRun(physics); }
    void drawRun() const override { drawObjects(); }
    // Drawn last, over everything else of the level.
    int drawOrder() const override { return 90; }
    void updateStores() override;

    // The player tab of the editor (PlayerPanel.cpp): the position, the camera area and the fall
    // edge as numbers with their RESET buttons, and mouse editing in the view.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void showPanel() override;
    void hidePanel() override;
    void handleInput(const EditorView& view) override { handleInput(view.overPanel, view.handleSize, false); }
    // C centres the view on the body; a press on a corner handle moves (top-left) or resizes
    // (bottom-right) the camera area, one on the body drags it. skipParts leaves the head, arms and
    // gun where they are.
    void handleInput(bool overPanel, QM::Vec2 handleSize, bool skipParts);
    // The camera area's outline, brighter on the player tab.
    void drawCameraArea(bool onPlayerTab) const;
    // The camera area, on the player tab or while the editor shows it on every tab.
    void drawOverlay(const EditorView&, bool onOwnTab) const override { drawCameraArea(onOwnTab); }
    void drawHandles(QM::Vec2 handleSize) const override;
    void drawPanel() const override;
    // Every input shows the value in force and stops taking typing.
    void refreshPanel();
    void onPositionResetClick(const std::string& key);
    void onCameraAreaResetClick(const std::string& key);
    // Puts the fall edge back to its default, 2000 px.
    void onFallEdgeResetClick(const std::string& key);
    // Takes the typed text of one input into its value; a refused text changes nothing, except
    // that a width or height that is not a number becomes 0.
    void commitInput(const std::string& key);

    // Holds the one sprite "player", centred: its rectangle's (x, y) is the body centre.
    std::unique_ptr<QM::ExtBitmapManager> sprites;
    bool facingLeft = false;
    // rad, clockwise on screen.
    float armAngle = 0.0f;
    float gunAngle = 0.0f;
    float headAngle = 0.0f;
    // World px.
    QM::Vec2 bodySize;
    QM::Vec2 armSize;
    QM::Vec2 headSize;
    QM::Vec2 gunSize;
    // (x, y): where the part's pivot lies, world px; (w, h): drawn size, w < 0 when mirrored.
    QM::Rect armRect;
    QM::Rect gunRect;
    QM::Rect headRect;
    // Per body frame, the shoulder relative to the body centre, facing right, world px.
    std::array<QM::Vec2, 24> armOffsets{};
    // The gun pivot relative to the shoulder before the aim turns it, world px.
    QM::Vec2 gunOffset;
    // Per body frame, the neck relative to the body centre, facing right, world px.
    std::array<QM::Vec2, 24> headOffsets{};
    // Pivots inside the part images, fractions of their size.
    QM::Vec2 armPivot;
    QM::Vec2 gunPivot;
    QM::Vec2 headPivot;
    // px added to the shoulder's y for the aim pivot and the muzzle.
    float aimPivotOffsetY = 0.0f;
    float aimAngle = 0.0f; // rad
    // Body centre at the start of the current or last run, world px.
    QM::Vec2 startPosition;
    int health = 0;
    // World y, px, below which the player dies.
    float fallEdgeY = 0.0f;
    // The camera's bounds during a run: (x, y) top-left, world px.
    QM::Rect cameraArea;
    // Changed in the editor since the last clear or panel show.
    bool modified = false;
    bool movingArea = false;
    bool resizingArea = false;
    PanelForm form;
};

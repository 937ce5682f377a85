#pragma once

#include <string>
#include <vector>

#include "QMALengine/Rect.h"
#include "QMALengine/Services.h"
#include "QMALengine/Vec2.h"
#include "level/LevelItems.h"
#include "level/PanelState.h"

// What one tick of a run tells every module about the player.
struct RunTick {
    // The player's body rectangle, (x, y) its top-left corner, world px.
    QM::Rect playerRect;
    bool playerAlive = true;
    // Neither won nor lost yet: the player still steers.
    bool canAct = true;
    // E went down this tick.
    bool usePressed = false;
    // The level is won or lost and its end window shows: nothing new may open over it.
    bool ended = false;
};

// What the editor frame hands the active tab every editor update.
struct EditorView {
    // The mouse is over the toolbar or the side panel, not the editing area.
    bool overPanel = false;
    // A handle icon's size in world px at the current zoom.
    QM::Vec2 handleSize;
};

// The contract of every kind of level object (player, gate, ground lines, boxes, circles,
// backgrounds, cameras, levers, dialogs, NPCs, lights). The game and the level file hold the
// modules in one list and go through it; each module keeps its own objects, runs them, draws them,
// reads and writes its own tags of the level file and edits them on its own tab. The operations
// with the game's own names (update, startRun, drawObjects, ...) live in each module with the
// arguments they need; the contract calls them.
class LevelModule : public PanelState {
public:
    explicit LevelModule(const QM::Services& services);
    virtual ~LevelModule();

    // The map: forget every object (the empty map's player and gate return to their places).
    virtual void clear() = 0;
    // Nothing of this module is worth saving.
    virtual bool isEmpty() const = 0;
    // Adds this module's objects to what the level file will hold.
    virtual void collect(LevelContents& contents) const = 0;
    // Takes one object read from a level file; false when the object is another module's. An
    // object past the module's bound (LevelLimits) is taken and left out, with an ERROR line.
    virtual bool apply(const LevelItem& item) = 0;
    // What the level files read since the last clear held past this module's bound, as the
    // notices name it ("44 boxes", counted with LevelLimits::counted); empty when nothing was
    // left out.
    virtual std::string leftOut() const { return {}; }
    // What the level files read since the last clear, and the bodies of the run, lost for another
    // reason than a count bound (a place beyond the world range, a density out of range), one part
    // per reason as the notices name it ("1 box: beyond the world range"); empty when none.
    virtual std::vector<std::string> leftOutWhy() const { return {}; }

    // A run (a level in play, or test play in the editor). Bodies are made first, in module order,
    // then every module starts; a run's end stops them all.
    virtual void createBodies() {}
    virtual void startRun() {}
    virtual void stopRun() {}
    // One 60 Hz tick of a run, after the physics step and the player. Modules tick by tickOrder
    // (lower first, module order among equals).
    virtual void runTick(const RunTick&) {}
    virtual int tickOrder() const { return 0; }
    // This module's part of the gate rule: the gate opens when every module allows it.
    virtual bool allowsGateOpen() const { return true; }
    // Draws the module's objects in a run, lit. Modules are drawn by drawOrder (lower first).
    virtual void drawRun() const {}
    virtual int drawOrder() const { return 0; }

    // Once per update on every screen: the module's own stores (fades, frame animations, its
    // panel's widgets).
    virtual void updateStores();

    // The editor tab. Panels come with their tabs; until then a tab shows an empty side panel.
    virtual void buildPanel(float* focus, const QM::Rect& panel);
    virtual void showPanel() { panelVisible = true; }
    virtual void hidePanel() { panelVisible = false; }
    virtual void handleInput(const EditorView&) {}
    // The module's objects in the editor outside test play, lit, in drawOrder; by default as a
    // run draws them.
    virtual void drawEditor() const { drawRun(); }
    // Editor drawing without light, laid over the backgrounds and under the other objects (ground
    // lines, the camera area): while the module's tab is active (onOwnTab) or its show toggle is on.
    virtual void drawOverlay(const EditorView&, bool /*onOwnTab*/) const {}
    virtual void drawHandles(QM::Vec2) const {}
    virtual void drawPanel() const {}
    // A text input of the panel is being typed into: Space and the pan keys belong to it.
    virtual bool isTyping() const { return false; }

    // The mouse in the world under the editor camera, world px.
    QM::Vec2 mouseInWorld() const;

    QM::Services services;
    // The services most modules use, by their usual names.
    QM::RenderContext* renderContext;
    QM::Input* input;
    QM::Camera* camera;
    QM::FontManager* fonts;
    QM::BitmapManager* bitmaps;
    QM::SoundManager* sounds;
    QM::PhysicsWorld* physics;
};

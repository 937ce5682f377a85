#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QMALengine/Color.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/LightRecord.h"
#include "actors/RecordTab.h"

namespace QM {
class LightSystem;
} // namespace QM

// The level's coloured point lights. Each light's place, colour, intensity and hardness live in
// the module's light system (the scene's only one) under the record's key; the record keeps its
// blinking.
class Lights : public RecordTab<LightRecord> {
public:
    explicit Lights(const QM::Services& services);
    ~Lights() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    void updateStores() override;
    // Every blinking light begins its first hold: lit, or dark at intensity 0.
    void startRun() override;
    // Every blinking light back at the intensity the run found it with.
    void stopRun() override;
    void runTick(const RunTick&) override { update(); }
    // Last of the objects in an update, just before the gate rule.
    int tickOrder() const override { return 40; }

    // position: the centre, world px; colour r, g, b 0 to 1 (alpha unused); intensity the radius
    // in world px; delays in s; delaySpeed intensity per update. Adds nothing when the light
    // system is full (100 lights). The selection does not move.
    void add(QM::Vec2 position, const QM::Color& colour, float intensity, float hardness, float delayOn,
             float delayOff, float delaySpeed, bool delayFirstOn);
    // Removes every light; keys start again from "0"; the editor shows the light circles again.
    void clear() override;
    // Puts the lights shader in use.
    void useShader() const;
    // One update of play: every blinking light (delayOn 0 or more) holds, then fades by
    // delaySpeed to dark or back to its run-start intensity, and holds again.
    void update();
    // Whether the light takes part in a run's blinking.
    static bool blinks(const LightRecord& record) { return record.delayOn >= 0.0f; }
    // Whether the lights shader changes what is drawn: lights exist and are switched on. Unlit it
    // draws what Allegro's own shader draws, at a far higher cost per pixel.
    bool lit() const;

    // The lights tab of the editor (LightsPanel.cpp, LightsEdit.cpp): lights picked and moved in
    // the view, their intensity and hardness handles, the colour knobs and the panel's inputs.
    void buildPanel(float* focus, const QM::Rect& panel) override;
    void showPanel() override;
    // The pick radius of the zoom, the shared editing, then the colour knobs' drag.
    void handleInput(const EditorView& view) override;
    // The circles around the lights (while showInfo) and the selected light's two handles.
    void drawHandles(QM::Vec2 handleSize) const override;
    void onButtonHover(const std::string& key, bool entered);
    // A knob pressed: its component starts following the mouse.
    void onKnobClick(const std::string& key);
    // A knob's drag: its component follows the mouse's height above the knob's centre.
    void applyKnobDrag();
    // The colour knob under the mouse, or nullptr.
    const char* knobUnderMouse() const;
    // The selected light's handles, world px.
    QM::Vec2 intensityHandle() const;
    QM::Vec2 hardnessHandle() const;
    // The mouse in design units.
    QM::Vec2 designMouse() const;
    // An Allegro system cursor.
    void setCursor(int cursor) const;

    // The scene's light system, from the services.
    QM::LightSystem* lightSystem;
    float baseSize = 0.0f;
    QM::Vec2 pickRadius;
    bool draggingIntensity = false;
    bool draggingHardness = false;
    bool draggingRed = false;
    bool draggingGreen = false;
    bool draggingBlue = false;
    float redAtPress = 0.0f;
    float greenAtPress = 0.0f;
    float blueAtPress = 0.0f;
    // The editor draws a circle around every light.
    bool showInfo = false;

protected:
    // The light system's own bound: past it a light cannot shine.
    Bound bound() const override;
    bool objectExists(int index) const override;
    // The centre.
    QM::Vec2 anchor(int index) const override;
    void moveAnchor(int index, QM::Vec2 p) override;
    // Within the pick radius of the centre.
    bool picks(int index, QM::Vec2 m) const override;
    bool grabHandle(QM::Vec2 m, QM::Vec2 handleSize) override;
    void releaseHandles() override;
    void dragHandle(QM::Vec2 m) override;
    void destroyObject(int index) override;
    void addDefault(QM::Vec2 p) override;
    void addCopy(int index, QM::Vec2 m) override;
    void showValues() override;
};

#pragma once

#include <memory>
#include <vector>

#include "QMALengine/Color.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"
#include "actors/LightRecord.h"
#include "level/LevelModule.h"

namespace QM {
class LightSystem;
} // namespace QM

// The level's coloured point lights. Each light's place, colour, intensity and hardness live in
// the module's light system (the scene's only one) under the record's key; the record keeps its
// blinking.
class Lights : public LevelModule {
public:
    explicit Lights(const QM::Services& services);
    ~Lights() override;

    void collect(LevelContents& contents) const override;
    bool apply(const LevelItem& item) override;
    void updateStores() override;

    // position: the centre, world px; colour r, g, b 0 to 1 (alpha unused); intensity the radius
    // in world px; delays in s; delaySpeed intensity per update. Adds nothing when the light
    // system is full (100 lights). The selection does not move.
    void add(QM::Vec2 position, const QM::Color& colour, float intensity, float hardness, float delayOn,
             float delayOff, float delaySpeed, bool delayFirstOn);
    // Removes every light; keys start again from "0"; the editor shows the light circles again.
    void clear() override;
    std::vector<LightRecord> getRecords() const { return records; }
    bool isEmpty() const override { return records.empty(); }
    // Puts the lights shader in use.
    void useShader() const;

    // The scene's light system, from the services.
    QM::LightSystem* lightSystem;
    std::vector<LightRecord> records;
    // Index into records; equal to their number when nothing is selected.
    int selected = 0;
    // Names new lights; only clear sets it back.
    int nextKey = 0;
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
};

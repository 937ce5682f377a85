#pragma once

#include <string>
#include <variant>
#include <vector>

#include "QMALengine/Color.h"
#include "QMALengine/Rect.h"
#include "QMALengine/Vec2.h"

// One object of a level file as plain values, between the words of a line and the modules that
// own the object. Positions and sizes in world px, angles in rad, delays in s.

// "PLY": the centre of the player's body.
struct PlayerItem {
    QM::Vec2 centre;
};

// "CAM": the bounds of the camera during a run, (x, y) its top-left corner.
struct CameraAreaItem {
    QM::Rect area;
};

// "FE": the world y below which the player dies.
struct FallEdgeItem {
    float y = 0.0f;
};

// "G": the centre of the gate.
struct GateItem {
    QM::Vec2 centre;
};

// "E": a security camera, position = centre of its head.
struct EnemyItem {
    QM::Vec2 position;
    float headAngle = 0.0f;
    float holderAngle = 0.0f;
    float sightRadius = 0.0f;
};

// "LE": a lever by its top-left corner.
struct LeverItem {
    QM::Vec2 topLeft;
    float angle = 0.0f;
    float delay = 0.0f;
};

// "D": a dialog, area (x, y) its top-left corner; sizes are font size indices (points / 3).
struct DialogItem {
    QM::Rect area;
    int titleSize = 0;
    int textSize = 0;
    std::string title;
    std::string text;
    float delay = 0.0f;
};

// "N": an NPC by its top-left corner; type 0 to 3 picks one of the four figures.
struct NPCItem {
    QM::Vec2 topLeft;
    int type = 0;
    bool invert = false;
};

// "BG": a background image, rect (x, y) its top-left corner.
struct BackgroundItem {
    std::string path;
    QM::Rect rect;
    float angle = 0.0f;
};

// "SF": a ground line through at least two points, in order.
struct SurfaceItem {
    std::vector<QM::Vec2> points;
};

// "B" and "C": a box or a circle, rect (x, y) its top-left corner; a negative delay means no
// touch delay.
struct PropItem {
    std::string path;
    bool isDynamic = false;
    QM::Rect rect;
    float angle = 0.0f;
    float density = 0.0f;
    float friction = 0.0f;
    bool rotationFix = false;
    float delay = 0.0f;
};

struct BoxItem {
    PropItem prop;
};

struct CircleItem {
    PropItem prop;
};

// "L": a light by its centre; colour channels 0 to 1 (the file holds no alpha: it reads as 1);
// intensity is the radius in world px; a negative delayOn means a steady light.
struct LightItem {
    QM::Vec2 position;
    QM::Color colour;
    float intensity = 0.0f;
    float hardness = 0.0f;
    float delayOn = 0.0f;
    float delayOff = 0.0f;
    float delaySpeed = 0.0f;
    bool delayFirstOn = false;
};

using LevelItem = std::variant<PlayerItem, CameraAreaItem, FallEdgeItem, GateItem, EnemyItem, LeverItem, DialogItem,
                               NPCItem, BackgroundItem, SurfaceItem, BoxItem, CircleItem, LightItem>;

// Everything a level file holds, in the writer's order. surfaceCount is the highest ground-line
// number in use: it decides the blank line after the ground lines even when none is written.
struct LevelContents {
    PlayerItem player;
    CameraAreaItem cameraArea;
    FallEdgeItem fallEdge;
    GateItem gate;
    std::vector<EnemyItem> enemies;
    std::vector<LeverItem> levers;
    std::vector<DialogItem> dialogs;
    std::vector<NPCItem> npcs;
    std::vector<BackgroundItem> backgrounds;
    int surfaceCount = 0;
    std::vector<SurfaceItem> surfaces;
    std::vector<BoxItem> boxes;
    std::vector<CircleItem> circles;
    std::vector<LightItem> lights;
};

#pragma once

#include <cmath>
#include <string>

#include "level/LevelItems.h"

// A level some twenty times the largest shipped one, everything spread along 150,000 px of rolling
// ground: 3,000 ground points in six lines that join end to end (one every 50 px), 700 background
// tiles, 50 boxes and 50 discs, 15 cameras, 10 levers, 10 NPCs, 5 dialogs and 30 lights. What a
// person may draw, far from every level limit; the tests load, play, edit and save it and the
// benchmark times it.
namespace long_level {

constexpr float length = 150000.0f; // px
constexpr int linePoints = 500;
constexpr int lines = 6;
constexpr float spacing = length / (lines * (linePoints - 1)); // px between ground points

// The ground's y (px, down) at x: gentle hills 40 px high and 6,000 px long, walkable all along.
inline float groundY(float x) { return 1000.0f + 40.0f * std::sin(x / 6000.0f * 6.2831853f); }

inline PropItem prop(const std::string& path, QM::Vec2 topLeft, float side)
{
    PropItem p;
    p.path = path;
    p.isDynamic = true;
    p.rect = QM::Rect(topLeft.x, topLeft.y, side, side);
    p.density = 1.0f;
    p.friction = 0.5f;
    p.delay = -1.0f;
    return p;
}

inline LevelContents contents()
{
    LevelContents c;
    c.player.centre = QM::Vec2(300.0f, groundY(300.0f) - 120.0f);
    c.cameraArea.area = QM::Rect(-1500.0f, -2000.0f, length + 3000.0f, 5000.0f);
    c.fallEdge.y = 3000.0f;
    c.gate.centre = QM::Vec2(length - 300.0f, groundY(length - 300.0f) - 100.0f);
    // Six lines end to end, the last point of each the first of the next; walls at both ends.
    for (int line = 0; line < lines; ++line) {
        SurfaceItem s;
        for (int i = 0; i < linePoints; ++i) {
            const float x = spacing * static_cast<float>(line * (linePoints - 1) + i);
            s.points.emplace_back(x, groundY(x));
        }
        if (line == 0)
            s.points.front() = QM::Vec2(0.0f, -1000.0f);
        if (line == lines - 1)
            s.points.back() = QM::Vec2(length, -1000.0f);
        c.surfaces.push_back(s);
    }
    c.surfaceCount = lines;
    for (int i = 0; i < 700; ++i) {
        BackgroundItem b;
        b.path = "Editor/Backgrounds/Vokra/level" + std::to_string(1 + i % 4) + "-" + std::to_string(1 + i % 2) + ".png";
        const float x = 214.0f * static_cast<float>(i);
        b.rect = QM::Rect(x, groundY(x) - 700.0f, 214.0f, 600.0f);
        c.backgrounds.push_back(b);
    }
    for (int i = 0; i < 50; ++i) {
        const float x = 2000.0f + 2900.0f * static_cast<float>(i);
        c.boxes.push_back(BoxItem{prop("Editor/Boxes/Vokra/block1.png", QM::Vec2(x, groundY(x) - 90.0f), 60.0f)});
        const float y = groundY(x + 700.0f) - 90.0f;
        c.circles.push_back(CircleItem{prop("Editor/Circles/Vokra/level1circle.png", QM::Vec2(x + 700.0f, y), 60.0f)});
    }
    for (int i = 0; i < 15; ++i) {
        EnemyItem e;
        const float x = 5000.0f + 9500.0f * static_cast<float>(i);
        e.position = QM::Vec2(x, groundY(x) - 800.0f);
        e.headAngle = 1.0f;
        e.sightRadius = 600.0f;
        c.enemies.push_back(e);
    }
    for (int i = 0; i < 10; ++i) {
        LeverItem l;
        const float x = 7000.0f + 14000.0f * static_cast<float>(i);
        l.topLeft = QM::Vec2(x, groundY(x) - 100.0f);
        l.delay = -1.0f;
        c.levers.push_back(l);
        NPCItem n;
        n.topLeft = QM::Vec2(x + 3000.0f, groundY(x + 3000.0f) - 200.0f);
        n.type = i % 4;
        n.invert = i % 2 == 1;
        c.npcs.push_back(n);
    }
    for (int i = 0; i < 5; ++i) {
        DialogItem d;
        d.area = QM::Rect(10000.0f + 28000.0f * static_cast<float>(i), 500.0f, 400.0f, 600.0f);
        d.titleSize = 12;
        d.textSize = 8;
        d.title = "PART_" + std::to_string(i + 1);
        d.text = "Keep_going_right.";
        d.delay = -1.0f;
        c.dialogs.push_back(d);
    }
    for (int i = 0; i < 30; ++i) {
        LightItem l;
        const float x = 2500.0f + 4900.0f * static_cast<float>(i);
        l.position = QM::Vec2(x, groundY(x) - 500.0f);
        l.colour = QM::Color(1.0f, 0.9f, 0.7f, 1.0f);
        l.intensity = 900.0f;
        l.hardness = 1.0f;
        l.delayOn = -1.0f;
        l.delayOff = -1.0f;
        l.delaySpeed = 0.5f;
        l.delayFirstOn = true;
        c.lights.push_back(l);
    }
    return c;
}

} // namespace long_level

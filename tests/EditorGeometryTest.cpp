#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "game/EditorGeometry.h"
#include "level/MapNames.h"

namespace {

constexpr float pi = 3.14159265f;

TEST(EditorGeometry, AngleToPointsAlongTheDirectionWithYDown)
{
    struct Case {
        QM::Vec2 a, b;
        float angle;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, 0.0f},
        {{0, 0}, {0, 10}, pi / 2},
        {{0, 0}, {0, -10}, -pi / 2},
        // Level and to the left: only a negative y difference negates, so +pi.
        {{0, 0}, {-10, 0}, pi},
        {{5, 5}, {5, 5}, pi / 2},
        {{100, 100}, {110, 110}, pi / 4},
        {{100, 100}, {90, 90}, -3 * pi / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(editor::angleTo(c.a, c.b), c.angle, 1e-6f) << c.b.x << "," << c.b.y;
}

TEST(EditorGeometry, TurnedRectanglesMeetByTheirBoundsAfterAFarTest)
{
    struct Case {
        QM::Rect rect, other;
        float angle;
        bool meet;
    };
    const Case cases[] = {
        // Unturned: the plain overlap, touching edges included.
        {{0, 0, 10, 10}, {10, 0, 1, 1}, 0.0f, true},
        {{0, 0, 10, 10}, {10.5f, 0, 1, 1}, 0.0f, false},
        {{0, 0, 10, 10}, {-1, -1, 1, 1}, 0.0f, true},
        // 100 x 20 turned upright about (50, 10): x 40 to 60, y -40 to 60.
        {{0, 0, 100, 20}, {45, -30, 1, 1}, pi / 2, true},
        {{0, 0, 100, 20}, {5, 5, 1, 1}, pi / 2, false},
        // The bounds of a square turned by pi/4 reach its corners' box, but two such boxes that
        // only touch corner to corner are further apart than the half diagonals.
        {{0, 0, 2, 2}, {3.41f, 0, 2, 2}, pi / 4, false},
        // Near a corner of a turned rectangle, outside it but inside its bounds.
        {{0, 0, 100, 100}, {2, 2, 1, 1}, pi / 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::rectsOverlapRotated(c.rect, c.other, c.angle), c.meet)
            << c.other.x << "," << c.other.y << " angle " << c.angle;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(editor::rectsOverlapRotated({0, 0, 10, 10}, {nan, 0, 1, 1}, 0.0f));
    EXPECT_FALSE(editor::rectsOverlapRotated({0, 0, 10, 10}, {1, 1, 1, 1}, nan));
}

TEST(EditorGeometry, TheMouseIsOverThePanelOffTheEditingArea)
{
    const QM::Rect panel(1520, 120, 400, 960);
    struct Case {
        float x, y;
        bool over;
    };
    const Case cases[] = {
        {700, 600, false}, {1520, 600, false}, {1521, 600, true}, {700, 119, false}, {700, 118.9f, true},
        {0, 1080, false},  {-1, 600, false},   {-1.1f, 600, true}, {700, 1081, true}, {1700, 40, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor::isOverPanel(c.x, c.y, panel), c.over) << c.x << "," << c.y;
}

TEST(MapNames, OnlyPlainNamesStayInTheMapsFolder)
{
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"level.txt", true},  {"my map", true},      {"a.b.txt", true},  {"", false},
        {"../x.txt", false},  {"..", false},         {"a/b.txt", false}, {"a\\b.txt", false},
        {"/etc/passwd", false}, {"x..txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapnames::isPlainName(c.name), c.plain) << c.name;
}

TEST(MapNames, AnAutomaticNameNeverReplacesAFile)
{
    std::set<std::string> files;
    auto taken = [&files](const std::string& path) { return files.count(path) != 0; };
    EXPECT_EQ(mapnames::unusedName("Editor/Levels/Map_1.txt", taken), "Editor/Levels/Map_1.txt");
    files.insert("Editor/Levels/Map_1.txt");
    EXPECT_EQ(mapnames::unusedName("Editor/Levels/Map_1.txt", taken), "Editor/Levels/Map_1_2.txt");
    files.insert("Editor/Levels/Map_1_2.txt");
    files.insert("Editor/Levels/Map_1_3.txt");
    EXPECT_EQ(mapnames::unusedName("Editor/Levels/Map_1.txt", taken), "Editor/Levels/Map_1_4.txt");
    files.insert("noext");
    EXPECT_EQ(mapnames::unusedName("noext", taken), "noext_2");
}

} // namespace

#include "BenchLevel.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "level/LevelFormat.h"

namespace BenchLevel {

bool inSourceFolder(benchmark::State& state)
{
    if (::chdir(VOKRA_SOURCE_DIR) == 0)
        return true;
    state.SkipWithError("source folder not found");
    return false;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
}

LevelContents flatGround()
{
    LevelContents c;
    c.player.centre = QM::Vec2(-600.0f, 900.0f);
    c.cameraArea.area = QM::Rect(-1000.0f, -3000.0f, 13000.0f, 4200.0f);
    c.fallEdge.y = 3000.0f;
    c.gate.centre = QM::Vec2(11500.0f, 825.0f);
    SurfaceItem ground;
    ground.points = {QM::Vec2(-1000.0f, -3000.0f), QM::Vec2(-1000.0f, 1000.0f), QM::Vec2(12000.0f, 1000.0f),
                     QM::Vec2(12000.0f, -3000.0f)};
    c.surfaces.push_back(ground);
    c.surfaceCount = 1;
    return c;
}

namespace {

PropItem prop(const char* path, QM::Vec2 topLeft, bool dynamic)
{
    PropItem p;
    p.path = path;
    p.isDynamic = dynamic;
    p.rect = QM::Rect(topLeft.x, topLeft.y, 40.0f, 40.0f);
    p.density = 1.0f;
    p.friction = 0.5f;
    p.delay = -1.0f;
    return p;
}

} // namespace

BoxItem box(QM::Vec2 topLeft, bool dynamic) { return BoxItem{prop("Editor/Boxes/Vokra/block1.png", topLeft, dynamic)}; }

CircleItem disc(QM::Vec2 topLeft, bool dynamic)
{
    return CircleItem{prop("Editor/Circles/Vokra/level1circle.png", topLeft, dynamic)};
}

} // namespace BenchLevel

TempLevel::TempLevel(const LevelContents& contents)
{
    char folder[] = "/tmp/vokra-bench.XXXXXX";
    if (::mkdtemp(folder))
        path = std::string(folder) + "/level.txt";
    std::ofstream out(path);
    for (const QM::Line& line : LevelFormat::writeLines(contents))
        out << line.getText() << "\n";
}

TempLevel::~TempLevel()
{
    std::remove(path.c_str());
    ::rmdir(path.substr(0, path.rfind('/')).c_str());
}

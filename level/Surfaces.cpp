#include "level/Surfaces.h"

#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/PhysicsWorld.h"

Surfaces::Surfaces(const QM::Services& services)
    : LevelModule(services)
{
}

Surfaces::~Surfaces() = default;

bool Surfaces::noSurfaceExists() const
{
    for (int i = 0; i <= count; ++i)
        if (physics->hasSurface(keyOf(i)))
            return false;
    return true;
}

void Surfaces::clear()
{
    physics->clearSurfaces();
    current = 0;
    count = 0;
    editFirst = false;
    hoverLast = false;
    hoverFirst = false;
}

void Surfaces::collect(LevelContents& contents) const
{
    contents.surfaceCount = count;
    for (int i = 0; i <= count; ++i) {
        const std::string key = keyOf(i);
        if (!physics->hasSurface(key))
            continue;
        const QM::Surface* surface = physics->getSurface(key);
        if (surface->segments.empty())
            continue;
        SurfaceItem s;
        const QM::Segment& first = *surface->segments.front();
        s.points.push_back(QM::Vec2(first.x1, first.y1));
        for (const auto& segment : surface->segments)
            s.points.push_back(QM::Vec2(segment->x2, segment->y2));
        contents.surfaces.push_back(s);
    }
}

bool Surfaces::apply(const LevelItem& item)
{
    const auto* line = std::get_if<SurfaceItem>(&item);
    if (!line)
        return false;
    // Lines read from a file are numbered from 0 upwards in file order.
    const std::string key = keyOf(count);
    physics->buildSurface(line->points, key);
    ++count;
    return true;
}

/*
 * Tears a ground segment down: it leaves its grid, then its fixture and body leave the Box2D
 * world.
 */
#include "QMALengine/Segment.h"

#include <box2d/box2d.h>

#include "QMALengine/GroundGrid.h"

namespace QM {

Segment::~Segment()
{
    if (grid)
        grid->remove(Vec2(x1, y1), Vec2(x2, y2));
    if (!body)
        return;
    if (fixture)
        body->DestroyFixture(fixture);
    body->GetWorld()->DestroyBody(body);
}

} // namespace QM

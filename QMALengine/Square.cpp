/*
 * Destroys a box's fixture, then its body, in the Box2D world.
 */
#include "QMALengine/Square.h"

#include <box2d/box2d.h>

namespace QM {

Square::~Square()
{
    if (!body)
        return;
    if (fixture)
        body->DestroyFixture(fixture);
    body->GetWorld()->DestroyBody(body);
}

} // namespace QM

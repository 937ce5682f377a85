/*
 * Releases the disc's Box2D fixture and body, skipping a record without a body.
 */
#include "QMALengine/Circle.h"

#include <box2d/box2d.h>

namespace QM {

Circle::~Circle()
{
    if (!body)
        return;
    if (fixture)
        body->DestroyFixture(fixture);
    body->GetWorld()->DestroyBody(body);
}

} // namespace QM

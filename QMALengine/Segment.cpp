#include "QMALengine/Segment.h"

#include <box2d/box2d.h>

namespace QM {

Segment::~Segment()
{
    if (!body)
        return;
    if (fixture)
        body->DestroyFixture(fixture);
    body->GetWorld()->DestroyBody(body);
}

} // namespace QM

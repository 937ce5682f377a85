#include "QMALengine/Capsule.h"

#include <initializer_list>

#include <box2d/box2d.h>

namespace QM {

Capsule::~Capsule()
{
    if (!body)
        return;
    for (b2Fixture* f : {boxFixture, upperFixture, lowerFixture})
        if (f)
            body->DestroyFixture(f);
    body->GetWorld()->DestroyBody(body);
}

} // namespace QM

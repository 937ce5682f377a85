/*
 * Destroys the shot's fixture, then its body through the body's own world; does nothing when no
 * body was made.
 */
#include "QMALengine/Projectile.h"

#include <box2d/box2d.h>

namespace QM {

Projectile::~Projectile()
{
    if (!body)
        return;
    if (fixture)
        body->DestroyFixture(fixture);
    body->GetWorld()->DestroyBody(body);
}

} // namespace QM

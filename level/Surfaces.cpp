#include "level/Surfaces.h"

#include "QMALengine/GUISystem.h"
#include "QMALengine/PhysicsWorld.h"

Surfaces::Surfaces(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
                   QM::BitmapManager* bitmaps, QM::PhysicsWorld* physics)
    : renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      physics(physics),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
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

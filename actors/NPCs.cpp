#include "actors/NPCs.h"

#include "QMALengine/AnimationManager.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"

NPCs::NPCs(QM::RenderContext* context, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
           QM::BitmapManager* bitmaps)
    : context(context),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      animations(std::make_unique<QM::AnimationManager>(context)),
      sprites(std::make_unique<QM::ExtBitmapManager>(context)),
      gui(std::make_unique<QM::GUISystem>(input, context, fonts))
{
}

NPCs::~NPCs() = default;

void NPCs::add(int type, bool invert, float x, float y)
{
    NPCRecord record;
    record.key = std::to_string(nextKey);
    record.x = x;
    record.y = y;
    record.type = type;
    record.invert = invert;
    records.push_back(record);
    ++nextKey;
}

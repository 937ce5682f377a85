#include "actors/Dialogs.h"

#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"

Dialogs::Dialogs(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
                 QM::BitmapManager* bitmaps)
    : renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      dialogSystem(std::make_unique<QM::DialogSystem>(input, renderContext, fonts)),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
{
}

Dialogs::~Dialogs() = default;

void Dialogs::add(int titleSize, int textSize, const std::string& title, const std::string& text, float delay,
                  const QM::Rect& triggerArea)
{
    DialogRecord record;
    record.key = std::to_string(nextKey);
    record.triggerArea = triggerArea;
    record.titleSize = titleSize;
    record.textSize = textSize;
    record.title = title;
    record.text = text;
    record.delay = delay;
    records.push_back(record);
    ++nextKey;
}

void Dialogs::clear()
{
    records.clear();
    selected = 0;
    nextKey = 0;
}

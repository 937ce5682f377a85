/*
 * Keeps the level's dialog records and moves them between the editor and the level contents. add
 * gives each record the next numeric key, collect copies every record out as a DialogItem, and
 * apply takes DialogItems back in until the tab's bound leaves them out. The card system is built
 * here and ticked ahead of the GUI in updateStores.
 */
#include "actors/Dialogs.h"

#include "QMALengine/DialogSystem.h"
#include "QMALengine/GUISystem.h"
#include "level/LevelLimits.h"

Dialogs::Dialogs(const QM::Services& services)
    : RecordTab(services), dialogSystem(std::make_unique<QM::DialogSystem>(input, renderContext, fonts))
{
}

Dialogs::~Dialogs() = default;

void Dialogs::add(int titleSize, int textSize, const std::string& title, const std::string& text, float delay,
                  const QM::Rect& triggerArea)
{
    DialogRecord record;
    // Keys come from a counter, not the list size, so after a removal a new record does not take a
    // key another record still holds.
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
    // Besides the records, the left-out count, the limit notice and the selection start over.
    leftOutCount = 0;
    limitNotice = false;
    selected = 0;
    nextKey = 0;
}

void Dialogs::collect(LevelContents& contents) const
{
    for (const DialogRecord& record : records) {
        // Only level data goes out: key and triggered are not copied.
        DialogItem d;
        d.area = record.triggerArea;
        d.titleSize = record.titleSize;
        d.textSize = record.textSize;
        d.title = record.title;
        d.text = record.text;
        d.delay = record.delay;
        contents.dialogs.push_back(d);
    }
}

Dialogs::Bound Dialogs::bound() const { return {LevelLimits::maxDialogs, "dialog", "dialogs", "dialog_limit"}; }

bool Dialogs::apply(const LevelItem& item)
{
    const auto* dialog = std::get_if<DialogItem>(&item);
    if (!dialog)
        return false;
    // An item past the bound is still reported as taken (true) while it is left out.
    if (leavesOut())
        return true;
    add(dialog->titleSize, dialog->textSize, dialog->title, dialog->text, dialog->delay, dialog->area);
    return true;
}

void Dialogs::updateStores()
{
    dialogSystem->update();
    gui->update();
}

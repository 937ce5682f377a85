// The NPC tab of the level editor: its side panel, what the shared object editing needs to know
// of an NPC, and the NPCs' still pictures outside a run.

#include "actors/NPCs.h"

#include <algorithm>


#include "QMALengine/BitmapManager.h"
#include "QMALengine/Color.h"
#include "QMALengine/GUISystem.h"

namespace {

// An NPC's rectangle, world px.
constexpr float npcWidth = 200.0f;
constexpr float npcHeight = 300.0f;

} // namespace

void NPCs::buildPanel(float* focus, const QM::Rect& panel)
{
    startPanel(focus, panel);
    // The game loads the looks at start-up; a module built on its own loads them here.
    if (typeKeys.empty())
        loadAssets();
    // Outlines 3 design px thick at every zoom.
    lineWidth = 3.0f;

    // Thirteen rows down the panel, design units.
    const QM::Rect& p = panelRect;
    const auto row = [&p](int k) { return p.y + static_cast<float>(k) * p.h / 13.0f + 25.0f; };
    const float middle = p.x + p.w / 2.0f;
    const float leftX = p.x + p.w / 6.0f;
    const float rightX = p.x + p.w * (5.0f / 6.0f);

    buildSelectionRows(row(1), row(2), row(3), 50.0f);
    form.separator(p.h * 4.5f / 13.0f);

    form.label("type", QM::Rect(middle, row(5), p.w, 40.0f), "Type", 10);
    form.imageLabel("type_select", QM::Rect(middle, row(6), 150.0f, 50.0f), "0", "button");
    form.button("type_left", QM::Rect(leftX, row(6), 80.0f, 50.0f), "button_g", "<<", 12)
        .setOnClick([this](const std::string&) { stepLook(-1); });
    form.button("type_right", QM::Rect(rightX, row(6), 80.0f, 50.0f), "button_g", ">>", 12)
        .setOnClick([this](const std::string&) { stepLook(1); });
    form.separator(p.h * 7.5f / 13.0f);

    positionRows(middle, row(8), row(9), row(10));
    form.button("invert", QM::Rect(middle, row(11), 350.0f, 50.0f), "button_g", "INVERT", 12)
        .setOnClick([this](const std::string&) {
            if (hasSelection())
                records[static_cast<std::size_t>(selected)].invert = !records[static_cast<std::size_t>(selected)].invert;
            refreshPanel();
        });

    finishPanel({"add", "select", "left", "right", "remove", "type", "type_select", "type_left", "type_right",
                "position_reset", "position_text", "position_x_text", "position_x", "position_y_text", "position_y",
                "invert"});
}

void NPCs::stepLook(int step)
{
    // Only the four looks can be chosen; a look from outside them (a level file's) comes back
    // into range with either button.
    if (hasSelection()) {
        const int lastLook = static_cast<int>(typeKeys.size()) - 1;
        int& type = records[static_cast<std::size_t>(selected)].type;
        if (step < 0 && type > 0)
            type = std::min(type - 1, lastLook);
        else if (step > 0 && type < lastLook)
            type = std::max(type + 1, 0);
    }
    refreshPanel();
}

void NPCs::showValues()
{
    if (!hasSelection()) {
        gui->setTextInputText("position_x", "0.00");
        gui->setTextInputText("position_y", "0.00");
        gui->setTextLabelText("type_select", "0");
        return;
    }
    const NPCRecord& n = records[static_cast<std::size_t>(selected)];
    showNumber("position_x", n.x);
    showNumber("position_y", n.y);
    gui->setTextLabelText("type_select", std::to_string(n.type));
}

QM::Vec2 NPCs::anchor(int index) const
{
    const NPCRecord& n = records[static_cast<std::size_t>(index)];
    return QM::Vec2(n.x, n.y);
}

void NPCs::moveAnchor(int index, QM::Vec2 p)
{
    NPCRecord& n = records[static_cast<std::size_t>(index)];
    placeAnchor(n.x, n.y, p);
}

QM::Vec2 NPCs::focusPoint(int index, Focus) const
{
    const QM::Vec2 a = anchor(index);
    return QM::Vec2(a.x + npcWidth / 2.0f, a.y + npcHeight / 2.0f);
}

bool NPCs::picks(int index, QM::Vec2 m) const
{
    const QM::Vec2 a = anchor(index);
    return inPickBox(QM::Vec2(a.x + npcWidth / 2.0f, a.y + npcHeight / 2.0f), npcWidth, npcHeight, m);
}

void NPCs::destroyObject(int index)
{
    // Outside a run an NPC has no sprite.
    records.erase(records.begin() + index);
}

void NPCs::addDefault(QM::Vec2 p)
{
    // Centred on the point.
    add(0, false, p.x - npcWidth / 2.0f, p.y - npcHeight / 2.0f);
}

void NPCs::addCopy(int index, QM::Vec2 m)
{
    const NPCRecord n = records[static_cast<std::size_t>(index)];
    add(n.type, n.invert, m.x - npcWidth / 2.0f, m.y - npcHeight / 2.0f);
}

void NPCs::drawObjects() const
{
    for (const NPCRecord& n : records) {
        // A look the editor cannot show (a level file's) is left out rather than read past the list.
        if (n.type < 0 || static_cast<std::size_t>(n.type) >= typeKeys.size())
            continue;
        // Mirrored: drawn from the right edge leftwards into the same rectangle.
        bitmaps->draw(typeKeys[static_cast<std::size_t>(n.type)],
                      n.invert ? QM::Rect(n.x + npcWidth, n.y, -npcWidth, npcHeight)
                               : QM::Rect(n.x, n.y, npcWidth, npcHeight));
    }
}

void NPCs::drawHandles(QM::Vec2) const
{
    if (!hasSelection())
        return;
    const NPCRecord& n = records[static_cast<std::size_t>(selected)];
    drawPickBox(QM::Vec2(n.x + npcWidth / 2.0f, n.y + npcHeight / 2.0f), npcWidth, npcHeight);
}

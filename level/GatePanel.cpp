// The gate tab of the level editor: its side panel and dragging the gate in the view.

#include "level/Gate.h"

#include <cmath>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/RenderContext.h"
#include "level/PanelForm.h"
#include "level/PanelNumber.h"

namespace {

// One design pixel in world px per world px of view width (1 / 1920).
constexpr float perDesignX = 0.00052083336f;

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);

const char* const inputKeys[] = {"position_x", "position_y"};

} // namespace

void Gate::buildPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    // Outlines 3 design px thick at every zoom.
    lineWidth = 3.0f;
    gui->setNextButtonsFont("font", 12, white);
    separators = {0.0f};
    form.refresh = [this] { refreshPanel(); };

    // Centres and sizes in design units: three rows a tenth of the panel height apart.
    const QM::Rect& p = panelRect;
    const float row1 = p.y + p.h * 0.1f + 27.5f;
    const float row2 = p.y + p.h * 0.1f * 2.0f + 27.5f;
    const float row3 = p.y + p.h * 0.3f + 27.5f;
    const float letterX = p.x + p.w * 0.071428575f;
    const float fieldX = p.x + p.w * 0.5714286f;
    const float fieldW = p.w * 0.85714287f;

    form.button("position_reset",
                QM::Rect(p.x + p.w * 0.16666667f, row1, static_cast<float>(p.w * (2.0 / 7.0)), 40.0f), "button_g",
                "RESET", 8)
        .setOnClick([this](const std::string& k) { onPositionResetClick(k); });
    form.label("position_text", QM::Rect(p.x + p.w * 0.5f, row1, p.w, 40.0f), "Position", 10);
    const float rows[] = {row2, row3};
    for (int i = 0; i < 2; ++i) {
        const std::string key = inputKeys[i];
        form.label(key + "_text", QM::Rect(letterX, rows[i], p.w, 40.0f), i == 0 ? "X" : "Y", 10);
        form.input(key, QM::Rect(fieldX, rows[i], fieldW, 55.0f), 10, 8, "0.0",
                   [this](const std::string& k) { commitInput(k); });
    }
    hidePanel();
    showPanel();
}

void Gate::showPanel()
{
    panelVisible = true;
    modified = false;
    dragging = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    // Before the editor is built there are no widgets to show.
    if (form.isBuilt())
        form.setVisible(true);
}

void Gate::hidePanel()
{
    panelVisible = false;
    if (!form.isBuilt())
        return;
    form.setVisible(false);
    refreshPanel();
}

void Gate::refreshPanel()
{
    if (!form.isBuilt())
        return;
    form.endEdits();
    const QM::Vec2 c = getCentre();
    gui->setTextInputText("position_x", PanelForm::number(c.x));
    gui->setTextInputText("position_y", PanelForm::number(c.y));
}

void Gate::onPositionResetClick(const std::string&)
{
    setCentre(QM::Vec2(0.0f, 0.0f));
    refreshPanel();
    modified = true;
}

void Gate::commitInput(const std::string& key)
{
    // A commit counts as an edit even when the text is refused.
    modified = true;
    float v = 0.0f;
    if (PanelNumber::read(gui->getTextInputText(key), v) != PanelNumber::Reading::Number)
        return;
    QM::Vec2 c = getCentre();
    (key == "position_x" ? c.x : c.y) = v;
    setCentre(c);
}

void Gate::handleInput(bool overPanel)
{
    const QM::Vec2 m = mouseInWorld();
    const QM::Vec2 c = getCentre();
    if (input->keyPressed[ALLEGRO_KEY_C] && cameraFocus) {
        cameraFocus[0] = c.x;
        cameraFocus[1] = c.y;
    }
    if (!al_mouse_button_down(&input->mouse, 1))
        dragging = false;
    // A drag pauses while the mouse is over the panel or the toolbar.
    if (overPanel)
        return;
    if (input->mousePressed[1]) {
        const QM::Rect* r = sprites->getRect("gate");
        if (std::fabs(m.x - c.x) <= r->w * 0.5f && std::fabs(m.y - c.y) <= r->h * 0.5f) {
            dragging = true;
            grabOffset = QM::Vec2(m.x - c.x, m.y - c.y);
        }
        // A click in the view ends any typing in the panel, hit or not.
        refreshPanel();
    }
    if (!dragging)
        return;
    const QM::Vec2 moved(m.x - grabOffset.x, m.y - grabOffset.y);
    setCentre(moved);
    if (moved.x != c.x || moved.y != c.y) {
        gui->setTextInputText("position_x", PanelForm::number(moved.x));
        gui->setTextInputText("position_y", PanelForm::number(moved.y));
        modified = true;
    }
}

void Gate::drawHandles(QM::Vec2) const
{
    const QM::Vec2 m = mouseInWorld();
    const QM::Rect* r = sprites->getRect("gate");
    const float hw = r->w * 0.5f, hh = r->h * 0.5f;
    // The 1 x 1 px box at the mouse meets the gate; touching counts.
    const bool hovered = std::fabs(r->x - (m.x + 0.5f)) <= hw + 0.5f && std::fabs(r->y - (m.y + 0.5f)) <= hh + 0.5f;
    if (!renderContext->isVisible(r->x, r->y, hw, hh))
        return;
    const QM::Color colour = hovered ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(0.0f, 0.7f, 0.0f, 1.0f);
    al_draw_rectangle(r->x - hw, r->y - hh, r->x + hw, r->y + hh, colour.toAllegro(),
                      lineWidth * camera->viewWidth * perDesignX);
}

void Gate::drawPanel() const { form.draw(); }

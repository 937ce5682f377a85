// The player tab of the level editor: its side panel and the mouse editing in the view.

#include "level/Player.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>

#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/Color.h"
#include "QMALengine/Display.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "QMALengine/PhysicsWorld.h"
#include "QMALengine/RenderContext.h"
#include "level/LevelLimits.h"
#include "level/NoticeLook.h"
#include "level/PanelForm.h"
#include "level/PanelNumber.h"

namespace {

// What a panel widget is and where it sits: x as a fraction of the panel width, y on one of the
// panel's 14 rows.
enum class Kind { Label, Button, Input };
enum class Column { Title, Reset, Letter, Field };

struct Widget {
    const char* key;
    Kind kind;
    const char* text;
    Column column;
    int row;
};

// In drawing order: each group's RESET first, then its title, then letter and input pairs.
const Widget widgets[] = {
    {"position_reset", Kind::Button, "RESET", Column::Reset, 1},
    {"position_text", Kind::Label, "Player Position", Column::Title, 1},
    {"position_x_text", Kind::Label, "X", Column::Letter, 2},
    {"position_x", Kind::Input, "0.0", Column::Field, 2},
    {"position_y_text", Kind::Label, "Y", Column::Letter, 3},
    {"position_y", Kind::Input, "0.0", Column::Field, 3},
    {"camera_area_reset", Kind::Button, "RESET", Column::Reset, 5},
    {"camera_area_text", Kind::Label, "Camera Area", Column::Title, 5},
    {"camera_area_x_text", Kind::Label, "X", Column::Letter, 6},
    {"camera_area_x", Kind::Input, "0.0", Column::Field, 6},
    {"camera_area_y_text", Kind::Label, "Y", Column::Letter, 7},
    {"camera_area_y", Kind::Input, "0.0", Column::Field, 7},
    {"camera_area_w_text", Kind::Label, "W", Column::Letter, 8},
    {"camera_area_w", Kind::Input, "0.0", Column::Field, 8},
    {"camera_area_h_text", Kind::Label, "H", Column::Letter, 9},
    {"camera_area_h", Kind::Input, "0.0", Column::Field, 9},
    {"fall_edge_reset", Kind::Button, "RESET", Column::Reset, 11},
    {"fall_edge_text", Kind::Label, "Fall Edge", Column::Title, 11},
    {"fall_edge_y_text", Kind::Label, "Y", Column::Letter, 12},
    {"fall_edge_y", Kind::Input, "0.0", Column::Field, 12},
};

// The inputs in the order the refresh writes them.
const char* const inputKeys[] = {"position_x",    "position_y",    "camera_area_x", "camera_area_y",
                                 "camera_area_w", "camera_area_h", "fall_edge_y"};

// The smallest camera area the corner handles leave, world px.
constexpr float minimumArea = 5.0f;
constexpr float halfTurn = 3.1415927f; // rad

const QM::Color white(1.0f, 1.0f, 1.0f, 1.0f);

// The panel widget's centre and size, design units.
QM::Rect widgetRect(const Widget& w, const QM::Rect& p)
{
    const float y = p.y + p.h * (static_cast<float>(w.row) / 14.0f) + 27.5f;
    switch (w.column) {
    case Column::Title:
        return QM::Rect(p.x + (p.w / 3.0f) * 2.0f, y, p.w, 40.0f);
    case Column::Reset:
        return QM::Rect(p.x + p.w / 6.0f, y, static_cast<float>(p.w * (2.0 / 7.0)), 40.0f);
    case Column::Letter:
        return QM::Rect(p.x + p.w / 14.0f, y, p.w, 40.0f);
    case Column::Field:
        break;
    }
    return QM::Rect(p.x + p.w * (4.0f / 7.0f), y, p.w * (6.0f / 7.0f), 55.0f);
}

float distance(QM::Vec2 a, QM::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the object tabs show theirs, in the top bar above the panel and left of it as far as the
// view toggles (design px 1228): why a typed position was refused.
const char* const rangeNoticeKey = "range_notice";
constexpr float noticeLeft = 1228.0f;

// Whether play builds the player's capsule with its centre at c (world px): startRun makes it a
// quarter of the body wide and the body high, and it must lie whole within the world range.
bool capsuleBuilds(const Player& p, QM::Vec2 c)
{
    const QM::Vec2 half(p.bodySize.x * 0.25f, p.bodySize.y * 0.5f);
    return QM::PhysicsWorld::boxRefusal(c, half, 0.0f, false, 0.0f, 0.0f) == QM::PhysicsWorld::Refusal::None;
}

std::string rangeNotice() { return LevelLimits::rangeNotice("Position"); }

// Head, arms and gun where body frame 0 facing right has them, around the body centre c; their
// angles stay as they are.
void placeParts(Player& p, QM::Vec2 c)
{
    p.headRect = QM::Rect(c.x + p.headOffsets[0].x, c.y + p.headOffsets[0].y, p.headSize.x, p.headSize.y);
    p.armRect = QM::Rect(c.x + p.armOffsets[0].x, c.y + p.armOffsets[0].y, p.armSize.x, p.armSize.y);
    p.gunRect = QM::Rect(c.x + p.armOffsets[0].x + p.gunOffset.x, c.y + p.armOffsets[0].y + p.gunOffset.y,
                         p.gunSize.x, p.gunSize.y);
}

} // namespace

void Player::buildPanel(float* focus, const QM::Rect& panel)
{
    LevelModule::buildPanel(focus, panel);
    // Outlines 3 design px thick at every zoom.
    lineWidth = 3.0f;
    gui->setNextButtonsFont("font", 12, white);
    separators = {0.0f};
    form.refresh = [this] { refreshPanel(); };
    for (const Widget& w : widgets) {
        const QM::Rect r = widgetRect(w, panelRect);
        const std::string key = w.key;
        switch (w.kind) {
        case Kind::Label:
            form.label(key, r, w.text, 10);
            break;
        case Kind::Button: {
            auto& calls = form.button(key, r, "button_g", w.text, 8);
            if (key == "position_reset")
                calls.setOnClick([this](const std::string& k) { onPositionResetClick(k); });
            else if (key == "camera_area_reset")
                calls.setOnClick([this](const std::string& k) { onCameraAreaResetClick(k); });
            else
                calls.setOnClick([this](const std::string& k) { onFallEdgeResetClick(k); });
            break;
        }
        case Kind::Input:
            form.input(key, r, 10, 8, w.text, [this](const std::string& k) { commitInput(k); });
            break;
        }
        // Grey lines under the position group and under the camera-area group.
        if (key == "position_y")
            form.separator(panelRect.h * 0.32142857f);
        else if (key == "camera_area_h")
            form.separator(panelRect.h * 0.75f);
    }
    const float right = panelRect.x + panelRect.w;
    form.label(rangeNoticeKey, QM::Rect((noticeLeft + right) * 0.5f, panelRect.y - 25.0f, right - noticeLeft, 36.0f),
               rangeNotice(), 8);
    gui->setTextLabelBacking(rangeNoticeKey, NoticeLook::backing);
    hidePanel();
    showPanel();
}

void Player::showPanel()
{
    panelVisible = true;
    modified = false;
    dragging = false;
    movingArea = false;
    resizingArea = false;
    grabOffset = QM::Vec2(0.0f, 0.0f);
    // Before the editor is built there are no widgets to show.
    if (form.isBuilt()) {
        form.setVisible(true);
        gui->setTextLabelVisible(rangeNoticeKey, false);
    }
}

void Player::hidePanel()
{
    panelVisible = false;
    if (!form.isBuilt())
        return;
    form.setVisible(false);
    refreshPanel();
}

void Player::refreshPanel()
{
    if (!form.isBuilt())
        return;
    form.endEdits();
    const QM::Rect* body = sprites->getRect("player");
    const float values[] = {body->x,      body->y,      cameraArea.x, cameraArea.y,
                            cameraArea.w, cameraArea.h, fallEdgeY};
    for (std::size_t i = 0; i < std::size(inputKeys); ++i)
        gui->setTextInputText(inputKeys[i], PanelForm::number(values[i]));
}

void Player::onPositionResetClick(const std::string&)
{
    QM::Rect* body = sprites->getRect("player");
    body->x = 0.0f;
    body->y = 0.0f;
    gui->setTextLabelVisible(rangeNoticeKey, false);
    refreshPanel();
    modified = true;
}

void Player::onCameraAreaResetClick(const std::string&)
{
    cameraArea = QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
    refreshPanel();
    modified = true;
}

void Player::onFallEdgeResetClick(const std::string&)
{
    fallEdgeY = 2000.0f;
    refreshPanel();
    modified = true;
}

void Player::commitInput(const std::string& key)
{
    // A commit counts as an edit even when the text is refused.
    modified = true;
    gui->setTextLabelVisible(rangeNoticeKey, false);
    float v = 0.0f;
    const PanelNumber::Reading reading = PanelNumber::read(gui->getTextInputText(key), v);
    if (key == "camera_area_w" || key == "camera_area_h") {
        // A size that is no number at all counts as 0; one too large for a float is refused.
        if (reading == PanelNumber::Reading::OutOfRange)
            return;
        const float size = reading == PanelNumber::Reading::Number ? std::max(v, 0.0f) : 0.0f;
        (key == "camera_area_w" ? cameraArea.w : cameraArea.h) = size;
        return;
    }
    QM::Rect* body = sprites->getRect("player");
    if (key == "position_x" || key == "position_y") {
        // A number past a float is as far off as can be: refused with the rest out of range.
        if (reading == PanelNumber::Reading::NotNumber)
            return;
        const bool isX = key == "position_x";
        const float far = std::numeric_limits<float>::infinity();
        const QM::Vec2 c(isX ? (reading == PanelNumber::Reading::Number ? v : far) : body->x,
                         isX ? body->y : (reading == PanelNumber::Reading::Number ? v : far));
        if (!capsuleBuilds(*this, c)) {
            gui->setTextLabelVisible(rangeNoticeKey, true);
            return;
        }
        body->x = c.x;
        body->y = c.y;
        return;
    }
    if (reading != PanelNumber::Reading::Number)
        return;
    if (key == "camera_area_x")
        cameraArea.x = v;
    else if (key == "camera_area_y")
        cameraArea.y = v;
    else if (key == "fall_edge_y")
        fallEdgeY = v;
}

void Player::handleInput(bool overPanel, QM::Vec2 handleSize, bool skipParts)
{
    const QM::Vec2 m = mouseInWorld();
    QM::Rect* body = sprites->getRect("player");
    const QM::Vec2 c(body->x, body->y);

    if (input->keyPressed[ALLEGRO_KEY_C] && cameraFocus) {
        cameraFocus[0] = c.x;
        cameraFocus[1] = c.y;
    }
    if (!al_mouse_button_down(&input->mouse, 1)) {
        dragging = false;
        movingArea = false;
        resizingArea = false;
    }
    if (!overPanel) {
        const QM::Rect a = cameraArea;
        if (input->mousePressed[1]) {
            const float reach = handleSize.x * 0.5f;
            if (distance(m, QM::Vec2(a.x, a.y)) < reach) {
                movingArea = true;
            } else if (distance(m, QM::Vec2(a.x + a.w, a.y + a.h)) < reach) {
                resizingArea = true;
            } else if (std::fabs(c.x - m.x) <= body->w / 2.0f && std::fabs(c.y - m.y) <= body->h / 2.0f) {
                dragging = true;
                grabOffset = QM::Vec2(m.x - c.x, m.y - c.y);
            }
            // A click in the view ends any typing in the panel, hit or not.
            refreshPanel();
        }
        // Dragged past what play builds, the body stays where it was last taken.
        if (dragging && capsuleBuilds(*this, QM::Vec2(m.x - grabOffset.x, m.y - grabOffset.y))) {
            body->x = m.x - grabOffset.x;
            body->y = m.y - grabOffset.y;
            if (body->x != c.x || body->y != c.y) {
                gui->setTextInputText("position_x", PanelForm::number(body->x));
                gui->setTextInputText("position_y", PanelForm::number(body->y));
                modified = true;
            }
        } else if (movingArea) {
            // The top-left corner follows the mouse while the bottom-right one stays, down to 5 px.
            const float nw = a.x + a.w - m.x;
            const float nh = a.y + a.h - m.y;
            cameraArea.x = nw > minimumArea ? m.x : a.x + a.w - minimumArea;
            cameraArea.y = nh > minimumArea ? m.y : a.y + a.h - minimumArea;
            cameraArea.w = std::max(nw, minimumArea);
            cameraArea.h = std::max(nh, minimumArea);
            if (cameraArea.x != a.x || cameraArea.y != a.y || cameraArea.w != a.w || cameraArea.h != a.h) {
                gui->setTextInputText("camera_area_x", PanelForm::number(cameraArea.x));
                gui->setTextInputText("camera_area_y", PanelForm::number(cameraArea.y));
                gui->setTextInputText("camera_area_w", PanelForm::number(cameraArea.w));
                gui->setTextInputText("camera_area_h", PanelForm::number(cameraArea.h));
                modified = true;
            }
        } else if (resizingArea) {
            cameraArea.w = std::max(m.x - a.x, minimumArea);
            cameraArea.h = std::max(m.y - a.y, minimumArea);
            if (cameraArea.w != a.w || cameraArea.h != a.h) {
                gui->setTextInputText("camera_area_w", PanelForm::number(cameraArea.w));
                gui->setTextInputText("camera_area_h", PanelForm::number(cameraArea.h));
                modified = true;
            }
        }
    }
    // The figure is whole again after every update, whichever way its centre was changed.
    if (!skipParts)
        placeParts(*this, QM::Vec2(body->x, body->y));
}

void Player::drawCameraArea(bool onPlayerTab) const
{
    const QM::Rect& a = cameraArea;
    if (!renderContext->isVisible(a.x + a.w / 2.0f, a.y + a.h / 2.0f, a.w / 2.0f, a.h / 2.0f))
        return;
    const QM::Color colour = onPlayerTab ? QM::Color(1.0f, 0.3f, 0.3f, 1.0f) : QM::Color(0.8f, 0.0f, 0.0f, 1.0f);
    al_draw_rectangle(a.x, a.y, a.x + a.w, a.y + a.h, colour.toAllegro(), camera->viewWidth / 1920.0f * lineWidth);
}

void Player::drawHandles(QM::Vec2 handleSize) const
{
    const QM::Vec2 m = mouseInWorld();
    const QM::Rect* body = sprites->getRect("player");
    const float hw = body->w / 2.0f, hh = body->h / 2.0f;
    const bool hovered =
        std::fabs(body->x - (m.x + 0.5f)) <= hw + 0.5f && std::fabs(body->y - (m.y + 0.5f)) <= hh + 0.5f;
    if (renderContext->isVisible(body->x, body->y, hw, hh)) {
        const QM::Color colour = hovered ? QM::Color(0.0f, 1.0f, 0.0f, 1.0f) : QM::Color(0.0f, 0.7f, 0.0f, 1.0f);
        al_draw_rectangle(body->x - hw, body->y - hh, body->x + hw, body->y + hh, colour.toAllegro(),
                          camera->viewWidth / 1920.0f * lineWidth);
    }
    // A handle under the mouse dims, where the body outline brightens.
    const auto tint = [&](QM::Vec2 corner) {
        return distance(m, corner) < handleSize.x / 2.0f ? QM::Color(0.7f, 0.7f, 0.0f, 1.0f)
                                                         : QM::Color(1.0f, 1.0f, 0.0f, 1.0f);
    };
    const QM::Rect& a = cameraArea;
    const QM::Vec2 bottomRight(a.x + a.w, a.y + a.h);
    const QM::Vec2 topLeft(a.x, a.y);
    bitmaps->drawTinted("resize", QM::Rect(bottomRight.x, bottomRight.y, handleSize.x, handleSize.y), true,
                        tint(bottomRight));
    bitmaps->drawRotated("resize", QM::Rect(topLeft.x, topLeft.y, handleSize.x, handleSize.y), QM::Vec2(0.5f, 0.5f),
                         tint(topLeft), halfTurn);
}

void Player::drawPanel() const { form.draw(); }

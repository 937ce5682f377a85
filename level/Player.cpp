#include "level/Player.h"

#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Color.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"

namespace {

// Body frames 0 to 23 (8 x 3 sheet, row by row): shoulder and neck relative to the body centre,
// facing right, world px. Running (0-15), falling (16-19) and standing (20-23) lean differently.
const float armTable[24][2] = {
    {10.7f, -59.1f}, {11.2f, -58.0f}, {11.8f, -56.5f}, {11.0f, -55.2f}, {11.0f, -53.9f}, {10.9f, -55.0f},
    {11.1f, -56.8f}, {10.9f, -58.3f}, {11.4f, -60.6f}, {11.5f, -58.6f}, {11.7f, -57.3f}, {12.2f, -55.4f},
    {12.0f, -50.0f}, {11.8f, -50.9f}, {12.1f, -53.1f}, {12.6f, -54.6f}, {21.2f, -45.4f}, {19.5f, -46.0f},
    {17.4f, -46.2f}, {18.6f, -46.1f}, {-13.4f, -40.2f}, {-12.2f, -40.8f}, {-11.6f, -41.5f}, {-10.4f, -41.9f},
};
const float headTable[24][2] = {
    {20.0f, -82.5f}, {20.0f, -81.8f}, {20.0f, -80.5f}, {20.0f, -79.5f}, {20.0f, -78.4f}, {20.0f, -79.3f},
    {20.0f, -80.9f}, {20.0f, -82.1f}, {20.0f, -84.1f}, {20.0f, -82.8f}, {20.0f, -81.3f}, {20.0f, -79.4f},
    {20.0f, -74.2f}, {20.0f, -75.5f}, {20.0f, -77.3f}, {20.0f, -78.8f}, {27.0f, -70.5f}, {24.6f, -70.5f},
    {21.5f, -70.9f}, {23.2f, -70.6f}, {-9.4f, -63.9f},  {-8.3f, -64.5f},  {-8.0f, -65.0f},  {-7.0f, -65.0f},
};

} // namespace

Player::Player(QM::RenderContext* renderContext, QM::Input* input, QM::Camera* camera, QM::FontManager* fonts,
               QM::BitmapManager* bitmaps, QM::AnimationManager* animations, QM::SoundManager* sounds)
    : renderContext(renderContext),
      input(input),
      camera(camera),
      fonts(fonts),
      bitmaps(bitmaps),
      animations(animations),
      sounds(sounds),
      sprites(std::make_unique<QM::ExtBitmapManager>(renderContext)),
      gui(std::make_unique<QM::GUISystem>(input, renderContext, fonts))
{
}

Player::~Player() = default;

void Player::loadAssets()
{
    bitmaps->load("Resources/Images/Ingame/Player/head.png", "player_head");
    bitmaps->load("Resources/Images/Ingame/Player/armf.png", "player_armf");
    bitmaps->load("Resources/Images/Ingame/Player/armb.png", "player_armb");
    bitmaps->load("Resources/Images/Ingame/Player/gun.png", "player_gun");
    bitmaps->load("Resources/Images/Ingame/Player/shot.png", "player_shot");
    bitmaps->load("Resources/Images/Ingame/Player/health.png", "player_health");

    bodySize = QM::Vec2(200.0f, 300.0f);
    headSize = QM::Vec2(120.0f, 120.0f);
    gunSize = QM::Vec2(120.0f, 120.0f);
    armSize = QM::Vec2(120.0f, 120.0f);

    for (std::size_t i = 0; i < headOffsets.size(); ++i)
        headOffsets[i] = QM::Vec2(headTable[i][0], headTable[i][1]);
    for (std::size_t i = 0; i < armOffsets.size(); ++i)
        armOffsets[i] = QM::Vec2(armTable[i][0], armTable[i][1]);
    gunOffset = QM::Vec2(93.6f, 9.0f);

    animations->load("Resources/Images/Ingame/Player/body.png", 8, 3, "body");
    sprites->createAnimated(animations->clone(*animations->get("body")), QM::Rect(0.0f, 0.0f, bodySize.x, bodySize.y),
                            "player", true);
    // The sprite owns its copy of the sheet; the shared store keeps none.
    animations->destroy("body");

    headPivot = QM::Vec2(0.47f, 0.6f);
    armPivot = QM::Vec2(0.15f, 0.44f);
    gunPivot = QM::Vec2(0.41f, 0.66f);
    aimPivotOffsetY = -13.0f;

    setPosition(QM::Vec2(0.0f, 0.0f));

    sprites->saveAnimation("player", "stand", 20, 23, 3, true);
    sprites->saveAnimation("player", "run", 0, 15, 1, false);
    sprites->saveAnimation("player", "fall", 16, 19, 3, true);
}

void Player::clear()
{
    modified = false;
    setPosition(QM::Vec2(400.0f, 840.0f));
    startPosition = QM::Vec2(400.0f, 840.0f);
    cameraArea = QM::Rect(0.0f, 0.0f, 1920.0f, 1080.0f);
    fallEdgeY = 2000.0f;
    health = 5;
}

void Player::setPosition(QM::Vec2 c)
{
    QM::Rect* body = sprites->getRect("player");
    body->x = c.x;
    body->y = c.y;
    headRect = QM::Rect(c.x + headOffsets[0].x, c.y + headOffsets[0].y, headSize.x, headSize.y);
    armRect = QM::Rect(c.x + armOffsets[0].x, c.y + armOffsets[0].y, armSize.x, armSize.y);
    gunRect = QM::Rect(c.x + armOffsets[0].x + gunOffset.x, c.y + armOffsets[0].y + gunOffset.y, gunSize.x,
                       gunSize.y);
    headAngle = 0.0f;
    armAngle = 0.0f;
    gunAngle = 0.0f;
}

QM::Rect Player::getRect() const
{
    const QM::Rect* body = sprites->getRect("player");
    return QM::Rect(body->x - body->w / 2.0f, body->y - body->h / 2.0f, body->w, body->h);
}

void Player::drawObjects() const
{
    const QM::ExtBitmap* body = sprites->get("player");
    const QM::Color c(body->tint.r, body->tint.g, body->tint.b, body->alpha);
    bitmaps->drawRotated("player_armb", armRect, armPivot, c, armAngle);
    sprites->draw("player");
    bitmaps->drawRotated("player_gun", gunRect, gunPivot, c, gunAngle);
    bitmaps->drawRotated("player_head", headRect, headPivot, c, headAngle);
    bitmaps->drawRotated("player_armf", armRect, armPivot, c, armAngle);
}

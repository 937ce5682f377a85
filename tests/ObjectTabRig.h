#pragma once

#include <memory>
#include <string>

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/GUISystem.h"
#include "QMALengine/Input.h"
#include "EditorHarness.h"
#include "actors/Enemies.h"
#include "actors/Levers.h"

namespace testing_support {

// A widget centre of a side panel, design units.
struct At {
    float x, y;
};

// The camera panel on {1520, 120, 400, 960}: eighteen rows.
namespace cameraPanel {
const At add{1720, 198.33f}, select{1720, 251.67f}, left{1586.67f, 251.67f}, right{1853.33f, 251.67f},
    remove{1720, 305}, positionReset{1586.67f, 411.67f}, positionX{1748.57f, 465}, positionY{1748.57f, 518.33f},
    headReset{1586.67f, 625}, head{1748.57f, 678.33f}, holderReset{1586.67f, 785}, holder{1748.57f, 838.33f},
    sightReset{1586.67f, 945}, radius{1805.71f, 998.33f};
}
// The lever panel: fifteen rows.
namespace leverPanel {
const At add{1720, 209}, select{1720, 273}, left{1586.67f, 273}, right{1853.33f, 273}, remove{1720, 337},
    positionReset{1586.67f, 465}, positionX{1748.57f, 529}, positionY{1748.57f, 593}, angleReset{1586.67f, 721},
    angle{1748.57f, 785}, delayUse{1720, 913}, delay{1748.57f, 977};
}

// The real game in its editor on one object tab. The view rests at zoom 100 on (960, 540), so a
// design point of the editing area is the same world point (exactly so for multiples of 3 in the
// 1280 x 720 test window).
class ObjectTabRig : public ::testing::Test {
protected:
    void open(int tab)
    {
        game = std::make_unique<EditorHarness>(::testing::UnitTest::GetInstance()->current_test_info()->name());
        game->enterEditor();
        game->clickTab(tab);
        ASSERT_EQ(game->editorTab, tab);
    }

    void click(At p) { game->click(p.x, p.y); }
    // Click on an input, empty it, type, then Enter: three updates.
    void typeInto(At field, const std::string& text)
    {
        click(field);
        game->input->typed.push_back({ALLEGRO_KEY_DELETE, 0});
        for (char c : text)
            game->input->typed.push_back({0, static_cast<unsigned char>(c)});
        game->tick();
        game->pressAndTick(ALLEGRO_KEY_ENTER);
    }
    // ADD, then the new object's X typed in, and its Y when one is given.
    void addAt(At add, At positionX, At positionY, const std::string& x, const std::string& y = "")
    {
        click(add);
        typeInto(positionX, x);
        if (!y.empty())
            typeInto(positionY, y);
    }
    // A text longer than the input takes (a number beyond a float), set as if typed, then Enter.
    void typeBeyondLimit(LevelModule& tab, At field, const std::string& key, const std::string& text)
    {
        click(field);
        EXPECT_TRUE(tab.gui->getTextInput(key)->focused) << key;
        tab.gui->setTextInputText(key, text);
        game->pressAndTick(ALLEGRO_KEY_ENTER);
    }
    // Press at a point, move with the button held, release: a drag of three updates.
    void drag(float fromX, float fromY, float toX, float toY)
    {
        game->clickDesign(fromX, fromY);
        game->tick();
        game->mouseAtDesign(toX, toY);
        game->tick();
        game->releaseMouse();
        game->tick();
    }
    // The view back on (960, 540) after C or a step moved it.
    void recentre()
    {
        game->cameraFocus = {960.0f, 540.0f};
        game->tick();
    }

    std::string text(const LevelModule& tab, const std::string& key) { return tab.gui->getTextInputText(key); }
    // Where a sprite is fading to (or rests).
    static float fadeTarget(const QM::ExtBitmapManager& sprites, const std::string& key)
    {
        return sprites.get(key)->alphaTarget;
    }
    QM::Vec2 head(int i) const
    {
        const QM::Rect* r = game->enemies->sprites->getRect(game->enemies->records[i].headKey);
        return QM::Vec2(r->x, r->y);
    }
    QM::Vec2 topLeft(int i) const
    {
        const QM::Rect* r = game->levers->sprites->getRect(game->levers->records[i].key);
        return QM::Vec2(r->x, r->y);
    }

    std::unique_ptr<EditorHarness> game;
};

} // namespace testing_support

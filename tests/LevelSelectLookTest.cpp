// The level select as a player reads it: tinted level buttons keep their captions apart from
// their faces, and nothing of the menu background runs behind the typed map name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ActorsPlay.h"
#include "QMALengine/GUISystem.h"

namespace {

using testing_support::GameHarness;
using testing_support::Picture;

// Relative luminance of an sRGB pixel, 0 to 1.
double luminance(const Picture::Pixel& p)
{
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

// The pixels of a design-space rectangle (x, y its top-left corner) of the window's picture.
std::vector<Picture::Pixel> pixelsOf(const Picture& picture, float x, float y, float w, float h)
{
    const float sx = static_cast<float>(picture.width) / 1920.0f, sy = static_cast<float>(picture.height) / 1080.0f;
    std::vector<Picture::Pixel> pixels;
    for (int py = static_cast<int>(y * sy); py < static_cast<int>((y + h) * sy); ++py)
        for (int px = static_cast<int>(x * sx); px < static_cast<int>((x + w) * sx); ++px)
            pixels.push_back(picture.at(px, py));
    return pixels;
}

TEST(LevelSelectLook, TintedCaptionsStandOutAndNothingRunsBehindTheMapName)
{
    GameHarness game("select-look");
    game.clickDesign(672, 500); // Levels
    game.ticks(2);
    game.releaseMouse();
    game.mouseAtDesign(1900, 1060); // over nothing
    game.ticks(30);
    ASSERT_EQ(game.screen, Levels);
    ASSERT_TRUE(game.levelPacks[0].levels[0].unlocked);
    ASSERT_FALSE(game.levelPacks[0].levels[1].unlocked);
    const Picture picture = testing_support::drawAndRead(game);

    // Button 0 is green (unlocked), button 1 red (locked): the caption band's brightest pixel against
    // the face's typical one, as the contrast ratio of large text.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "green button" : "red button");
        std::vector<Picture::Pixel> band = pixelsOf(picture, 330, 470.0f + 100.0f * i, 300, 60);
        std::vector<double> lum;
        for (const Picture::Pixel& p : band)
            lum.push_back(luminance(p));
        std::sort(lum.begin(), lum.end());
        const double face = lum[lum.size() / 2], caption = lum.back();
        EXPECT_GE((caption + 0.05) / (face + 0.05), 2.5) << "caption " << caption << ", face " << face;
    }

    // The map-name field (not being edited) shows no hazard orange through it.
    int orange = 0;
    for (const Picture::Pixel& p : pixelsOf(picture, 1055, 640, 295, 70))
        if (p.r > p.b + 40 && p.g > p.b + 20)
            ++orange;
    EXPECT_EQ(orange, 0);
}

} // namespace

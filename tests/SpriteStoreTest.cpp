/*
 * Tests the sprite store through SpritesRig: it makes still sprites from clones of "lr" and
 * animated sprites from clones or shares of "anim", then checks their defaults, lookups, drawing
 * and updates. Each sprite takes over the image handed to it, so destroying a sprite or the stored
 * source must leave the other intact. Drawing is checked by probing pixels for rectangle
 * placement, centring, flipping about the pivot, alpha, tint, visibility, culling and camera
 * mapping. Missing keys must stop with a fatal message, and remade or missing entries must log
 * their INFO lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MediaTestImages.h"
#include "QMALengine/ExtBitmapManager.h"
#include "SpritesRig.h"
#include "TestSupport.h"

using media_test::blue;
using media_test::bytes;
using media_test::drawsAt;
using media_test::frameColour;
using media_test::probe;
using media_test::red;
using media_test::Rgba;

namespace {

// Sprites made, looked up, drawn and updated by the sprite store.
using Sprites = testing_support::SpritesRig;

TEST_F(Sprites, CreatingTakesOverTheImageAndStartsFromTheDefaults)
{
    // The image pointer is taken before the move, so the check below proves the sprite kept this
    // very image rather than copying it.
    std::unique_ptr<QM::Bitmap> copy = bitmaps.cloneByKey("lr");
    ALLEGRO_BITMAP* image = copy->image;
    QM::ExtBitmap* s = sprites.create(std::move(copy), QM::Rect(5, 6, 40, 30), "s", true);
    EXPECT_EQ(s->bitmap->image, image);
    EXPECT_EQ(*sprites.getRect("s"), QM::Rect(5, 6, 40, 30));
    // The source stays the full 20 x 10 picture while the destination is 40 x 30, so the picture
    // is stretched to fit the rectangle.
    EXPECT_EQ(*s->bitmap->source, QM::Rect(0, 0, 20, 10));
    EXPECT_EQ(sprites.getPath("s"), lrPath);
    EXPECT_TRUE(s->visible);
    EXPECT_TRUE(s->centred);
    EXPECT_FALSE(s->screenSpace);
    EXPECT_FALSE(s->animated);
    EXPECT_EQ(s->pivot, QM::Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->alpha, 1.0f);
    EXPECT_EQ(s->alphaStart, 1.0f);
    EXPECT_EQ(s->alphaTarget, 1.0f);
    EXPECT_EQ(s->tint, QM::Color(1, 1, 1));
    EXPECT_EQ(s->angle, 0.0f);
    EXPECT_FALSE(s->flipX || s->flipY || s->playing || s->alphaActive || s->tintActive);
    EXPECT_TRUE(sprites.getFrames("s").empty());

    // Writing through the rectangle moves the sprite.
    sprites.getRect("s")->x = 77;
    // getRect hands back the sprite's destination itself, not a copy, so writing x = 77 shows up
    // there.
    EXPECT_EQ(s->bitmap->destination->x, 77.0f);

    // createScreenSpace takes no centred flag, and the sprite comes out uncentred.
    QM::ExtBitmap* gui = sprites.createScreenSpace(bitmaps.cloneByKey("lr"), QM::Rect(1, 2, 3, 4), "gui");
    EXPECT_TRUE(gui->screenSpace);
    EXPECT_FALSE(gui->centred);
    // Destroying the sprites leaves the stored picture alone.
    sprites.destroy("s");
    sprites.destroy("gui");
    // (2, 2) lies in the red left half of the stored "lr", which still reads red after both clones
    // are destroyed.
    EXPECT_EQ(bytes(al_get_pixel(bitmaps.get("lr")->image, 2, 2)), red);
}

TEST_F(Sprites, AnimatedSpritesShowFramesOfTheirOwnCopy)
{
    QM::ExtBitmap* a = animated("a");
    EXPECT_TRUE(a->animated);
    EXPECT_EQ(a->frame, 0);
    // The sheet is 6 x 4 frames of 10 x 10, so its copy is 60 px wide.
    EXPECT_EQ(*a->bitmap->source, QM::Rect(0, 0, 10, 10)); // the frame size, over the sheet of its copy
    EXPECT_EQ(al_get_bitmap_width(a->bitmap->image), 60);
    EXPECT_NE(a->bitmap->image, animations.get("anim")->sheet->image);
    // The sprite's record does not copy its animation's sheet once more.
    EXPECT_EQ(a->bitmap->image, a->animation->sheet->image);
    EXPECT_EQ(sprites.getPath("a"), sheetPath);
    ASSERT_EQ(sprites.getFrames("a").size(), 24u);
    // The frames are the animation's own, in sheet order, 6 x 4 = 24 of them.
    EXPECT_EQ(sprites.getFrames("a")[7], a->animation->frames[7].get());

    // createAnimatedAt puts the top-left at the point and takes the frame size, giving 30, 40, 10,
    // 10.
    QM::ExtBitmap* at = sprites.createAnimatedAt(animations.clone(*animations.get("anim")), QM::Vec2(30, 40), "at");
    EXPECT_EQ(*sprites.getRect("at"), QM::Rect(30, 40, 10, 10));
    EXPECT_FALSE(at->centred);
    // The store's animation can go: the sprites hold their own.
    animations.destroy("anim");
    a->frame = 7;
    // (5, 5) is the middle of a 10 x 10 frame drawn uncentred at the origin.
    EXPECT_EQ(probe(5, 5, [&] { sprites.draw("a"); }), bytes(frameColour(7)));
}

TEST_F(Sprites, AnimatedSpritesOverASharedSheetOutliveTheStoredAnimation)
{
    // share, unlike clone, reuses the stored sheet's image, as the next check shows.
    QM::ExtBitmap* a = sprites.createAnimated(animations.share(*animations.get("anim")), QM::Rect(0, 0, 10, 10), "a",
                                              false);
    EXPECT_EQ(a->bitmap->image, animations.get("anim")->sheet->image);
    EXPECT_EQ(sprites.getPath("a"), sheetPath);
    // Frames 7 and 23 still draw after the stored animation is gone, so the shared sheet lives as
    // long as the sprite holds it.
    animations.destroy("anim");
    a->frame = 7;
    EXPECT_EQ(probe(5, 5, [&] { sprites.draw("a"); }), bytes(frameColour(7)));
    a->frame = 23;
    EXPECT_EQ(probe(5, 5, [&] { sprites.draw("a"); }), bytes(frameColour(23)));
}

TEST_F(Sprites, MissingKeysAndReplacing)
{
    EXPECT_FATAL(sprites.get("x"), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.draw("x"), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.fadeTo("x", 1, 0.1f, false, true, 0), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.playFrames("x", 0, 1, 0, false, 0), "ExtBitmap key \"x\" not found");
    EXPECT_FATAL(sprites.getRect("x"), "ExtBitmap key \"x\" not found");

    animated("a");
    EXPECT_FATAL(sprites.getSaved("a", "walk"), "Saved animation key \"walk\" not found");
    EXPECT_FATAL(sprites.playSaved("a", "walk"), "Saved animation key \"walk\" not found");

    testing::internal::CaptureStdout();
    // Reusing "a" replaces the animated sprite and logs "remade"; saving "walk" twice does the
    // same for the saved animation.
    still("a");
    sprites.saveAnimation("a", "walk", 0, 3, 2, false);
    sprites.saveAnimation("a", "walk", 4, 5, 1, true);
    sprites.destroy("a");
    sprites.destroy("a");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: ExtBitmap with key \"a\" remade\n"
                                                      "INFO: SavedAnimation with key \"walk\" remade\n"
                                                      "INFO: ExtBitmap with key \"a\" not found to destroy\n");
    // The second destroy of "a" only logs, and the store ends up empty.
    EXPECT_TRUE(sprites.sprites.empty());
}

TEST_F(Sprites, DrawnAtTheirRectangleCentredOrNotAndMirroredInPlace)
{
    still("top", QM::Rect(100, 100, 50, 20), false);
    still("mid", QM::Rect(100, 100, 50, 20), true);
    auto draw = [&](const char* key) { return [this, key] { sprites.draw(key); }; };
    // Centred: covers 75 .. 125 x 90 .. 110; top-left: 100 .. 150 x 100 .. 120.
    EXPECT_TRUE(drawsAt(76, 91, draw("mid")));
    EXPECT_FALSE(drawsAt(126, 111, draw("mid")));
    EXPECT_FALSE(drawsAt(99, 99, draw("top")));
    EXPECT_TRUE(drawsAt(149, 119, draw("top")));

    // Red on the left, blue on the right; flipped in place with the centre pivot.
    EXPECT_EQ(probe(101, 110, draw("top")), red);
    EXPECT_EQ(probe(148, 110, draw("top")), blue);
    // The flip mirrors about the centre pivot, so the rectangle stays at 100 .. 150 and the halves
    // swap.
    sprites.setFlip("top", true, false);
    EXPECT_EQ(probe(101, 110, draw("top")), blue);
    EXPECT_EQ(probe(148, 110, draw("top")), red);
    // Pivot at the left middle: the pivot's (red) edge stays on the rectangle's centre and the
    // mirrored picture extends to the left of it, blue at the far end.
    sprites.get("top")->pivot = QM::Vec2(0.0f, 0.5f);
    // The rectangle's centre x is 125, so the mirrored picture spans 75 .. 125.
    EXPECT_EQ(probe(123, 110, draw("top")), red);
    EXPECT_FALSE(drawsAt(126, 110, draw("top")));
    EXPECT_EQ(probe(76, 110, draw("top")), blue);

    // Alpha and tint reach the picture; a hidden sprite draws nothing.
    QM::ExtBitmap* mid = sprites.get("mid");
    mid->tint = QM::Color(0, 0, 0);
    // A black tint multiplies every channel to 0 but leaves alpha at 255.
    EXPECT_EQ(probe(80, 100, draw("mid")), (Rgba{0, 0, 0, 255}));
    mid->alpha = 0.0f;
    EXPECT_FALSE(drawsAt(80, 100, draw("mid")));
    mid->alpha = 1.0f;
    mid->visible = false;
    EXPECT_FALSE(drawsAt(80, 100, draw("mid")));
}

TEST_F(Sprites, WorldSpritesAreCulledAndScreenSpritesFollowTheCamera)
{
    // The cull edge for this 100 px wide centred sprite lies between x 2007.5 and 2008, so a
    // half-pixel move crosses it.
    still("w", QM::Rect(2007.5f, 540, 100, 50), true);
    EXPECT_TRUE(drawsAt(2007.5f, 540, [&] { sprites.draw("w"); }));
    sprites.getRect("w")->x = 2008.0f;
    EXPECT_FALSE(drawsAt(2008.0f, 540, [&] { sprites.draw("w"); }));
    context.noCulling = true;
    EXPECT_TRUE(drawsAt(2008.0f, 540, [&] { sprites.draw("w"); }));
    context.noCulling = false;

    // A screen-space sprite maps its 1920 x 1080 design rectangle onto the camera's view. With a
    // 3840 x 2160 view at (300, 200) the scale is 2, so design (1, 1) lands at (302, 202) in red
    // and (1918.5, 1078.5) at (4137, 2357) in blue.
    sprites.createScreenSpace(bitmaps.cloneByKey("lr"), QM::Rect(0, 0, 1920, 1080), "screen");
    camera.x = 300;
    camera.y = 200;
    camera.viewWidth = 3840;
    camera.viewHeight = 2160;
    EXPECT_EQ(probe(302, 202, [&] { sprites.draw("screen"); }), red);
    EXPECT_EQ(probe(4137, 2357, [&] { sprites.draw("screen"); }), blue);
    EXPECT_FALSE(drawsAt(298, 198, [&] { sprites.draw("screen"); }));
    camera.x = 100000; // never culled: it is wherever the view is
    EXPECT_TRUE(drawsAt(100002, 202, [&] { sprites.draw("screen"); }));
}

TEST_F(Sprites, UpdateRunsEverySpriteInTheOrderTheyWereMade)
{
    std::vector<std::string> order;
    for (const char* key : {"b", "a", "c"}) {
        still(key);
        // A single update ends each of these fades, and onEnd receives the sprite's key.
        sprites.fadeTo(key, 0.5f, 1.0f, false, true, 0)->onEnd = [&](std::string k) { order.push_back(k); };
    }
    sprites.update();
    // The keys are made as b, a, c, which is not alphabetical, so this order shows creation order.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

} // namespace

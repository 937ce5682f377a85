#pragma once

#include <string>

#include <gtest/gtest.h>

#include "MediaTestImages.h"
#include "QMALengine/AnimationManager.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/ExtBitmapManager.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

namespace testing_support {

// A sprite store over a camera at {0, 0, 1920, 1080}, a bitmap store with "lr" (20 x 10, red left
// half, blue right half), and a 24-frame animation "anim" (6 x 4 frames of 10 x 10).
class SpritesRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        using media_test::rgb;
        testing_support::startAllegro();
        dir = testing_support::makeScratchDir("sprites");
        lrPath = media_test::writeImage(dir + "/lr.png", 20, 10, rgb(255, 0, 0), {{QM::Rect(10, 0, 10, 10), rgb(0, 0, 255)}});
        sheetPath = media_test::writeSheet(dir + "/anim.png", 6, 4, 10, 10);
        bitmaps.load(lrPath, "lr");
        animations.load(sheetPath, 6, 4, "anim");
    }

    QM::ExtBitmap* still(const std::string& key, const QM::Rect& rect = QM::Rect(0, 0, 20, 10), bool centred = false)
    {
        return sprites.create(bitmaps.cloneByKey("lr"), rect, key, centred);
    }
    QM::ExtBitmap* animated(const std::string& key)
    {
        return sprites.createAnimated(animations.clone(*animations.get("anim")), QM::Rect(0, 0, 10, 10), key, false);
    }

    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::BitmapManager bitmaps{&context};
    QM::AnimationManager animations{&context};
    QM::ExtBitmapManager sprites{&context};
    std::string dir, lrPath, sheetPath;
};

} // namespace testing_support

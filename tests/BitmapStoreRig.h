#pragma once

#include <string>

#include <gtest/gtest.h>

#include "MediaTestImages.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

namespace testing_support {

// A store over a camera at {0, 0, 1920, 1080}, without a window, and a few pictures on disk:
// "red" 40 x 20 solid, "split" 300 x 600 red with a green band at y 500..600 and a blue right half
// in the top part, "lr" 20 x 10 red left half and blue right half.
class BitmapStoreRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        using media_test::rgb;
        testing_support::startAllegro();
        dir = testing_support::makeScratchDir("bitmaps");
        redPath = media_test::writeImage(dir + "/red.png", 40, 20, rgb(255, 0, 0));
        greenPath = media_test::writeImage(dir + "/green.png", 30, 10, rgb(0, 255, 0));
        splitPath = media_test::writeImage(dir + "/split.png", 300, 600, rgb(255, 0, 0),
                                           {{QM::Rect(150, 0, 150, 500), rgb(0, 0, 255)},
                                            {QM::Rect(0, 500, 300, 100), rgb(0, 255, 0)}});
        lrPath = media_test::writeImage(dir + "/lr.png", 20, 10, rgb(255, 0, 0), {{QM::Rect(10, 0, 10, 10), rgb(0, 0, 255)}});
    }

    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::BitmapManager store{&context};
    std::string dir, redPath, greenPath, splitPath, lrPath;
};

} // namespace testing_support

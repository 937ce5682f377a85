#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "CapturedLog.h"
#include "MediaTestImages.h"
#include "QMALengine/BitmapManager.h"
#include "QMALengine/Camera.h"
#include "QMALengine/RenderContext.h"
#include "TestSupport.h"

namespace {

using testing_support::capturedLog;

// Pictures named by a level file come from anyone: whatever the path holds, tryLoad answers at
// once with an image or with one ERROR line, and the store holds nothing under the key.
TEST(BitmapTryLoad, AnythingButAnImageIsOneErrorLineNeverTheEnd)
{
    namespace fs = std::filesystem;
    testing_support::startAllegro();
    const std::string dir = testing_support::makeScratchDir("trybitmaps");
    const std::string good = media_test::writeImage(dir + "/good.png", 40, 20, media_test::rgb(255, 0, 0));
    std::ofstream(dir + "/text.png") << "PLY 300 800\n";
    {
        std::ifstream in(good, std::ios::binary);
        std::string head(60, '\0');
        in.read(&head[0], 60);
        std::ofstream(dir + "/cut.png", std::ios::binary) << head; // a PNG cut short
    }
    fs::copy_file(good, dir + "/huge.png");
    fs::resize_file(dir + "/huge.png", QM::BitmapManager::maxImageBytes + 1); // sparse: no disk used
    fs::create_directories(dir + "/folder.png");

    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::BitmapManager store{&context};
    const std::string paths[] = {dir + "/missing.png", dir + "/folder.png", "/dev/zero", dir + "/text.png",
                                 dir + "/cut.png",     dir + "/huge.png",   ""};
    for (const std::string& path : paths) {
        const std::string refusal = "ERROR: Bitmap path \"" + path + "\" is no image that can be read; not loaded\n";
        const std::size_t refusedBefore = store.refusedLoads;
        store.load(good, "img");
        EXPECT_EQ(capturedLog([&] { EXPECT_EQ(store.tryLoad(path, "img"), nullptr); }),
                  "INFO: Bitmap with key \"img\" rewrote\n" + refusal)
            << path;
        EXPECT_EQ(store.bitmaps.find("img"), nullptr) << path;
        std::unique_ptr<QM::Bitmap> share;
        EXPECT_EQ(capturedLog([&] { share = store.tryShare(path); }), refusal) << path;
        EXPECT_EQ(share, nullptr) << path;
        EXPECT_EQ(store.decoded.count(path), 0u) << path;
        EXPECT_EQ(store.refusedLoads, refusedBefore + 2) << path;
    }
    QM::Bitmap* loaded = nullptr;
    EXPECT_EQ(capturedLog([&] { loaded = store.tryLoad(good, "img"); }), "");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(store.get("img"), loaded);
    EXPECT_EQ(loaded->path, good);
    EXPECT_EQ(*loaded->source, QM::Rect(0, 0, 40, 20));
}

// A picture shown by many objects of a level is read from disk once: while one record shares its
// pixels, every other object gets them without the file being opened again (gone from the disk
// by then, it is still no refusal). Once the last record is gone, the file is read anew.
TEST(BitmapTryShare, PixelsInUseAreSharedWithoutReadingTheFileAgain)
{
    namespace fs = std::filesystem;
    testing_support::startAllegro();
    const std::string dir = testing_support::makeScratchDir("tryshare");
    const std::string path = media_test::writeImage(dir + "/crate.png", 30, 10, media_test::rgb(0, 0, 255));

    QM::Camera camera{nullptr};
    QM::RenderContext context{nullptr, &camera};
    QM::BitmapManager store{&context};
    std::unique_ptr<QM::Bitmap> first = store.tryShare(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first->source, QM::Rect(0, 0, 30, 10));
    EXPECT_EQ(first->path, path);
    EXPECT_TRUE(first->isShared());

    fs::remove(path);
    std::unique_ptr<QM::Bitmap> second;
    EXPECT_EQ(capturedLog([&] { second = store.tryShare(path); }), "");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->image, first->image);
    EXPECT_EQ(store.refusedLoads, 0u);

    first.reset();
    second.reset();
    EXPECT_EQ(store.tryShare(path), nullptr);
    EXPECT_EQ(store.refusedLoads, 1u);
}

} // namespace

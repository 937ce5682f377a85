#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "QMALengine/Display.h"
#include "QMALengine/DisplayPreset.h"
#include "QMALengine/Input.h"
#include "QMALengine/Log.h"
#include "TestSupport.h"

// The tests' own display preset: a 1280 x 720 window, or the one a program of the tests of what
// the window's size changes is built for.
#ifndef VOKRA_TEST_PRESET
#define VOKRA_TEST_PRESET Window1280x720
#endif
const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::VOKRA_TEST_PRESET;

namespace {

// The scratch folders this process made, removed when its tests end: a run of the suite makes
// hundreds of copies of the data folders, and left behind they fill the disk.
std::vector<std::filesystem::path>& scratchDirs()
{
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}

// The window testDisplay made, kept for the process's tests and destroyed after them.
QM::Display* sharedDisplay = nullptr;

// Destroys the shared window and ends Allegro while every library is still whole: left to the
// handler at exit, Allegro's teardown ran after the OpenGL driver's own exit handlers.
void endAllegro()
{
    if (sharedDisplay) {
        al_destroy_display(sharedDisplay->display);
        delete sharedDisplay;
        sharedDisplay = nullptr;
    }
    QM::shutDownCore();
}

} // namespace

namespace testing_support {

void startAllegro()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    QM::initCore();
}

QM::Display* testDisplay()
{
    if (!sharedDisplay) {
        startAllegro();
        sharedDisplay = new QM::Display("Vokra test", QM::buildPreset);
    }
    return sharedDisplay;
}

std::string sourceDir() { return VOKRA_SOURCE_DIR; }

std::string makeScratchDir(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() /
                         ("vokra-test-" + name + "-" + std::to_string(static_cast<long>(::getpid())));
    fs::remove_all(dir);
    fs::create_directories(dir);
    scratchDirs().push_back(dir);
    return dir.string();
}

std::string copyDataFolders(const std::string& name)
{
    namespace fs = std::filesystem;
    const std::string dir = makeScratchDir(name);
    for (const char* folder : {"Resources", "Editor", "QMALengine/glsl"}) {
        const fs::path from = fs::path(sourceDir()) / folder;
        if (fs::exists(from)) {
            fs::create_directories(fs::path(dir) / folder);
            fs::copy(from, fs::path(dir) / folder, fs::copy_options::recursive);
        }
    }
    return dir;
}

void holdKey(QM::Input& input, int keycode, bool down)
{
    if (input.keyDown(keycode) == down)
        return;
    ALLEGRO_EVENT e{};
    e.type = down ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP;
    e.keyboard.keycode = keycode;
    input.handleEvent(e);
}

} // namespace testing_support

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QM::setFatalHandler([](const std::string& heading, const std::string& text) {
        throw testing_support::FatalError(heading, text);
    });
    // A child forked by a test inherits the list; only the process that made the folders
    // removes them.
    const pid_t testProcess = ::getpid();
    const int result = RUN_ALL_TESTS();
    if (::getpid() == testProcess) {
        endAllegro();
        std::error_code ignored;
        for (const std::filesystem::path& dir : scratchDirs())
            std::filesystem::remove_all(dir, ignored);
    }
    return result;
}

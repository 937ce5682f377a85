// A whole level: the input is a level file, loaded as the level select loads a map, started,
// stepped for a few ticks with the player running and shooting, drawn once and stopped. Runs in a
// copy of the game's data folders (given by VOKRA_FUZZ_DATA, made by the run script) under an X
// screen. A crash, a Box2D assertion, a fatal error or a sanitizer report is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/DisplayPreset.h"
#include "QMALengine/Input.h"
#include "QMALengine/Log.h"
#include "game/Game.h"

const QM::DisplayPreset QM::buildPreset = QM::DisplayPreset::Window1280x720;

namespace {

class FuzzGame : public Game {
public:
    void start() { startUp("Vokra fuzz"); }
    void tick()
    {
        update();
        input->endFrame();
    }
    void frame()
    {
        al_clear_to_color(al_map_rgba_f(0.0f, 0.0f, 0.0f, 1.0f));
        draw();
        al_flip_display();
    }
};

FuzzGame* game = nullptr;
std::string levelPath;

// A key held as the event queue reports it: down until its KEY_UP.
void holdKey(QM::Input& input, int keycode, bool down)
{
    ALLEGRO_EVENT e{};
    e.type = down ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP;
    e.keyboard.keycode = keycode;
    input.handleEvent(e);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* data = std::getenv("VOKRA_FUZZ_DATA");
    if (!data || ::chdir(data) != 0) {
        std::fprintf(stderr, "VOKRA_FUZZ_DATA must name a copy of the data folders (Resources, Editor, ...)\n");
        std::exit(2);
    }
    QM::setFatalHandler([](const std::string& heading, const std::string& text) {
        std::fprintf(stderr, "fatal error: %s: %s\n", heading.c_str(), text.c_str());
        std::abort();
    });
    if (!std::getenv("VOKRA_FUZZ_LOG"))
        std::freopen("/dev/null", "w", stdout);
    // One file per process: several may fuzz in the same data copy.
    levelPath = std::string(data) + "/Editor/Levels/fuzzed-" + std::to_string(static_cast<long>(::getpid())) + ".txt";
    std::filesystem::create_directories(std::string(data) + "/Editor/Levels");
    game = new FuzzGame();
    game->start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::ofstream(levelPath, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes),
                                                                        static_cast<std::streamsize>(size));
    // A map loaded by name: a win unlocks nothing in the pack files.
    game->levelIndex = -1;
    game->levelPath = levelPath;
    game->startLevel(levelPath);
    game->screen = Ingame;
    QM::Input& input = *game->input;
    input.mouse.x = 1200;
    input.mouse.y = 300;
    holdKey(input, ALLEGRO_KEY_D, true);
    for (int t = 0; t < 8; ++t) {
        // Run right, jump once, shoot twice.
        input.keyPressed[ALLEGRO_KEY_W] = t == 1;
        input.mousePressed[1] = t == 2 || t == 5;
        game->tick();
    }
    holdKey(input, ALLEGRO_KEY_D, false);
    game->frame();
    game->stopLevel();
    game->screen = MainMenu;
    game->tick();
    return 0;
}

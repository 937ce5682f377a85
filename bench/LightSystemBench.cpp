#include <benchmark/benchmark.h>

#include <string>

#include <unistd.h>

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/LightSystem.h"
#include "QMALengine/RenderContext.h"

namespace {

// The uniform upload of a full light system (100 lights), once per update in the game.
// Needs a display: run under Xvfb.
void BM_UploadUniforms100Lights(benchmark::State& state)
{
    if (::chdir(VOKRA_SOURCE_DIR) != 0) {
        state.SkipWithError("source folder not found");
        return;
    }
    QM::initCore();
    QM::Display display("Vokra bench", QM::DisplayPreset::Window1280x720);
    QM::Camera camera(&display);
    QM::RenderContext rc(&display, &camera);
    {
        QM::LightSystem lights(&rc);
        for (int i = 0; i < QM::LightSystem::maxLights; ++i)
            lights.addLight(std::to_string(i), QM::Vec2(static_cast<float>(i) * 19.0f, 300.0f),
                            QM::Color(1.0f, 0.5f, 0.25f), 150.0f, 2.0f);
        for (auto _ : state)
            lights.uploadUniforms();
        al_use_shader(nullptr);
        al_destroy_shader(lights.shader);
    }
    al_destroy_display(display.display);
}
BENCHMARK(BM_UploadUniforms100Lights)->Unit(benchmark::kMicrosecond);

} // namespace

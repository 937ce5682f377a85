/*
 * Keeps keyed point lights and the GLSL shader that draws them. The constructor builds the shader
 * against this context's display and leaves it in use; any failure ends the process with the
 * shader's log. Lights sit in an insertion-ordered `KeyedMap`. Each setter and getter goes through
 * `getLight`, which logs a missing key and returns nullptr, so a wrong key changes nothing and
 * reads give fallback values. `uploadUniforms` packs the lights into two flat arrays in that order
 * and sends them, with their count, the switch, the camera view and the window size, to the shader
 * in use.
 */
#include "QMALengine/LightSystem.h"

#include "QMALengine/Camera.h"
#include "QMALengine/Display.h"
#include "QMALengine/Log.h"
#include "QMALengine/RenderContext.h"

namespace QM {

namespace {

// Puts double quotes around a key for the log lines.
std::string quoted(const std::string& key) { return "\"" + key + "\""; }

// Uses the shader's own build log as the fatal message.
[[noreturn]] void shaderFailed(ALLEGRO_SHADER* shader) { fatalError(al_get_shader_log(shader)); }

} // namespace

LightSystem::LightSystem(RenderContext* renderContext) : renderContext(renderContext)
{
    // A shader belongs to the OpenGL context it is made in: the one of this context's display,
    // not whichever the thread drew to last (none at all once another display was destroyed).
    if (renderContext && renderContext->display && renderContext->display->display)
        al_set_target_backbuffer(renderContext->display->display);
    // Null means no GLSL shader could be made for the current target's display.
    shader = al_create_shader(ALLEGRO_SHADER_GLSL);
    if (!shader)
        fatalError("Shader not created: the display needs OpenGL with the programmable pipeline.");
    // The paths are relative to the working folder. A missing or failing file ends in
    // `shaderFailed` with the shader log.
    if (!al_attach_shader_source_file(shader, ALLEGRO_VERTEX_SHADER, "QMALengine/glsl/Shaders/lights.vert"))
        shaderFailed(shader);
    if (!al_attach_shader_source_file(shader, ALLEGRO_PIXEL_SHADER, "QMALengine/glsl/Shaders/lights.frag"))
        shaderFailed(shader);
    if (!al_build_shader(shader))
        shaderFailed(shader);
    // The `al_set_shader_*` calls in `uploadUniforms` act on the shader in use, so it is left in
    // use here.
    al_use_shader(shader);
}

LightSystem::~LightSystem() { clear(); }

bool LightSystem::addLight(const std::string& key, Vec2 position, Color color, float intensity, float hardness)
{
    // The cap is checked before the key. With 100 lights, remaking an existing key returns false
    // and keeps the old light.
    if (lights.size() >= static_cast<std::size_t>(maxLights)) {
        logInfo("Max lights reached");
        return false;
    }
    if (lights.contains(key)) {
        logInfo("Light with key " + quoted(key) + " remade");
        // Removing before inserting moves the remade light to the end of the order; a plain
        // `insert` would keep its place.
        removeLight(key);
    }
    auto light = std::make_unique<Light>();
    *light = Light{position.x, position.y, color.r, color.g, color.b, intensity, hardness};
    lights.insert(key, std::move(light));
    return true;
}

Light* LightSystem::getLight(const std::string& key, const std::string& caller)
{
    Light* light = lights.find(key);
    if (!light)
        logError("Light key " + quoted(key) + " not found (" + caller + ")");
    return light;
}

void LightSystem::setPosition(const std::string& key, Vec2 position)
{
    // On a missing key, `getLight` has already logged it and the light is left untouched.
    if (Light* light = getLight(key, "setPosition")) {
        light->x = position.x;
        light->y = position.y;
    }
}

void LightSystem::setColor(const std::string& key, Color color)
{
    if (Light* light = getLight(key, "setColor")) {
        light->r = color.r;
        light->g = color.g;
        light->b = color.b;
    }
}

void LightSystem::setIntensity(const std::string& key, float intensity)
{
    if (Light* light = getLight(key, "setIntensity"))
        light->intensity = intensity;
}

void LightSystem::setHardness(const std::string& key, float hardness)
{
    if (Light* light = getLight(key, "setHardness"))
        light->hardness = hardness;
}

Vec2 LightSystem::getPosition(const std::string& key)
{
    const Light* light = getLight(key, "getPosition");
    return light ? Vec2(light->x, light->y) : Vec2();
}

Color LightSystem::getColor(const std::string& key)
{
    const Light* light = getLight(key, "getColor");
    return light ? Color(light->r, light->g, light->b, 1.0f) : Color(0.0f, 0.0f, 0.0f, 1.0f);
}

float LightSystem::getIntensity(const std::string& key)
{
    const Light* light = getLight(key, "getIntensity");
    return light ? light->intensity : 0.0f;
}

float LightSystem::getHardness(const std::string& key)
{
    const Light* light = getLight(key, "getHardness");
    return light ? light->hardness : 0.0f;
}

void LightSystem::removeLight(const std::string& key)
{
    // `take` returns an empty pointer when the key is absent. A found light is freed when the
    // returned owner goes out of scope.
    if (!lights.take(key))
        logInfo("Light with key " + quoted(key) + " not found to clear");
}

// Only the lights go; the shader stays.
void LightSystem::clear() { lights.clear(); }

void LightSystem::uploadUniforms()
{
    const int n = static_cast<int>(lights.size());
    // With no lights, only `lights_on` is set; the other uniforms keep their last values in the
    // shader.
    if (n == 0) {
        al_set_shader_bool("lights_on", false);
        return;
    }
    int i = 0;
    for (const auto& entry : lights) {
        const Light& l = *entry.second;
        // Light `i` fills `lightPos[3i..3i+2]` and `lightColor[4i..4i+3]`. The third light (`i` =
        // 2) writes `lightPos[6..8]` and `lightColor[8..11]`.
        float* pos = &lightPos[i * 3];
        pos[0] = l.x;
        pos[1] = l.y;
        pos[2] = l.hardness;
        float* col = &lightColor[i * 4];
        col[0] = l.r;
        col[1] = l.g;
        col[2] = l.b;
        col[3] = l.intensity;
        ++i;
    }
    // The count `n` tells Allegro how many vectors of the array to send.
    al_set_shader_float_vector("light_pos", 3, lightPos, n);
    al_set_shader_float_vector("light_color", 4, lightColor, n);
    al_set_shader_int("light_num", n);
    // `lightsOn` reaches the shader only when at least one light exists.
    al_set_shader_bool("lights_on", lightsOn);
    // Unlike the constructor, this dereferences the context's camera and display without checks,
    // so both must be set by now.
    const Camera& camera = *renderContext->camera;
    const float view[4] = {camera.x, camera.y, camera.viewWidth, camera.viewHeight};
    al_set_shader_float_vector("camera_trans", 4, view, 1);
    const Display& display = *renderContext->display;
    const float window[2] = {static_cast<float>(display.windowWidth), static_cast<float>(display.windowHeight)};
    al_set_shader_float_vector("window_size", 2, window, 1);
}

} // namespace QM

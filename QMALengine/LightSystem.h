#pragma once

#include <string>

#include <allegro5/allegro.h>

#include "QMALengine/Color.h"
#include "QMALengine/KeyedMap.h"
#include "QMALengine/Light.h"
#include "QMALengine/Vec2.h"

namespace QM {

class RenderContext;

// Up to 100 keyed point lights and the shader that draws them. The shader is built from
// "QMALengine/glsl/Shaders/lights.vert" and "lights.frag" (relative to the working folder) and
// left in use; uploadUniforms feeds it the lights and the camera once per update.
class LightSystem {
public:
    static constexpr int maxLights = 100;

    explicit LightSystem(RenderContext* renderContext);
    // Frees the lights; the shader is destroyed by its owner with al_destroy_shader.
    ~LightSystem();
    LightSystem(const LightSystem&) = delete;
    LightSystem& operator=(const LightSystem&) = delete;

    // False (and nothing stored) once 100 lights exist. The colour's alpha is not kept.
    bool addLight(const std::string& key, Vec2 position, Color color, float intensity, float hardness);
    // The light, or nullptr after an ERROR line naming the caller.
    Light* getLight(const std::string& key, const std::string& caller);

    void setPosition(const std::string& key, Vec2 position);
    void setColor(const std::string& key, Color color);
    void setIntensity(const std::string& key, float intensity);
    void setHardness(const std::string& key, float hardness);
    // A missing key gives zeros (a black colour with alpha 1).
    Vec2 getPosition(const std::string& key);
    Color getColor(const std::string& key);
    float getIntensity(const std::string& key);
    float getHardness(const std::string& key);

    void removeLight(const std::string& key);
    void clear();
    // Into the shader in use: the lights, the switch, the camera view and the window size.
    void uploadUniforms();

    RenderContext* renderContext;
    ALLEGRO_SHADER* shader = nullptr;
    // Insertion-ordered, so the lights reach the shader in a defined order.
    KeyedMap<Light> lights;
    float lightPos[maxLights * 3] = {};   // x, y, hardness per light
    float lightColor[maxLights * 4] = {}; // r, g, b, intensity per light
    bool lightsOn = true;
};

} // namespace QM

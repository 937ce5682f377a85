// Fragment stage of the lights shader. Unlit it gives what Allegro's own pipeline gives (tinted
// texel or plain vertex colour, then Allegro's alpha test). Lit, the colour is multiplied by
// the light reaching the pixel: an ambient that keeps unlit parts readable at half brightness,
// plus every point light, which may lift a pixel above its own colour and tints it near the centre.
#ifdef GL_ES
precision highp float;
#endif

#define MAX_LIGHTS 100

uniform sampler2D al_tex;
uniform bool al_use_tex;
uniform bool al_alpha_test;
uniform int al_alpha_func;
uniform float al_alpha_test_val;

// Per light: centre x, y in world px and hardness.
uniform vec3 light_pos[MAX_LIGHTS];
// Per light: r, g, b (0..1) and intensity, the reach in world px.
uniform vec4 light_color[MAX_LIGHTS];
uniform int light_num;
uniform bool lights_on;
// The camera view in world px: x, y of its top-left corner, width, height.
uniform vec4 camera_trans;
// The window in px.
uniform vec2 window_size;

varying vec4 varying_color;
varying vec2 varying_texcoord;

// What is left lit where no light reaches: the unlit picture at half brightness.
const float AMBIENT = 0.5;
// How far light may brighten a pixel beyond its own colour.
const float MAX_GAIN = 1.6;
// How much of a light's own colour is laid over the lit pixels near its centre.
const float GLOW = 0.18;

// Allegro's render functions: never, always, <, ==, <=, >, !=, >=.
bool passesAlphaTest(float alpha)
{
    if (al_alpha_func == 1) return true;
    if (al_alpha_func == 2) return alpha < al_alpha_test_val;
    if (al_alpha_func == 3) return alpha == al_alpha_test_val;
    if (al_alpha_func == 4) return alpha <= al_alpha_test_val;
    if (al_alpha_func == 5) return alpha > al_alpha_test_val;
    if (al_alpha_func == 6) return alpha != al_alpha_test_val;
    if (al_alpha_func == 7) return alpha >= al_alpha_test_val;
    return false;
}

// The world point under this pixel. gl_FragCoord counts rows from the window's bottom,
// the world's y grows downwards.
vec2 worldPoint()
{
    vec2 onWindow = vec2(gl_FragCoord.x, window_size.y - gl_FragCoord.y);
    return camera_trans.xy + onWindow * (camera_trans.zw / window_size);
}

// The gain of every light at a world point (rgb) and the glow of their colours near their centres.
vec3 lightAt(vec2 world, out vec3 glow)
{
    vec3 sum = vec3(AMBIENT);
    glow = vec3(0.0);
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= light_num)
            break;
        float reach = light_color[i].a;
        if (reach <= 0.0)
            continue;
        // 1 at the centre, 0 at the reach; hardness 1 falls off linearly, larger values keep
        // the light full longer and end it more sharply, smaller ones fade it softly.
        float left = clamp(1.0 - distance(world, light_pos[i].xy) / reach, 0.0, 1.0);
        float shaped = pow(left, 1.0 / max(light_pos[i].z, 0.01));
        sum += light_color[i].rgb * shaped;
        glow += light_color[i].rgb * shaped * shaped * GLOW;
    }
    glow = min(glow, vec3(GLOW));
    return min(sum, vec3(MAX_GAIN));
}

void main()
{
    vec4 c = varying_color;
    if (al_use_tex)
        c = varying_color * texture2D(al_tex, varying_texcoord);
    if (al_alpha_test && !passesAlphaTest(c.a))
        discard;
    if (lights_on) {
        vec3 glow;
        vec3 gain = lightAt(worldPoint(), glow);
        // Allegro's colours are premultiplied: the glow is scaled by the pixel's alpha too.
        c.rgb = min(c.rgb * gain + glow * c.a, vec3(c.a));
    }
    gl_FragColor = c;
}

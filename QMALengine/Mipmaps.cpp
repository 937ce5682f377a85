#include "QMALengine/Mipmaps.h"

#include <cmath>

#include <allegro5/allegro_opengl.h>

namespace QM {

namespace {

// Column c (0 across, 1 down) of the product of the view and projection transforms, scaled to the
// target's px: how far one unit moves on the target.
float pixelsPerUnit(int c)
{
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    if (!target)
        return 1.0f;
    const ALLEGRO_TRANSFORM* view = al_get_current_transform();
    const ALLEGRO_TRANSFORM* projection = al_get_current_projection_transform();
    if (!view || !projection)
        return 1.0f;
    ALLEGRO_TRANSFORM both = *view;
    al_compose_transform(&both, projection);
    // Clip space spans 2 across the target's width (height).
    const float x = both.m[c][0] * 0.5f * static_cast<float>(al_get_bitmap_width(target));
    const float y = both.m[c][1] * 0.5f * static_cast<float>(al_get_bitmap_height(target));
    return std::sqrt(x * x + y * y);
}

// GL_EXT_texture_filter_anisotropic's names (core in OpenGL 4.6), which the system's headers may
// leave out.
constexpr GLenum textureMaxAnisotropy = 0x84FE;
constexpr GLenum maxTextureMaxAnisotropy = 0x84FF;

using GetFloat = void (*)(GLenum, GLfloat*);
using GenSamplers = void (*)(GLsizei, GLuint*);
using IsSampler = GLboolean (*)(GLuint);
using SamplerParameterInt = void (*)(GLuint, GLenum, GLint);
using SamplerParameterFloat = void (*)(GLuint, GLenum, GLfloat);
using BindSampler = void (*)(GLuint, GLuint);

// The OpenGL calls an anisotropic read takes, through Allegro: the game links no OpenGL itself.
struct SamplerCalls {
    GenSamplers gen = nullptr;
    IsSampler isSampler = nullptr;
    SamplerParameterInt parameterInt = nullptr;
    SamplerParameterFloat parameterFloat = nullptr;
    BindSampler bind = nullptr;
    // The most samples the driver takes along a squeezed side; 0 where it cannot read so.
    float most = 0.0f;
    // The samplers made on the current display: enlarged px sampled nearest (0) or filtered (1),
    // as the picture's own flags have them.
    GLuint samplers[2] = {0, 0};
};

// The calls of the current display, looked up once a display: the tests make several in turn.
SamplerCalls& samplerCalls()
{
    static ALLEGRO_DISPLAY* display = nullptr;
    static SamplerCalls calls;
    ALLEGRO_DISPLAY* current = al_get_current_display();
    if (current == display)
        return calls;
    display = current;
    calls = SamplerCalls();
    if (!current || !(al_get_display_flags(current) & ALLEGRO_OPENGL))
        return calls;
    if ((!al_have_opengl_extension("GL_EXT_texture_filter_anisotropic") &&
         !al_have_opengl_extension("GL_ARB_texture_filter_anisotropic")) ||
        !al_have_opengl_extension("GL_ARB_sampler_objects"))
        return calls;
    const auto getFloat = reinterpret_cast<GetFloat>(al_get_opengl_proc_address("glGetFloatv"));
    calls.gen = reinterpret_cast<GenSamplers>(al_get_opengl_proc_address("glGenSamplers"));
    calls.isSampler = reinterpret_cast<IsSampler>(al_get_opengl_proc_address("glIsSampler"));
    calls.parameterInt = reinterpret_cast<SamplerParameterInt>(al_get_opengl_proc_address("glSamplerParameteri"));
    calls.parameterFloat =
        reinterpret_cast<SamplerParameterFloat>(al_get_opengl_proc_address("glSamplerParameterf"));
    calls.bind = reinterpret_cast<BindSampler>(al_get_opengl_proc_address("glBindSampler"));
    if (!getFloat || !calls.gen || !calls.isSampler || !calls.parameterInt || !calls.parameterFloat || !calls.bind)
        return calls;
    GLfloat most = 0.0f;
    getFloat(maxTextureMaxAnisotropy, &most);
    // 2 is the least a driver with the extension offers; less means the query failed.
    calls.most = most >= 2.0f ? most : 0.0f;
    return calls;
}

// The sampler of the current display that reads a mipmapped picture anisotropically, enlarged
// px as magLinear says; made the first time (again when the display's was lost), 0 when it cannot
// be made.
GLuint anisotropicSampler(SamplerCalls& calls, bool magLinear)
{
    GLuint& sampler = calls.samplers[magLinear ? 1 : 0];
    if (sampler && calls.isSampler(sampler))
        return sampler;
    sampler = 0;
    calls.gen(1, &sampler);
    if (!sampler)
        return 0;
    // As Allegro's own textures are read, but for the filter across the mipmaps.
    calls.parameterInt(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    calls.parameterInt(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    calls.parameterInt(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    calls.parameterInt(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    calls.parameterFloat(sampler, textureMaxAnisotropy, calls.most);
    return sampler;
}

} // namespace

Mipmaps::Reading Mipmaps::reading(float across, float down, bool anisotropic)
{
    if (!(across > 0.0f) || !(down > 0.0f))
        return Reading::AsItIs;
    const float more = across < down ? across : down;
    const float less = across < down ? down : across;
    if (!(more < 0.5f))
        return Reading::AsItIs;
    if (!(less > 2.0f * more))
        return Reading::Mipmapped;
    return anisotropic ? Reading::Anisotropic : Reading::AsItIs;
}

Mipmaps::Draw::Draw(ALLEGRO_BITMAP* image, float sourceW, float sourceH, float drawnW, float drawnH)
{
    if (!image)
        return;
    ALLEGRO_BITMAP* picture = al_get_parent_bitmap(image) ? al_get_parent_bitmap(image) : image;
    const int flags = al_get_bitmap_flags(picture);
    if (flags & ALLEGRO_MEMORY_BITMAP)
        return;
    // The camera's zoom and the window's size together.
    const float across = std::fabs(drawnW) * pixelsPerUnit(0) / std::fabs(sourceW);
    const float down = std::fabs(drawnH) * pixelsPerUnit(1) / std::fabs(sourceH);
    SamplerCalls& calls = samplerCalls();
    const Reading how = reading(across, down, calls.most > 0.0f);
    if (how == Reading::AsItIs)
        return;
    if (!(flags & ALLEGRO_MIPMAP)) {
        // Converted where it lies: the records, shares and frames that point at it keep pointing
        // at it. Enlarged it is drawn as it was (unfiltered on a 1920 x 1080 window).
        ALLEGRO_STATE state;
        al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP);
        al_set_new_bitmap_flags(flags | ALLEGRO_MIPMAP | ALLEGRO_MIN_LINEAR);
        al_set_new_bitmap_format(al_get_bitmap_format(picture));
        al_convert_bitmap(picture);
        al_restore_state(&state);
    }
    if (how != Reading::Anisotropic)
        return;
    // Allegro reads the drawn picture on texture unit 0.
    if (const GLuint sampler = anisotropicSampler(calls, (flags & ALLEGRO_MAG_LINEAR) != 0)) {
        calls.bind(0, sampler);
        sampled = true;
    }
}

Mipmaps::Draw::~Draw()
{
    if (sampled)
        samplerCalls().bind(0, 0);
}

} // namespace QM

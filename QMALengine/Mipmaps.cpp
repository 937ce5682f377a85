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
using GetInteger = void (*)(GLenum, GLint*);
using BindTexture = void (*)(GLenum, GLuint);
using TexParameterFloat = void (*)(GLenum, GLenum, GLfloat);

// The OpenGL calls the anisotropic filter takes, through Allegro: the game links no OpenGL itself.
struct AnisotropyCalls {
    GetFloat getFloat = nullptr;
    GetInteger getInteger = nullptr;
    BindTexture bindTexture = nullptr;
    TexParameterFloat texParameter = nullptr;
    // The most samples the driver takes along a squeezed side; 0 where it filters only plainly.
    float most = 0.0f;
};

// The calls of the current display, looked up once a display: the tests make several in turn.
const AnisotropyCalls& anisotropy()
{
    static ALLEGRO_DISPLAY* display = nullptr;
    static AnisotropyCalls calls;
    ALLEGRO_DISPLAY* current = al_get_current_display();
    if (current == display)
        return calls;
    display = current;
    calls = AnisotropyCalls();
    if (!current || !(al_get_display_flags(current) & ALLEGRO_OPENGL))
        return calls;
    if (!al_have_opengl_extension("GL_EXT_texture_filter_anisotropic") &&
        !al_have_opengl_extension("GL_ARB_texture_filter_anisotropic"))
        return calls;
    calls.getFloat = reinterpret_cast<GetFloat>(al_get_opengl_proc_address("glGetFloatv"));
    calls.getInteger = reinterpret_cast<GetInteger>(al_get_opengl_proc_address("glGetIntegerv"));
    calls.bindTexture = reinterpret_cast<BindTexture>(al_get_opengl_proc_address("glBindTexture"));
    calls.texParameter = reinterpret_cast<TexParameterFloat>(al_get_opengl_proc_address("glTexParameterf"));
    if (!calls.getFloat || !calls.getInteger || !calls.bindTexture || !calls.texParameter)
        return calls;
    GLfloat most = 0.0f;
    calls.getFloat(maxTextureMaxAnisotropy, &most);
    // 2 is the least a driver with the extension offers; less means the query failed.
    calls.most = most >= 2.0f ? most : 0.0f;
    return calls;
}

// Lets the driver read picture's texture along each side at that side's own scale.
void filterAnisotropically(ALLEGRO_BITMAP* picture, const AnisotropyCalls& calls)
{
    const GLuint texture = al_get_opengl_texture(picture);
    if (!texture)
        return;
    // Allegro remembers which texture it bound last; it gets that one back.
    GLint bound = 0;
    calls.getInteger(GL_TEXTURE_BINDING_2D, &bound);
    calls.bindTexture(GL_TEXTURE_2D, texture);
    calls.texParameter(GL_TEXTURE_2D, textureMaxAnisotropy, calls.most);
    calls.bindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

} // namespace

bool Mipmaps::wanted(float across, float down, bool anisotropic)
{
    if (!(across > 0.0f) || !(down > 0.0f))
        return false;
    const float more = across < down ? across : down;
    const float less = across < down ? down : across;
    if (!(more < 0.5f))
        return false;
    return anisotropic || !(less > 2.0f * more);
}

void Mipmaps::beforeDraw(ALLEGRO_BITMAP* image, float sourceW, float sourceH, float drawnW, float drawnH)
{
    if (!image)
        return;
    ALLEGRO_BITMAP* picture = al_get_parent_bitmap(image) ? al_get_parent_bitmap(image) : image;
    const int flags = al_get_bitmap_flags(picture);
    if (flags & (ALLEGRO_MIPMAP | ALLEGRO_MEMORY_BITMAP))
        return;
    // The camera's zoom and the window's size together.
    const float across = std::fabs(drawnW) * pixelsPerUnit(0) / std::fabs(sourceW);
    const float down = std::fabs(drawnH) * pixelsPerUnit(1) / std::fabs(sourceH);
    const AnisotropyCalls& calls = anisotropy();
    if (!wanted(across, down, calls.most > 0.0f))
        return;
    // Converted where it lies: the records, shares and frames that point at it keep pointing at it.
    // Enlarged it is drawn as it was (unfiltered on a 1920 x 1080 window).
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS | ALLEGRO_STATE_TARGET_BITMAP);
    al_set_new_bitmap_flags(flags | ALLEGRO_MIPMAP | ALLEGRO_MIN_LINEAR);
    al_set_new_bitmap_format(al_get_bitmap_format(picture));
    al_convert_bitmap(picture);
    al_restore_state(&state);
    if (calls.most > 0.0f)
        filterAnisotropically(picture, calls);
}

} // namespace QM

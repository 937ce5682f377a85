// Vertex stage of the lights shader: passes colour and texture coordinates through exactly as
// Allegro's built-in pipeline does, so an unlit picture is the same picture.
attribute vec4 al_pos;
attribute vec4 al_color;
attribute vec2 al_texcoord;

uniform mat4 al_projview_matrix;
uniform bool al_use_tex_matrix;
uniform mat4 al_tex_matrix;

varying vec4 varying_color;
varying vec2 varying_texcoord;

void main()
{
    vec2 uv = al_texcoord;
    if (al_use_tex_matrix) {
        vec4 moved = al_tex_matrix * vec4(al_texcoord, 0.0, 1.0);
        uv = moved.xy;
    }
    varying_texcoord = uv;
    varying_color = al_color;
    gl_Position = al_projview_matrix * al_pos;
}

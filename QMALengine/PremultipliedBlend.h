#pragma once

#include <allegro5/allegro.h>

namespace QM {

// While it lives, draws blend as premultiplied colour: Allegro's glyphs hold colour times alpha,
// and the game's own blender (alpha times source) would take the alpha twice at their edges, which
// thins small text to a faint trace. Text is written into its layers under it, and the layers,
// holding premultiplied px from then on, are drawn under it with a tint of (a, a, a, a).
class PremultipliedBlend {
public:
    PremultipliedBlend()
    {
        al_store_state(&saved, ALLEGRO_STATE_BLENDER);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    }
    ~PremultipliedBlend() { al_restore_state(&saved); }
    PremultipliedBlend(const PremultipliedBlend&) = delete;
    PremultipliedBlend& operator=(const PremultipliedBlend&) = delete;

private:
    ALLEGRO_STATE saved;
};

} // namespace QM

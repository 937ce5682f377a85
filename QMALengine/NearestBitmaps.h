#pragma once

#include <allegro5/allegro.h>

namespace QM {

// While it lives, new bitmaps (and clones) sample their nearest px. For what is made at the
// window's own px and drawn one px for one (text, widgets, copies of screen pictures): filtering
// would give the same px there and only cost time on every frame.
class NearestBitmaps {
public:
    NearestBitmaps()
    {
        al_store_state(&saved, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
        al_set_new_bitmap_flags(al_get_new_bitmap_flags() & ~(ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR | ALLEGRO_MIPMAP));
    }
    ~NearestBitmaps() { al_restore_state(&saved); }
    NearestBitmaps(const NearestBitmaps&) = delete;
    NearestBitmaps& operator=(const NearestBitmaps&) = delete;

private:
    ALLEGRO_STATE saved;
};

} // namespace QM

#pragma once

#include <allegro5/allegro_audio.h>

namespace QM {

// A looping piece of audio with its own instance on the default mixer, silent until its user
// starts it (al_play_sample_instance) and playing until stopped (al_stop_sample_instance).
class Song {
public:
    Song() = default;
    // The sample first (which stops the instance), then the instance.
    ~Song();
    Song(const Song&) = delete;
    Song& operator=(const Song&) = delete;

    ALLEGRO_SAMPLE* sample = nullptr;
    ALLEGRO_SAMPLE_INSTANCE* instance = nullptr;
};

} // namespace QM

#pragma once

#include <memory>
#include <string>

#include <allegro5/allegro_audio.h>

#include "QMALengine/KeyedMap.h"
#include "QMALengine/Song.h"

namespace QM {

// Frees an Allegro sample held by a store.
struct SampleDeleter {
    void operator()(ALLEGRO_SAMPLE* sample) const { al_destroy_sample(sample); }
};

// The game's audio: samples played once when something happens, and songs that loop until their
// user stops them. The owner reserves the voices on the default mixer (al_reserve_samples).
class SoundManager {
public:
    SoundManager() = default;
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    ALLEGRO_SAMPLE* loadSound(const std::string& path, const std::string& key);
    // The song's instance loops, is attached to the default mixer and does not play yet.
    Song* loadSong(const std::string& path, const std::string& key);
    ALLEGRO_SAMPLE* getSound(const std::string& key) const;
    Song* getSong(const std::string& key) const;
    // Once, at full gain, centred, normal speed; nothing plays when every voice is busy.
    void playSound(const std::string& key) const;
    void destroySound(const std::string& key);
    void destroySong(const std::string& key);

    // Both insertion-ordered (KeyedMap).
    KeyedMap<ALLEGRO_SAMPLE, SampleDeleter> sounds;
    KeyedMap<Song> songs;
};

} // namespace QM

/*
 * Loads, finds, plays and frees the game's one-shot samples and looping songs, each kept under a
 * key in an insertion-ordered map. Loading under a key already held frees the old entry first. A
 * failed load, a failed instance or an unknown key on get calls fatalError, while destroying an
 * unknown key only logs.
 */
#include "QMALengine/SoundManager.h"

#include "QMALengine/Log.h"

namespace QM {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

SoundManager::~SoundManager()
{
    // Sounds are cleared before songs here, whereas the members alone would go in reverse
    // declaration order, songs first.
    sounds.clear();
    songs.clear();
}

ALLEGRO_SAMPLE* SoundManager::loadSound(const std::string& path, const std::string& key)
{
    if (sounds.contains(key)) {
        logInfo("Sound with key " + quoted(key) + " remade");
        destroySound(key);
    }
    ALLEGRO_SAMPLE* sample = al_load_sample(path.c_str());
    if (!sample)
        fatalError("Sound path " + quoted(path) + " not found or initialization failed");
    // The store takes ownership; the pointer returned lives until the key is reloaded or
    // destroyed.
    return sounds.insert(key, std::unique_ptr<ALLEGRO_SAMPLE, SampleDeleter>(sample));
}

Song* SoundManager::loadSong(const std::string& path, const std::string& key)
{
    if (songs.contains(key)) {
        logInfo("Song with key " + quoted(key) + " remade");
        destroySong(key);
    }
    auto song = std::make_unique<Song>();
    song->sample = al_load_sample(path.c_str());
    if (!song->sample)
        fatalError("Song path " + quoted(path) + " not found or initialization failed");
    song->instance = al_create_sample_instance(song->sample);
    if (!song->instance)
        fatalError("Song path " + quoted(path) + " not found or initialization failed");
    // Looping is set before the instance is attached, and nothing starts it here.
    al_set_sample_instance_playmode(song->instance, ALLEGRO_PLAYMODE_LOOP);
    // Without a sound device there is no default mixer: the song then stays silent.
    if (ALLEGRO_MIXER* mixer = al_get_default_mixer())
        al_attach_sample_instance_to_mixer(song->instance, mixer);
    else
        logInfo("Song with key " + quoted(key) + " has no mixer to play on");
    return songs.insert(key, std::move(song));
}

ALLEGRO_SAMPLE* SoundManager::getSound(const std::string& key) const
{
    ALLEGRO_SAMPLE* sample = sounds.find(key);
    if (!sample)
        fatalError("Sound key " + quoted(key) + " not found");
    return sample;
}

Song* SoundManager::getSong(const std::string& key) const
{
    Song* song = songs.find(key);
    if (!song)
        fatalError("Sound key " + quoted(key) + " not found");
    return song;
}

void SoundManager::playSound(const std::string& key) const
{
    // Gain 1, pan 0, speed 1, played once; no sample id is kept, so this play cannot be stopped
    // later.
    al_play_sample(getSound(key), 1.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void SoundManager::destroySound(const std::string& key)
{
    if (!sounds.take(key))
        logInfo("Sound with key " + quoted(key) + " not found to destroy");
}

void SoundManager::destroySong(const std::string& key)
{
    if (!songs.take(key))
        logInfo("Song with key " + quoted(key) + " not found to destroy");
}

} // namespace QM

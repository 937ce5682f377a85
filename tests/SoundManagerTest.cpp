#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include <allegro5/allegro_audio.h>

#include "QMALengine/SoundManager.h"
#include "TestSupport.h"

namespace {

// A short 16-bit mono tone (frames at 44.1 kHz) saved as WAV into the scratch folder.
std::string writeTone(const std::string& path, unsigned int frames)
{
    auto* data = static_cast<int16_t*>(al_malloc(frames * sizeof(int16_t)));
    for (unsigned int i = 0; i < frames; ++i)
        data[i] = static_cast<int16_t>(8000.0 * std::sin(i * 0.0627));
    ALLEGRO_SAMPLE* tone = al_create_sample(data, frames, 44100, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_1, true);
    al_save_sample(path.c_str(), tone);
    al_destroy_sample(tone);
    return path;
}

class SoundStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::startAllegro();
        ASSERT_TRUE(al_reserve_samples(30));
        dir = testing_support::makeScratchDir("sounds");
        tonePath = writeTone(dir + "/tone.wav", 2205);  // 50 ms
        otherPath = writeTone(dir + "/other.wav", 441); // 10 ms
    }

    std::string dir, tonePath, otherPath;
};

TEST_F(SoundStore, SamplesLoadReplaceAndStayIndependent)
{
    QM::SoundManager sounds;
    ALLEGRO_SAMPLE* first = sounds.loadSound(tonePath, "destroy_enemy");
    EXPECT_EQ(al_get_sample_length(first), 2205u);
    ALLEGRO_SAMPLE* twin = sounds.loadSound(tonePath, "destroy_block");
    EXPECT_NE(twin, first);
    EXPECT_NE(al_get_sample_data(twin), al_get_sample_data(first));

    testing::internal::CaptureStdout();
    ALLEGRO_SAMPLE* replaced = sounds.loadSound(otherPath, "destroy_enemy");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Sound with key \"destroy_enemy\" remade\n");
    EXPECT_EQ(sounds.sounds.size(), 2u);
    EXPECT_EQ(sounds.getSound("destroy_enemy"), replaced);
    EXPECT_EQ(al_get_sample_length(replaced), 441u);

    testing::internal::CaptureStdout();
    sounds.destroySound("destroy_enemy");
    sounds.destroySound("destroy_enemy");
    sounds.destroySong("steps");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Sound with key \"destroy_enemy\" not found to destroy\n"
                                                      "INFO: Song with key \"steps\" not found to destroy\n");
    EXPECT_EQ(sounds.getSound("destroy_block"), twin);
}

TEST_F(SoundStore, MissingFilesAndKeysAreFatal)
{
    QM::SoundManager sounds;
    const std::string missing = dir + "/none.ogg";
    EXPECT_FATAL(sounds.loadSound(missing, "win"), "Sound path \"" + missing + "\" not found or initialization failed");
    EXPECT_FATAL(sounds.loadSong(missing, "steps"), "Song path \"" + missing + "\" not found or initialization failed");
    EXPECT_TRUE(sounds.sounds.empty());
    EXPECT_TRUE(sounds.songs.empty());
    EXPECT_FATAL(sounds.getSound("win"), "Sound key \"win\" not found");
    EXPECT_FATAL(sounds.playSound("win"), "Sound key \"win\" not found");
    // Songs answer with the sound's words.
    EXPECT_FATAL(sounds.getSong("steps"), "Sound key \"steps\" not found");
}

TEST_F(SoundStore, PlayedSoundsOverlapOnTheReservedVoices)
{
    ASSERT_TRUE(al_reserve_samples(2));
    QM::SoundManager sounds;
    sounds.loadSound(tonePath, "shot");
    sounds.playSound("shot");
    sounds.playSound("shot");
    // Both voices are taken by the two copies: a third sound finds none.
    ALLEGRO_SAMPLE_ID id;
    EXPECT_FALSE(al_play_sample(sounds.getSound("shot"), 1.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, &id));
}

TEST_F(SoundStore, SongsLoopSilentlyUntilStartedAndUntilStopped)
{
    QM::SoundManager sounds;
    QM::Song* steps = sounds.loadSong(tonePath, "steps");
    ASSERT_NE(steps->instance, nullptr);
    EXPECT_TRUE(al_get_sample_instance_attached(steps->instance));
    EXPECT_EQ(al_get_sample_instance_playmode(steps->instance), ALLEGRO_PLAYMODE_LOOP);
    EXPECT_FALSE(al_get_sample_instance_playing(steps->instance));
    EXPECT_EQ(sounds.getSong("steps"), steps);

    // Beside it the same tone played once, which has ended several of its lengths later while
    // the song still plays.
    ALLEGRO_SAMPLE_INSTANCE* once = al_create_sample_instance(steps->sample);
    al_attach_sample_instance_to_mixer(once, al_get_default_mixer());
    ASSERT_TRUE(al_play_sample_instance(steps->instance));
    ASSERT_TRUE(al_play_sample_instance(once));
    // The mixer's thread plays them; on a loaded machine it may fall behind, so wait for the
    // tone played once to end (at most 10 s) rather than for a fixed time.
    for (int waited = 0; al_get_sample_instance_playing(once) && waited < 10000; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(al_get_sample_instance_playing(once));
    EXPECT_TRUE(al_get_sample_instance_playing(steps->instance));
    al_destroy_sample_instance(once);
    al_stop_sample_instance(steps->instance);
    EXPECT_FALSE(al_get_sample_instance_playing(steps->instance));

    testing::internal::CaptureStdout();
    QM::Song* again = sounds.loadSong(otherPath, "steps");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Song with key \"steps\" remade\n");
    EXPECT_EQ(sounds.songs.size(), 1u);
    EXPECT_EQ(al_get_sample_length(again->sample), 441u);
    // The store goes down with the song still playing.
    al_play_sample_instance(again->instance);
}

} // namespace

namespace {

TEST(SoundStoreWithoutDevice, ASongWithoutAMixerStaysSilentInsteadOfEndingTheGame)
{
    // No voices reserved: there is no default mixer, as on a machine without a sound device.
    testing_support::startAllegro();
    ASSERT_EQ(al_get_default_mixer(), nullptr);
    const std::string path = writeTone(testing_support::makeScratchDir("no-mixer") + "/tone.wav", 441);
    QM::SoundManager sounds;
    testing::internal::CaptureStdout();
    QM::Song* song = sounds.loadSong(path, "steps");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: Song with key \"steps\" has no mixer to play on\n");
    ASSERT_NE(song->instance, nullptr);
    EXPECT_FALSE(al_get_sample_instance_attached(song->instance));
}

} // namespace

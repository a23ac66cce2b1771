// Generated clips and audio sources, with a sound device and without one.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneFile.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

using engine::AudioClip;
using engine::AudioSource;
using engine::ClipRecipe;

namespace {

// The volume is left at the recipe's own default, which the checks below read back from it.
ClipRecipe Recipe(const char* kind, float seconds, float frequency = 0.0f, int seed = 1) {
    ClipRecipe r;
    r.generate = kind;
    r.seconds = seconds;
    r.frequency = frequency;
    r.seed = seed;
    return r;
}

TEST(AudioClip, GeneratedClipsHaveTheAskedLengthAndAreNotSilent) {
    for (const ClipRecipe& r : {Recipe("click", 0.03f), Recipe("tone", 0.5f, 440.0f), Recipe("noise", 0.2f),
                                Recipe("footstep", 0.18f, 600.0f), Recipe("hum", 2.0f, 48.0f), Recipe("siren", 1.6f, 640.0f)}) {
        SCOPED_TRACE(r.generate);
        const AudioClip clip = AudioClip::Generate(r);
        ASSERT_TRUE(clip);
        // The length may be off by one sample, since a clip holds a whole number of them.
        EXPECT_NEAR(clip.Seconds(), r.seconds, 1.0 / engine::kSynthRate);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip.Data()->samples) {
            peak = std::max(peak, std::abs(s));
            energy += s * s;
        }
        // The loudest sample must reach the recipe's volume, whatever the kind of sound.
        EXPECT_NEAR(peak, r.volume, 1e-4);
        // A single spike in a silent clip would pass the peak check, so the root mean square must
        // also exceed a fiftieth of the volume.
        EXPECT_GT(std::sqrt(energy / clip.Data()->samples.size()), 0.02 * r.volume);
        if (r.generate == "hum" || r.generate == "siren") {
            // Made to loop: from its end back to its start is a step like any other, no crack.
            const std::vector<float>& s = clip.Data()->samples;
            // The largest step between neighbouring samples is the measure for the jump at the
            // loop's seam, which may exceed it by five percent at most.
            float steepest = 0.0f;
            for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), steepest * 1.05f);
        }
    }
    // The same recipe is one sound; another seed is another footstep.
    EXPECT_EQ(AudioClip::Generate(Recipe("footstep", 0.18f)).Data(), AudioClip::Generate(Recipe("footstep", 0.18f)).Data());
    // Here the samples are compared, not the pointers: two separate buffers could still hold the
    // same sound.
    EXPECT_NE(AudioClip::Generate(Recipe("footstep", 0.18f, 0, 2)).Data()->samples,
              AudioClip::Generate(Recipe("footstep", 0.18f, 0, 3)).Data()->samples);
}

// A 16-bit stereo PCM .wav of a square wave.
std::string SquareWav(int rate, int frames, short level) {
    std::string data;
    for (int i = 0; i < frames; ++i) {
        // The level flips every 20 frames, so a full wave takes 40, about 276 Hz at a rate of
        // 11025.
        const short s = (i / 20) % 2 ? level : static_cast<short>(-level);
        for (int ch = 0; ch < 2; ++ch) data.append(reinterpret_cast<const char*>(&s), 2);
    }
    // Both helpers copy the number's bytes as the machine holds them, which suits the
    // little-endian WAV format only on a little-endian machine.
    const auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // The 36 counts the header bytes after the size field: 4 for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's head. A frame is two channels of two bytes, hence the 4 in the
    // byte rate and the block size. For 2756 frames the data is 11024 bytes and the size field
    // 11060.
    return "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(rate) + u32(rate * 4) +
           u16(4) + u16(16) + "data" + u32(data.size()) + data;
}

// Loads scenes written to a scratch folder, so the clips pass through the same reading of scene
// files as the game's own.
TEST(AudioClip, ScenesAuthorSoundFilesOrGeneratedClipsAndBadOnesFailTheLoad) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    assets.Write("sounds/beep.wav", SquareWav(11025, 2756, 16384));
    assets.Write("sounds/broken.ogg", "not vorbis at all");
    assets.Write("scenes/snd.json", R"({"objects": [
        {"name": "sndDie", "components": [{"class": "AudioSource", "volume": 0.8, "loop": true,
         "clip": {"generate": "tone", "seconds": 0.25, "frequency": 330, "volume": 0.4, "name": "die"}}]},
        {"name": "sndTrap", "components": [{"class": "AudioSource", "clip": "sounds/beep.wav"}]}]})");
    assets.Write("scenes/unknown.json", R"({"objects": [{"name": "x", "components": [{"class": "AudioSource",
        "clip": {"generate": "whistle", "seconds": 0.25}}]}]})");
    assets.Write("scenes/broken.json", R"({"objects": [{"name": "x", "components": [{"class": "AudioSource",
        "clip": "sounds/broken.ogg"}]}]})");
    engine::Engine e;
    e.LoadSceneNow("snd");
    auto* die = e.Find("sndDie")->GetComponent<AudioSource>();
    EXPECT_EQ(die->clip.name, "die");
    EXPECT_NEAR(die->clip.Seconds(), 0.25, 1e-4);
    EXPECT_FLOAT_EQ(die->volume, 0.8f);
    EXPECT_TRUE(die->loop);
    const AudioClip& beep = e.Find("sndTrap")->GetComponent<AudioSource>()->clip;
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep.Data()->channels, 2);
    // The length comes from frames, not samples: the file holds 5512 samples in two channels, and
    // counting those would give half a second instead of a quarter.
    EXPECT_NEAR(beep.Seconds(), 2756.0 / 11025.0, 1e-6);
    // A 16-bit level of 16384 is half of the full scale of 32768, so it reads as 0.5.
    EXPECT_NEAR(*std::max_element(beep.Data()->samples.begin(), beep.Data()->samples.end()), 0.5f, 1e-3);
    // Checked before the failing loads below, so nothing they log can count against the good
    // scene.
    EXPECT_EQ(quiet.Errors(), 0);

    EXPECT_THROW(e.LoadSceneNow("unknown"), engine::LoadError);
    EXPECT_THROW(e.LoadSceneNow("broken"), engine::LoadError);
    // A missing file asked for directly gives an empty clip, whereas a bad clip in a scene throws
    // and fails the whole load.
    EXPECT_FALSE(AudioClip::Load("sounds/missing.wav"));
}

// Every source test runs with the device (dummy or real) and with the game silent.
class Sources : public testing::TestWithParam<bool> {
protected:
    // The permission belongs to the whole process, not to one engine, so TearDown must allow the
    // device again for the tests that follow.
    void SetUp() override { engine::Audio::SetDeviceAllowed(GetParam()); }
    void TearDown() override { engine::Audio::SetDeviceAllowed(true); }

    AudioSource* MakeSource(float seconds) {
        source = e.CreateObject("snd")->AddComponent<AudioSource>();
        source->clip = AudioClip::Generate(Recipe("tone", seconds));
        return source;
    }
    // Runs steps of 0.05 seconds. The division can land just under a whole number, and rounding
    // keeps that from losing a frame.
    void Run(double seconds) { testing_support::RunFrames(e, static_cast<int>(std::lround(seconds / 0.05)), 0.05); }

    // Declared before the engine so that it also outlives it.
    testing_support::QuietLog quiet;  // a machine without a sound card warns once
    engine::Engine e;
    AudioSource* source = nullptr;
};

TEST_P(Sources, PlayLastsTheClipsLengthOfTimeUnlessLoopingOrStopped) {
    MakeSource(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Run(0.4);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.2);
    EXPECT_FALSE(source->IsPlaying());

    // Playing again restarts from the beginning.
    source->Play();
    Run(0.4);
    source->Play();
    // By now 0.8 seconds have passed since the earlier Play, more than the clip's 0.5. It still
    // sounds only because the second Play began it again.
    Run(0.4);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // Four times the clip's length, so only looping can keep it playing.
    Run(2.0);
    EXPECT_TRUE(source->IsPlaying());
    // Real time keeps sounds going while the game is paused.
    engine::Time::SetScale(0.0f);
    source->loop = false;
    source->Play();
    Run(0.6);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(engine::Audio::HasDevice(), GetParam());
}

TEST_P(Sources, ADisabledSourceDoesNotPlayAndDisablingStopsIt) {
    MakeSource(1.0f);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->IsPlaying());

    // Play-on-create waits for the first enabling, and only plays then.
    auto* later = e.CreateObject("later")->AddComponent<AudioSource>();
    // Disabled before it gets its clip and its flag, so that the enabling further down is the
    // first one to find them set.
    later->SetEnabled(false);
    later->clip = source->clip;
    later->playOnCreate = true;
    Run(0.1);
    EXPECT_FALSE(later->IsPlaying());
    later->SetEnabled(true);
    EXPECT_TRUE(later->IsPlaying());
    later->SetEnabled(false);
    // Turning it off and on again must not start it a second time: play-on-create is used up by
    // the first enabling.
    later->SetEnabled(true);
    EXPECT_FALSE(later->IsPlaying());
}

TEST_P(Sources, AOneShotPlaysBesideTheClipWithoutStoppingIt) {
    MakeSource(0.5f);
    source->Play();
    Run(0.2);
    source->PlayOneShot(AudioClip::Generate(Recipe("click", 0.03f)), 0.5f);
    // Started at 0.2 seconds and one second long, this outlasts the source's own clip, which ends
    // at 0.5. At 0.6 IsPlaying must be false all the same.
    source->PlayOneShot(AudioClip::Generate(Recipe("footstep", 1.0f)));
    EXPECT_TRUE(source->IsPlaying());
    Run(0.2);
    EXPECT_TRUE(source->IsPlaying());
    Run(0.2);
    EXPECT_FALSE(source->IsPlaying());  // the long one-shot is not the source's clip
    // The one warning allowed is that of a missing sound card; the one-shots must add none.
    EXPECT_LE(quiet.Warnings(), 1);
}

// Makes two runs of each Sources test and names them by the parameter, so a failure shows whether
// the device was allowed.
INSTANTIATE_TEST_SUITE_P(Audio, Sources, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "WithDevice" : "Silent"; });

}  // namespace

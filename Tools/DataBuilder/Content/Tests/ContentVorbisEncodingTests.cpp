// The Vorbis encoder of the content builder over clips as long as content allows them: a long
// clip is handed to the library in blocks, and decodes to its whole length.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/FMOD/EncodedAudio.h"
#include "Tools/DataBuilder/Content/ContentVorbisEncoding.h"
#include "Tools/DataBuilder/Content/ContentWaveFile.h"

namespace
{
ContentPcmSound Sine(int rate, int channels, double seconds)
{
    ContentPcmSound sound;
    sound.rate = rate;
    sound.channels = channels;
    const size_t frames = size_t(seconds * rate);
    sound.samples.resize(frames * size_t(channels));
    for (size_t frame = 0; frame < frames; ++frame)
        for (int channel = 0; channel < channels; ++channel)
            sound.samples[frame * size_t(channels) + size_t(channel)] = int16_t(8000.0 * std::sin(2.0 * M_PI * 440.0 * double(frame) / rate));
    return sound;
}

TEST(ContentVorbisEncoding, ClipsLongerThanTheStackCouldHoldAtOnceEncodeWholeAndDecodeToTheirLength)
{
    // A minute at 48 kHz holds more samples than the thread's stack has bytes; the odd frame
    // counts end in a partial block.
    struct Case
    {
        int rate;
        int channels;
        double seconds;
    };
    for (const Case& c : {Case{48000, 1, 60.0}, Case{8000, 2, 0.3001}, Case{22050, 1, 125.0}})
    {
        const ContentPcmSound sound = Sine(c.rate, c.channels, c.seconds);
        std::vector<uint8_t> encoded;
        ASSERT_TRUE(EncodeContentVorbis(sound, encoded)) << c.rate << " Hz, " << c.seconds << " s";
        FMOD::EncodedAudio audio;
        ASSERT_TRUE(audio.Open(encoded.data(), encoded.size()));
        EXPECT_EQ(audio.Format().rate, c.rate);
        EXPECT_EQ(audio.Format().channels, c.channels);
        EXPECT_EQ(uint32_t(audio.Format().frames), sound.Frames()) << c.rate << " Hz, " << c.seconds << " s";
    }
}
}

// The master output's capture written as a WAV file: 32-bit floats as mixed, or 16-bit samples
// clipped to their range.

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// WAV fields are little-endian. The offsets used are those of a plain 44-byte header: 20 the
// format tag, 22 the channel count, 34 the bits per sample.
uint16_t HeaderField(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}
}  // namespace

TEST(CaptureFile, A16BitCaptureHoldsTheMixWithinOneStepAndClipsWhatIsLouder)
{
    TemporaryFolder folder;
    std::vector<float> capture = KitTest::Sine(440.0, 44100, 2, 4410, 0.5f);
    // Frame 0 gets one sample beyond each end of the range. Had they wrapped, they would not come
    // back near 1 and -1, which the checks against 0.99 and -0.99 catch.
    capture[0] = 1.5f;    // louder than full scale
    capture[1] = -2.0f;
    const std::string path = folder.Child("capture.wav");
    ASSERT_TRUE(FMOD::Test_WriteCaptureWAV(capture, 44100, path, 16));
    const std::vector<uint8_t> bytes = KitTest::ReadBytes(path);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(HeaderField(bytes, 20), 1) << "integer PCM";
    EXPECT_EQ(HeaderField(bytes, 22), 2) << "stereo";
    EXPECT_EQ(HeaderField(bytes, 34), 16) << "16-bit samples";

    int channels = 0;
    const std::vector<float> decoded = KitTest::DecodeWithSoundFile(path, &channels);
    ASSERT_EQ(channels, 2);
    ASSERT_EQ(decoded.size(), capture.size());
    EXPECT_GT(decoded[0], 0.99f) << "clipped, not wrapped round";
    EXPECT_LT(decoded[1], -0.99f);
    // Starts at frame 1, as frame 0 no longer holds the tone; one 16-bit step is the largest error
    // allowed.
    for (size_t i = 2; i < capture.size(); ++i)
        ASSERT_NEAR(decoded[i], capture[i], 1.0f / 32767.0f) << "sample " << i;
    EXPECT_NEAR(KitTest::MeasuredFrequency(decoded, 2, 0, 44100, 10, 4000), 440.0, 4.4);

    ASSERT_TRUE(FMOD::Test_WriteCaptureWAV(capture, 44100, folder.Child("float.wav")));
    EXPECT_EQ(HeaderField(KitTest::ReadBytes(folder.Child("float.wav")), 34), 32) << "floats by default";
    // A depth of 24 bits is refused, and a missing folder is not created: both calls return false.
    EXPECT_FALSE(FMOD::Test_WriteCaptureWAV(capture, 44100, folder.Child("odd.wav"), 24));
    EXPECT_FALSE(FMOD::Test_WriteCaptureWAV(capture, 44100, folder.Child("no/such/folder.wav"), 16));
}

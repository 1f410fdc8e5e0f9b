// The first level's music end to end: the project's content built with its synthesised sounds and
// played headless with the player's audio capture; the first world track rises from silence as
// the music player fades it in (volume and pitch together), read back with libsndfile.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tests/PlayerScene/PlayerRunSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The left channel's level over frames [first, first + count).
double LeftRms(const std::vector<float>& interleaved, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t frame = first; frame < first + count; ++frame)
        sum += double(interleaved[2 * frame]) * double(interleaved[2 * frame]);
    return std::sqrt(sum / double(count));
}

TEST(PlayerMusic, TheFirstWorldTrackFadesInFromSilenceInTheAudioCapture)
{
    TemporaryFolder folder;
    const std::string log = folder.Child("Run.log");
    ASSERT_EQ(RunCommand(Quoted(ORVEX_DATABUILDER_EXECUTABLE) + " " + Quoted(folder.Child("Data")) + " -generated " +
                         Quoted(ORVEX_GENERATED_CONTENT_FOLDER) + " > " + Quoted(log) + " 2>&1"),
              0)
        << ReadText(log);
    const std::string wav = folder.Child("Music.wav");
    ASSERT_EQ(RunCommand(Quoted(ORVEX_PLAYER_EXECUTABLE) + " -bundle " + Quoted(folder.Path()) + " -scene Level -frames 240 -audio-capture " +
                         Quoted(wav) + " > " + Quoted(log) + " 2>&1"),
              0)
        << ReadText(log);
    const std::string text = ReadText(log);
    EXPECT_EQ(FaultLines(text), std::vector<std::string>{}) << text;

    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr) << "\n" << text;
    std::vector<float> samples(size_t(info.frames) * size_t(info.channels));
    ASSERT_EQ(sf_readf_float(file, samples.data(), info.frames), info.frames);
    sf_close(file);
    ASSERT_EQ(info.channels, 2);
    ASSERT_GT(info.samplerate, 0);

    // Tenth-of-a-second windows from the start: silence first, then a level that grows as the
    // fade goes on, and music at its full level once the fade has ended.
    const size_t window = size_t(info.samplerate) / 10;
    std::vector<double> levels;
    for (size_t first = 0; first + window <= size_t(info.frames); first += window)
        levels.push_back(LeftRms(samples, first, window));
    ASSERT_GE(levels.size(), 25u) << "the run lasts well beyond the fade";
    size_t onset = 0;
    while (onset < levels.size() && levels[onset] < 1e-4)
        ++onset;
    ASSERT_LT(onset, size_t(10)) << "the music starts within the first second";
    const double full = levels.back();
    EXPECT_GT(full, 0.02) << "the track plays at its volume";
    EXPECT_LT(levels[onset], full / 3) << "the fade starts from silence";
    // Over its first second the fade rises: each half second is louder than the one before.
    const auto meanOf = [&](size_t from, size_t count) {
        double sum = 0.0;
        for (size_t i = from; i < from + count; ++i)
            sum += levels[i];
        return sum / double(count);
    };
    EXPECT_LT(meanOf(onset, 5), meanOf(onset + 5, 5));
    // After the fade the track's own loudness varies, and how far into it the capture reaches
    // depends on the machine's pace (the mix runs in real time, the frames as fast as they can):
    // its loudest half second after the fade stands for the full level.
    double loudestAfterTheFade = 0.0;
    for (size_t first = onset + 10; first + 5 <= levels.size(); ++first)
        loudestAfterTheFade = std::max(loudestAfterTheFade, meanOf(first, 5));
    EXPECT_LT(meanOf(onset + 5, 5), loudestAfterTheFade);
}
}  // namespace

// The kit's own unit types, measured through the mixer against references computed here: the
// analogue prototypes of the filters at their pre-warped frequencies, the impulse responses of
// the delay effects, the clipper's curve and the compressor's static gain.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Mixer rate the tests assume when they turn times into frames: 10 ms is 441 frames, 100 ms is
// 4410.
constexpr int kUnitRate = 44100;
constexpr double kUnitPi = 3.14159265358979323846;

// Stereo frames with the same sample in both channels.
std::vector<float> Stereo(const std::vector<float>& mono)
{
    std::vector<float> frames;
    for (float sample : mono)
    {
        frames.push_back(sample);
        frames.push_back(sample);
    }
    return frames;
}

// `at` has to be below `length`. All other samples are zero, so what a unit makes of this signal
// is its impulse response.
std::vector<float> Impulse(size_t at, size_t length)
{
    std::vector<float> mono(length, 0.0f);
    mono[at] = 1.0f;
    return mono;
}

std::vector<float> LeftOf(const std::vector<float>& capture)
{
    std::vector<float> left;
    for (size_t i = 0; i < capture.size(); i += 2)
        left.push_back(capture[i]);
    return left;
}

// Units are added to the master group, so a sound passes through all that are still attached; a
// test that measures units one by one releases each before adding the next. Members are destroyed
// in reverse order, which shuts the system down before the folder with its sound files goes.
class BuiltInUnits : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(m_System->getMasterChannelGroup(&m_Master), FMOD_OK); }

    FMOD::DSP* AddUnit(FMOD_DSP_TYPE type)
    {
        FMOD::DSP* unit = nullptr;
        EXPECT_EQ(m_System->createDSPByType(type, &unit), FMOD_OK);
        if (unit != nullptr)
            EXPECT_EQ(m_Master->addDSP(unit, nullptr), FMOD_OK);
        return unit;
    }

    static void Set(FMOD::DSP* unit, std::initializer_list<std::pair<int, float>> values)
    {
        for (auto [index, value] : values)
            EXPECT_EQ(unit->setParameter(index, value), FMOD_OK) << index;
    }

    // Plays stereo frames once and returns the left channel of `frames` mixed frames.
    std::vector<float> PlayThrough(const std::vector<float>& stereo, int64_t frames)
    {
        std::string path = m_Folder.Child("signal" + std::to_string(m_Signals++) + ".wav");
        // Float samples keep the signal exact: 16-bit steps of about 3e-5 would exceed the 1e-6
        // tolerance of the delay tests.
        EXPECT_TRUE(KitTest::WriteSoundFile(path, stereo, kUnitRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(path.c_str(), FMOD_2D | FMOD_CREATESAMPLE, nullptr, &sound), FMOD_OK);
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        // Nothing is mixed between playSound and this call, so frame 0 of the result is the
        // sound's first frame; the tests index their expected responses by that.
        std::vector<float> left = LeftOf(m_System.Render(frames));
        // Gain's tone is longer than what it renders, so without the stop the rest would be mixed
        // into the next measurement.
        channel->stop();
        sound->release();
        return left;
    }

    // The level a steady tone of `frequency` keeps through the master's units.
    double Gain(double frequency, float amplitude = 0.1f)
    {
        std::vector<float> tone = KitTest::Sine(frequency, kUnitRate, 2, kUnitRate, amplitude);
        // Only the second half of the 16384 frames is measured, which leaves 8192 frames, about
        // 0.19 s, for the unit to settle. The divisor is the RMS of the sine as written, so 1
        // means an unchanged level.
        std::vector<float> left = PlayThrough(tone, 16384);
        std::vector<float> stereo = Stereo(left);
        return KitTest::Rms(stereo, 2, 0, 8192, 8192) / (amplitude / std::sqrt(2.0));
    }

    TemporaryFolder m_Folder;
    KitTest::PumpedSystem m_System;
    FMOD::ChannelGroup* m_Master = nullptr;
    int m_Signals = 0;
};

// |H| of the analogue second-order prototypes at the bilinear transform's pre-warped frequency.
double PassShapeGain(bool lowPass, double frequency, double cutoff, double q)
{
    // `omega` is the frequency relative to the cutoff after warping, 1 at the cutoff itself, where
    // both shapes give `q`. At 200 Hz with a cutoff of 1000 and q 0.7071 it is about 0.2: the low
    // pass keeps about 0.999 of the level, the high pass about 0.04.
    double omega = std::tan(kUnitPi * frequency / kUnitRate) / std::tan(kUnitPi * cutoff / kUnitRate);
    double numerator = lowPass ? 1.0 : omega * omega;
    return numerator / std::sqrt((1.0 - omega * omega) * (1.0 - omega * omega) + (omega / q) * (omega / q));
}

TEST_F(BuiltInUnits, TheTwoPassFiltersFollowTheirPrototypes)
{
    struct Case
    {
        FMOD_DSP_TYPE type;
        float cutoff;
        float q;
        double frequency;
    };
    // Besides points below, at and above the cutoff there is a resonant low pass: q 4 lifts the
    // 0.1 tone to 0.4, still within full scale.
    const Case cases[] = {
        {FMOD_DSP_TYPE_LOWPASS, 1000.0f, 0.7071f, 200.0},  {FMOD_DSP_TYPE_LOWPASS, 1000.0f, 0.7071f, 1000.0},
        {FMOD_DSP_TYPE_LOWPASS, 1000.0f, 0.7071f, 4000.0}, {FMOD_DSP_TYPE_LOWPASS, 1000.0f, 4.0f, 1000.0},
        {FMOD_DSP_TYPE_HIGHPASS, 1000.0f, 0.7071f, 200.0}, {FMOD_DSP_TYPE_HIGHPASS, 1000.0f, 0.7071f, 1000.0},
        {FMOD_DSP_TYPE_HIGHPASS, 1000.0f, 0.7071f, 4000.0},
    };
    for (const Case& c : cases)
    {
        FMOD::DSP* unit = AddUnit(c.type);
        ASSERT_NE(unit, nullptr);
        Set(unit, {{0, c.cutoff}, {1, c.q}});
        double expected = PassShapeGain(c.type == FMOD_DSP_TYPE_LOWPASS, c.frequency, c.cutoff, c.q);
        EXPECT_NEAR(Gain(c.frequency), expected, 0.02 * expected + 1e-3)
            << "type " << c.type << " q " << c.q << " at " << c.frequency << " Hz";
        unit->release();
    }
}

TEST_F(BuiltInUnits, TheParametricEQRaisesOrLowersItsCentreByItsGain)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_PARAMEQ);
    ASSERT_NE(unit, nullptr);
    for (float decibels : {12.0f, -12.0f})
    {
        Set(unit, {{FMOD_DSP_PARAMEQ_CENTER, 1000.0f}, {FMOD_DSP_PARAMEQ_BANDWIDTH, 1.0f}, {FMOD_DSP_PARAMEQ_GAIN, decibels}});
        double peak = std::pow(10.0, decibels / 20.0);
        EXPECT_NEAR(Gain(1000.0), peak, 0.02 * peak) << decibels;
        EXPECT_NEAR(Gain(16000.0), 1.0, 0.05) << "far from the centre " << decibels;
    }
}

TEST_F(BuiltInUnits, EchoRepeatsAnImpulseEveryDelayScaledByTheFeedback)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_ECHO);
    ASSERT_NE(unit, nullptr);
    Set(unit, {{FMOD_DSP_ECHO_DELAY, 100.0f}, {FMOD_DSP_ECHO_DECAYRATIO, 0.5f}, {FMOD_DSP_ECHO_DRYMIX, 1.0f},
               {FMOD_DSP_ECHO_WETMIX, 0.8f}});
    std::vector<float> out = PlayThrough(Stereo(Impulse(0, 20000)), 20000);
    const size_t delay = 4410;
    for (size_t i = 0; i < out.size(); ++i)
    {
        // Echoes fall on multiples of the delay: 0.8 at 4410, 0.4 at 8820, 0.2 at 13230 and 0.1 at
        // 17640. Frame 0 has to be told apart first: it is a multiple too, and its `i / delay - 1`
        // would wrap round in unsigned arithmetic.
        double expected = i == 0 ? 1.0 : i % delay == 0 ? 0.8 * std::pow(0.5, double(i / delay - 1)) : 0.0;
        ASSERT_NEAR(out[i], expected, 1e-6) << "frame " << i;
    }
}

TEST_F(BuiltInUnits, ChorusDelaysItsWetPathByTheModulatedDelay)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_CHORUS);
    ASSERT_NE(unit, nullptr);
    // Unmodulated, the wet path is the input 10 ms late.
    Set(unit, {{FMOD_DSP_CHORUS_DRYMIX, 0.25f}, {FMOD_DSP_CHORUS_WETMIX, 0.5f}, {FMOD_DSP_CHORUS_DELAY, 10.0f},
               {FMOD_DSP_CHORUS_DEPTH, 0.0f}});
    std::vector<float> out = PlayThrough(Stereo(Impulse(0, 2000)), 2000);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], i == 0 ? 0.25 : i == 441 ? 0.5 : 0.0, 1e-6) << "frame " << i;
    unit->release();

    // Modulated: the impulse played at frame p comes out where n - d(n) = p, with
    // d(n) = delay (1 + depth sin(2 pi rate n / rate of the mixer)) counted from the unit's first frame.
    unit = AddUnit(FMOD_DSP_TYPE_CHORUS);
    Set(unit, {{FMOD_DSP_CHORUS_DRYMIX, 0.0f}, {FMOD_DSP_CHORUS_WETMIX, 1.0f}, {FMOD_DSP_CHORUS_DELAY, 20.0f},
               {FMOD_DSP_CHORUS_RATE, 1.0f}, {FMOD_DSP_CHORUS_DEPTH, 0.5f}});
    // A quarter of the 1 Hz cycle, where the sine is at its top and the delay close to its
    // longest, 882 * 1.5 = 1323 frames; the 4000 frames rendered after it leave room for that.
    const size_t at = kUnitRate / 4;
    out = PlayThrough(Stereo(Impulse(at, at + 4000)), at + 4000);
    // Solves n = at + d(n) by repeated substitution, as n is on both sides. It converges because
    // the delay changes by at most 0.063 frames per frame, so each round cuts the error about
    // sixteenfold or more; n settles near 12340.
    double n = double(at);
    for (int iteration = 0; iteration < 50; ++iteration)
        n = double(at) + 882.0 * (1.0 + 0.5 * std::sin(2.0 * kUnitPi * n / kUnitRate));
    // The delay at n is not a whole number of frames, so the impulse can spread over neighbours;
    // its centre of gravity finds the instant between them. Asserting the weight first also rules
    // out a division by zero.
    double weight = 0.0;
    double centre = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        weight += out[i];
        centre += out[i] * double(i);
    }
    ASSERT_NEAR(weight, 1.0, 0.05);
    EXPECT_NEAR(centre / weight, n, 1.0);
}

// The frequency between `low` and `high` (Hz, in `step` steps) where the samples' discrete-time
// Fourier transform is largest.
double SpectralPeak(const std::vector<float>& samples, size_t first, size_t count, double low, double high, double step)
{
    double best = low;
    double bestPower = -1.0;
    // Evaluates the transform directly, so the steps can be finer than the bins of a transform of
    // the same length: for 8192 frames those lie 5.4 Hz apart, more than the 3.3 Hz allowed at 330
    // Hz.
    for (double frequency = low; frequency <= high; frequency += step)
    {
        double re = 0.0;
        double im = 0.0;
        const double omega = 2.0 * kUnitPi * frequency / kUnitRate;
        for (size_t n = 0; n < count; ++n)
        {
            re += samples[first + n] * std::cos(omega * double(n));
            im -= samples[first + n] * std::sin(omega * double(n));
        }
        if (re * re + im * im > bestPower)
            bestPower = re * re + im * im, best = frequency;
    }
    return best;
}

TEST_F(BuiltInUnits, ThePitchShifterMovesAToneByItsRatioAndOneLeavesItAsItWas)
{
    for (const float pitch : {1.5f, 0.75f, 1.0f})
    {
        FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_PITCHSHIFT);
        ASSERT_NE(unit, nullptr);
        Set(unit, {{FMOD_DSP_PITCHSHIFT_PITCH, pitch}, {FMOD_DSP_PITCHSHIFT_WINDOWSIZE, 40.0f}});
        std::vector<float> out = PlayThrough(KitTest::Sine(440.0, kUnitRate, 2, kUnitRate, 0.5f), 16384);
        // The expected peaks, 660, 330 and 440 Hz, all lie inside the searched 250 to 800 Hz.
        const double peak = SpectralPeak(out, 4096, 8192, 250.0, 800.0, 1.0);
        EXPECT_NEAR(peak / (440.0 * pitch), 1.0, 0.01) << pitch;
        // The two reads' weights add to one: the tone keeps about its level.
        const double level = KitTest::Rms(Stereo(out), 2, 0, 4096, 8192) / (0.5 / std::sqrt(2.0));
        // The two reads can be out of phase and partly cancel, hence the wide lower bound; with
        // weights adding to one they cannot exceed the input's peak, hence the tight upper one.
        EXPECT_GT(level, 0.5) << pitch;
        EXPECT_LT(level, 1.05) << pitch;
        unit->release();
    }
}

TEST_F(BuiltInUnits, DistortionFollowsTheSoftClipperCurve)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_DISTORTION);
    ASSERT_NE(unit, nullptr);
    Set(unit, {{FMOD_DSP_DISTORTION_LEVEL, 0.5f}});
    std::vector<float> ramp;
    for (int i = 0; i <= 2000; ++i)
        ramp.push_back(-1.0f + float(i) / 1000.0f);
    std::vector<float> out = PlayThrough(Stereo(ramp), 2001);
    // At level 0.5, k is 2: an input of 0.5 leaves as 3 * 0.5 / 2 = 0.75, while 1 leaves as 3 / 3
    // = 1, so full scale stays full scale.
    const double k = 2.0 * 0.5 / (1.0 - 0.5);
    for (size_t i = 0; i < ramp.size(); ++i)
        ASSERT_NEAR(out[i], (1.0 + k) * ramp[i] / (1.0 + k * std::abs(ramp[i])), 1e-5) << "frame " << i;
}

TEST_F(BuiltInUnits, CompressorHoldsALoudToneAtItsStaticGain)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_COMPRESSOR);
    ASSERT_NE(unit, nullptr);
    // The attack is far shorter than the release, so the gain drops at the tone's peaks and barely
    // recovers between them; that lets one static gain describe the whole tone.
    Set(unit, {{FMOD_DSP_COMPRESSOR_THRESHOLD, -20.0f}, {FMOD_DSP_COMPRESSOR_RATIO, 4.0f}, {FMOD_DSP_COMPRESSOR_ATTACK, 0.1f},
               {FMOD_DSP_COMPRESSOR_RELEASE, 1000.0f}, {FMOD_DSP_COMPRESSOR_GAINMAKEUP, 6.0f}});
    // A peak of 0.5 is -6.02 dB, 13.98 dB over the threshold: it leaves at -20 + 13.98 / 4 dB,
    // then gains the make-up.
    double level = 20.0 * std::log10(0.5);
    // Output level minus input level plus make-up: -16.505 + 6.021 + 6 = -4.484 dB, a factor of
    // about 0.597.
    double expected = std::pow(10.0, ((-20.0 + (level + 20.0) / 4.0) - level + 6.0) / 20.0);
    EXPECT_NEAR(Gain(440.0, 0.5f), expected, 0.02 * expected);
    // Below the threshold only the make-up is applied.
    Set(unit, {{FMOD_DSP_COMPRESSOR_THRESHOLD, 0.0f}});
    // The peak of -6.02 dB now stays under the 0 dB threshold; the make-up's factor of about 2
    // brings it just below full scale.
    EXPECT_NEAR(Gain(440.0, 0.5f), std::pow(10.0, 6.0 / 20.0), 0.02);
}

TEST_F(BuiltInUnits, ReverbArrivesAfterItsShortestCombAndDecaysSixtyDecibelsInItsDecayTime)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_REVERB);
    ASSERT_NE(unit, nullptr);
    Set(unit, {{FMOD_DSP_REVERB_DECAYTIME, 1.0f}, {FMOD_DSP_REVERB_DRYMIX, 0.0f}, {FMOD_DSP_REVERB_WETMIX, 1.0f}});
    std::vector<float> out = PlayThrough(Stereo(Impulse(0, kUnitRate)), kUnitRate);
    // 0.0297 s is 1309.8 frames, rounded to 1310. With the dry mix at 0, the frames before it have
    // to be exact zeros.
    const size_t firstArrival = size_t(std::lround(0.0297 * kUnitRate));
    for (size_t i = 0; i < firstArrival; ++i)
        ASSERT_EQ(out[i], 0.0f) << "frame " << i;
    EXPECT_NE(out[firstArrival], 0.0f);
    auto rms = [&](double from) {
        std::vector<float> stereo = Stereo(out);
        return KitTest::Rms(stereo, 2, 0, size_t(from * kUnitRate), size_t(0.1 * kUnitRate));
    };
    // Half the decay time later the tail is 30 dB down.
    double drop = 20.0 * std::log10(rms(0.35) / rms(0.85));
    EXPECT_NEAR(drop, 30.0, 3.0);
}

TEST_F(BuiltInUnits, ParametersClampIntoTheirRangeAndUnknownTypesAreRefused)
{
    FMOD::DSP* unit = AddUnit(FMOD_DSP_TYPE_LOWPASS);
    ASSERT_NE(unit, nullptr);
    int count = 0;
    unit->getNumParameters(&count);
    EXPECT_EQ(count, 2);
    char name[32] = {};
    unit->getInfo(name, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(name, "Lowpass");
    struct Case
    {
        float given;
        float held;
    };
    // 10 and 22000 are the ends of the cutoff's range. NaN, which compares false with everything,
    // has to land on the lower end rather than be stored.
    for (Case c : {Case{300.0f, 300.0f}, Case{1.0f, 10.0f}, Case{1e9f, 22000.0f}, Case{std::nanf(""), 10.0f}})
    {
        ASSERT_EQ(unit->setParameter(FMOD_DSP_LOWPASS_CUTOFF, c.given), FMOD_OK);
        float held = 0.0f;
        ASSERT_EQ(unit->getParameter(FMOD_DSP_LOWPASS_CUTOFF, &held, nullptr, 0), FMOD_OK);
        EXPECT_EQ(held, c.held) << c.given;
    }
    EXPECT_EQ(unit->setParameter(2, 1.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(unit->setParameter(-1, 1.0f), FMOD_ERR_INVALID_PARAM);
    EXPECT_EQ(unit->release(), FMOD_OK);

    // The neutral type passes its input through unchanged.
    FMOD::DSP* neutral = AddUnit(FMOD_DSP_TYPE_MIXER);
    ASSERT_NE(neutral, nullptr);
    EXPECT_NEAR(Gain(440.0), 1.0, 0.01);
    neutral->release();

    for (FMOD_DSP_TYPE type : {FMOD_DSP_TYPE_UNKNOWN, FMOD_DSP_TYPE(11), FMOD_DSP_TYPE(500), FMOD_DSP_TYPE(-1)})
    {
        // Starts as a non-null pointer, never dereferenced, so that the null check proves the
        // failed call cleared it.
        FMOD::DSP* refused = reinterpret_cast<FMOD::DSP*>(this);
        EXPECT_EQ(m_System->createDSPByType(type, &refused), FMOD_ERR_UNSUPPORTED) << type;
        EXPECT_EQ(refused, nullptr) << type;
    }
    EXPECT_EQ(m_System->createDSPByType(FMOD_DSP_TYPE_ECHO, nullptr), FMOD_ERR_INVALID_PARAM);
}
}  // namespace

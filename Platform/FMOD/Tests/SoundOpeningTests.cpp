/*
 * Opens sounds from files, memory, sample banks and raw byte ranges, in blocking and non-blocking
 * modes, and compares what plays with a reference. The fixture's helpers write tones or build bank
 * subsounds, open and play them, and capture the output at full gain so samples can be compared
 * exactly. Non-blocking opens are polled until they leave the loading state. Damaged input has to
 * be refused with a definite result or error state.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Platform/FMOD/SampleBankFormat.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tools/DataBuilder/SampleBankWriter.h"

namespace
{
constexpr int kRate = 44100;

// Polls for up to 1000 × 2 ms, two seconds. On a timeout it returns the loading state, so a caller
// expecting ready or error fails instead of hanging. A sound that is already open returns at the
// first poll.
FMOD_OPENSTATE WaitWhileOpening(FMOD::Sound* sound)
{
    FMOD_OPENSTATE state = FMOD_OPENSTATE_LOADING;
    for (int i = 0; i < 1000; ++i)
    {
        sound->getOpenState(&state, nullptr, nullptr, nullptr);
        if (state != FMOD_OPENSTATE_LOADING)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return state;
}

class SoundOpening : public ::testing::Test
{
protected:
    // Writes a quarter of a second, 11025 frames. format joins the container and the encoding, as
    // libsndfile expects.
    std::string WriteTone(const char* name, int format, int channels = 2)
    {
        std::string path = m_Folder.Child(name);
        EXPECT_TRUE(KitTest::WriteSoundFile(path, KitTest::Sine(440.0, kRate, channels, kRate / 4, 0.5f), kRate, channels, format));
        return path;
    }

    // Three stereo tones of rising pitch and gain, written as sound files: the subsounds of a bank.
    std::vector<SampleBankSubsound> ThreeToneSubsounds(std::vector<std::vector<float>>& tones)
    {
        std::vector<SampleBankSubsound> subsounds;
        for (int i = 0; i < 3; ++i)
        {
            // Pitch and gain both differ: 220 Hz at 0.25 for the first, 660 Hz at 0.75 for the
            // third. Playing the wrong subsound therefore cannot pass a sample comparison.
            tones.push_back(KitTest::Sine(220.0 * (i + 1), kRate, 2, 4096, 0.25f * (i + 1)));
            std::string path = m_Folder.Child("sub" + std::to_string(i) + ".wav");
            // The empty list makes the caller's size check stop the test, since this function
            // returns a value and cannot use a fatal assertion itself.
            if (!KitTest::WriteSoundFile(path, tones.back(), kRate, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT))
                return {};
            // A subsound holds the bytes of a complete WAV file, header included, not bare
            // samples.
            subsounds.push_back({KitTest::ReadBytes(path), FMOD::kSampleBankCodecSoundFile, 2, kRate, 4096});
        }
        return subsounds;
    }

    // Plays the sound as a 2D channel at a gain of 1 and returns the left and right of it.
    std::vector<float> PlayAndCapture(FMOD::Sound* sound, int64_t frames)
    {
        FMOD::Channel* channel = nullptr;
        EXPECT_EQ(m_System->playSound(FMOD_CHANNEL_FREE, sound, false, &channel), FMOD_OK);
        return m_System.Render(frames);
    }

    void ExpectCaptureEqualsDecode(const std::string& path, FMOD_MODE mode)
    {
        int channels = 0;
        // The reference is decoded from the written file instead of taken from the generated tone,
        // because Vorbis and MP3 are lossy and change the samples.
        std::vector<float> reference = KitTest::DecodeWithSoundFile(path, &channels);
        ASSERT_EQ(channels, 2);
        // 4096 stereo frames are 8192 floats, so this keeps the comparison below within the
        // reference.
        ASSERT_GT(reference.size(), 8192u);
        FMOD::Sound* sound = nullptr;
        ASSERT_EQ(m_System->createSound(path.c_str(), mode, nullptr, &sound), FMOD_OK);
        std::vector<float> capture = PlayAndCapture(sound, 4096);
        for (size_t i = 0; i < capture.size(); ++i)
            ASSERT_EQ(capture[i], reference[i]) << "sample " << i;
        // The capture covers only part of the tone. Releasing the sound ends its channel, which
        // would otherwise be heard in the next case's capture.
        sound->release();
    }

    TemporaryFolder m_Folder;
    KitTest::PumpedSystem m_System;
};

TEST_F(SoundOpening, OggVorbisAndMp3PlayTheSamplesTheSoundFileLibraryReads)
{
    struct Case
    {
        const char* name;
        int format;
        FMOD_MODE mode;
    };
    // The same encoded file goes through different modes, fully decoded, kept compressed and
    // streamed, and each has to give the same samples.
    const Case cases[] = {
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, FMOD_2D | FMOD_CREATESAMPLE},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, FMOD_2D | FMOD_CREATECOMPRESSEDSAMPLE},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, FMOD_2D | FMOD_CREATESTREAM},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, FMOD_2D | FMOD_CREATESAMPLE},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, FMOD_2D | FMOD_CREATECOMPRESSEDSAMPLE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
        ExpectCaptureEqualsDecode(WriteTone(c.name, c.format), c.mode);
    }
}

TEST_F(SoundOpening, BankOpensWithItsSubsoundsAndPlaysTheChosenOne)
{
    std::vector<std::vector<float>> tones;
    std::vector<SampleBankSubsound> subsounds = ThreeToneSubsounds(tones);
    ASSERT_EQ(subsounds.size(), 3u);
    FMOD::Sound* bank = KitTest::CreateFromMemory(m_System.Get(), WriteSampleBank(subsounds), FMOD_2D | FMOD_CREATESAMPLE);
    ASSERT_NE(bank, nullptr);
    int count = 0;
    ASSERT_EQ(bank->getNumSubSounds(&count), FMOD_OK);
    EXPECT_EQ(count, 3);
    FMOD::Sound* second = nullptr;
    // Indices start at 0, so 2 is the last of the three tones and 3, tried below, is the first one
    // out of range.
    ASSERT_EQ(bank->getSubSound(2, &second), FMOD_OK);
    std::vector<float> capture = PlayAndCapture(second, 4096);
    for (size_t i = 0; i < capture.size(); ++i)
        ASSERT_EQ(capture[i], tones[2][i]) << "sample " << i;
    FMOD::Sound* missing = nullptr;
    EXPECT_EQ(bank->getSubSound(3, &missing), FMOD_ERR_INVALID_PARAM);
}

// A bank opened for some of its subsounds decodes those only: the others, an undecodable one
// among them, are left out and cannot be asked for. The kit keeps its own copy of the list, which
// a loader thread reads after the call.
TEST_F(SoundOpening, ABankOpenedWithAnInclusionListOpensOnlyTheListedSubsounds)
{
    std::vector<std::vector<float>> tones;
    std::vector<SampleBankSubsound> subsounds = ThreeToneSubsounds(tones);
    ASSERT_EQ(subsounds.size(), 3u);
    // Replaces the contents but keeps the size, so the bank's own tables still fit and only
    // decoding this subsound can fail.
    subsounds[1].bytes.assign(subsounds[1].bytes.size(), 'x');
    const std::vector<uint8_t> bytes = WriteSampleBank(subsounds);
    EXPECT_EQ(KitTest::CreateFromMemory(m_System.Get(), bytes, FMOD_2D | FMOD_CREATESAMPLE), nullptr)
        << "opened whole, the undecodable subsound fails the bank";

    // The first mode opens within the call, the second in the background; the list has to be
    // honoured in both.
    for (FMOD_MODE mode : {FMOD_2D | FMOD_CREATESAMPLE, FMOD_2D | FMOD_CREATESAMPLE | FMOD_NONBLOCKING})
    {
        SCOPED_TRACE("mode " + std::to_string(mode));
        std::vector<int> included{2};
        FMOD_CREATESOUNDEXINFO info;
        std::memset(&info, 0, sizeof(info));
        info.cbsize = sizeof(info);
        info.length = bytes.size();
        info.inclusionlist = included.data();
        info.inclusionlistnum = int(included.size());
        FMOD::Sound* bank = nullptr;
        ASSERT_EQ(m_System->createSound(reinterpret_cast<const char*>(bytes.data()), mode | FMOD_OPENMEMORY, &info, &bank), FMOD_OK);
        // Changes the caller's list once the call has returned. If it were still being read,
        // subsound 0 would open in place of 2 and the checks below would fail.
        included[0] = 0;
        ASSERT_EQ(WaitWhileOpening(bank), FMOD_OPENSTATE_READY);
        int count = 0;
        ASSERT_EQ(bank->getNumSubSounds(&count), FMOD_OK);
        EXPECT_EQ(count, 3) << "the bank's indices stay";
        FMOD::Sound* listed = nullptr;
        ASSERT_EQ(bank->getSubSound(2, &listed), FMOD_OK);
        std::vector<float> capture = PlayAndCapture(listed, 4096);
        for (size_t i = 0; i < capture.size(); ++i)
            ASSERT_EQ(capture[i], tones[2][i]) << "sample " << i;
        // Subsound 0 would decode and 1 would not, yet both are refused alike because neither was
        // listed.
        for (int left : {0, 1})
        {
            FMOD::Sound* missing = nullptr;
            EXPECT_EQ(bank->getSubSound(left, &missing), FMOD_ERR_INVALID_PARAM) << "subsound " << left;
            EXPECT_EQ(missing, nullptr);
        }
        bank->release();
    }
}

TEST_F(SoundOpening, PlainFileHasNoSubsoundsAndIsItselfPlayable)
{
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(m_System->createSound(WriteTone("tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16).c_str(), FMOD_2D, nullptr, &sound), FMOD_OK);
    int count = -1;
    sound->getNumSubSounds(&count);
    EXPECT_EQ(count, 0);
    unsigned int length = 0;
    sound->getLength(&length, FMOD_TIMEUNIT_PCM);
    // 44100 / 4 is 11025 frames, exactly 250 ms.
    EXPECT_EQ(length, unsigned(kRate / 4));
    sound->getLength(&length, FMOD_TIMEUNIT_MS);
    EXPECT_EQ(length, 250u);
    EXPECT_GT(KitTest::Peak(PlayAndCapture(sound, 2048), 2, 0), 0.4);
}

TEST_F(SoundOpening, NonBlockingOpenGoesFromOpeningToReadyAndACorruptFileToError)
{
    FMOD::Sound* sound = nullptr;
    // The path is a temporary string that is gone once this statement ends, while the open may
    // still be going on.
    ASSERT_EQ(m_System->createSound(WriteTone("tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16).c_str(),
                                    FMOD_2D | FMOD_NONBLOCKING, nullptr, &sound), FMOD_OK);
    EXPECT_EQ(WaitWhileOpening(sound), FMOD_OPENSTATE_READY);

    std::string corrupt = m_Folder.Child("corrupt.wav");
    std::vector<uint8_t> bytes = KitTest::ReadBytes(WriteTone("good.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    // The first 16 bytes of a WAV file hold the RIFF and WAVE marks and the start of the format
    // chunk, so without them the file is no longer recognised.
    std::memset(bytes.data(), 'x', 16);
    FILE* file = std::fopen(corrupt.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    FMOD::Sound* broken = nullptr;
    // A non-blocking open reports success even for this file; the failure shows only in the open
    // state, and playSound then refuses the sound.
    ASSERT_EQ(m_System->createSound(corrupt.c_str(), FMOD_2D | FMOD_NONBLOCKING, nullptr, &broken), FMOD_OK);
    EXPECT_EQ(WaitWhileOpening(broken), FMOD_OPENSTATE_ERROR);
    FMOD::Channel* channel = nullptr;
    EXPECT_NE(m_System->playSound(FMOD_CHANNEL_FREE, broken, false, &channel), FMOD_OK);
}

TEST_F(SoundOpening, BadInputFailsTheOpenWithItsResult)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        FMOD_RESULT result;
    };
    // A well-formed bank with one mono subsound, from which the damaged ones are copied. The edits
    // below write to fixed offsets: the count starts at byte 8 and the first subsound's entry at
    // byte 16, with its size 8 bytes in and its channel count 20 bytes in. A change to the bank
    // layout has to be followed here.
    std::vector<uint8_t> bankHeader = WriteSampleBank({{std::vector<uint8_t>(64, 0), 0, 1, kRate, 32}});
    std::vector<uint8_t> pastEnd = bankHeader;
    pastEnd[16 + 8] = 0xFF;  // subsound size beyond the bytes
    std::vector<uint8_t> manyChannels = bankHeader;
    manyChannels[16 + 20] = 99;
    std::vector<uint8_t> hugeCount = bankHeader;
    hugeCount[8] = 0xFF;
    hugeCount[9] = 0xFF;
    hugeCount[10] = 0xFF;
    // The 20 bytes of the truncated bank end inside the first subsound's entry, past the bank's
    // own header.
    const Case cases[] = {
        {"noise", std::vector<uint8_t>(300, 7), FMOD_ERR_FORMAT},
        {"bank subsound past the end", pastEnd, FMOD_ERR_FORMAT},
        {"bank subsound with 99 channels", manyChannels, FMOD_ERR_FORMAT},
        {"bank with a huge count", hugeCount, FMOD_ERR_FORMAT},
        {"truncated bank", std::vector<uint8_t>(bankHeader.begin(), bankHeader.begin() + 20), FMOD_ERR_FORMAT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FMOD_CREATESOUNDEXINFO info;
        std::memset(&info, 0, sizeof(info));
        info.length = c.bytes.size();
        FMOD::Sound* sound = nullptr;
        EXPECT_EQ(m_System->createSound(reinterpret_cast<const char*>(c.bytes.data()), FMOD_OPENMEMORY, &info, &sound), c.result);
        EXPECT_EQ(sound, nullptr);
    }
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(m_System->createSound(m_Folder.Child("missing.wav").c_str(), FMOD_DEFAULT, nullptr, &sound), FMOD_ERR_FILE_NOTFOUND);
}

TEST_F(SoundOpening, FileRangeAndRawPCMReadOnlyTheirOwnBytes)
{
    // Raw 16-bit frames placed after 1000 bytes of other data.
    std::vector<uint8_t> file(1000, 0x55);
    // As fractions of 32768 these are 0, 0.5, -0.5 and 0.25, all exact in a float, so the capture
    // can be compared without a tolerance.
    const int16_t frames[] = {0, 16384, -16384, 8192};
    for (int16_t value : frames)
        for (int c = 0; c < 2; ++c)
        {
            // Low byte first, as little-endian PCM: 16384 is 0x4000 and is stored as 00 40.
            file.push_back(static_cast<uint8_t>(value));
            file.push_back(static_cast<uint8_t>(value >> 8));
        }
    // Filler on both sides of the range is not zero, so reading before or past the frames would be
    // heard.
    file.resize(file.size() + 500, 0x55);
    std::string path = m_Folder.Child("resource.bin");
    FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);

    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.fileoffset = 1000;
    // Four frames of two channels at two bytes each make 16 bytes.
    info.length = 16;
    info.numchannels = 2;
    info.defaultfrequency = kRate;
    info.format = FMOD_SOUND_FORMAT_PCM16;
    FMOD::Sound* sound = nullptr;
    ASSERT_EQ(m_System->createSound(path.c_str(), FMOD_2D | FMOD_OPENRAW, &info, &sound), FMOD_OK);
    unsigned int length = 0;
    sound->getLength(&length, FMOD_TIMEUNIT_PCM);
    EXPECT_EQ(length, 4u);
    std::vector<float> capture = PlayAndCapture(sound, 8);
    // The render is twice as long as the sound, so the last four frames must be silence and not
    // the filler that follows in the file.
    const float expected[] = {0.0f, 0.5f, -0.5f, 0.25f, 0, 0, 0, 0};
    for (size_t frame = 0; frame < 8; ++frame)
        EXPECT_EQ(capture[frame * 2], expected[frame]) << "frame " << frame;

    // The file is 1000 + 16 + 500 = 1516 bytes long, so 5000 bytes from offset 1000 run past its
    // end. The open has to fail rather than shorten the range.
    info.length = 5000;
    FMOD::Sound* tooLong = nullptr;
    EXPECT_EQ(m_System->createSound(path.c_str(), FMOD_2D | FMOD_OPENRAW, &info, &tooLong), FMOD_ERR_FILE_EOF);
}
}  // namespace

// Sounds from WAV files: the sounds that Content/Sounds/synth_sounds.py writes into a generated
// folder become clips of their rate, channels and length whose bank bytes decode back to them
// (or, as Vorbis, close to them); the script writes the same bytes every run and refuses what it
// cannot make; the builder refuses WAV files content may not hold and paths outside its folders.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Platform/FMOD/EncodedAudio.h"
#include "Platform/FMOD/SampleBankFormat.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Tools/DataBuilder/Content/ContentWaveFile.h"
#include "Tools/DataBuilder/Content/Tests/ContentReadBack.h"

namespace
{
const std::string kSynthScript = std::string(ORVEX_CONTENT_FOLDER) + "/Sounds/synth_sounds.py";

// Runs the script into the folder: a copy of the project's own beside the tests' sounds
// (Test.sounds) alone, unless another script is named; its exit status, with what it printed in
// `output`.
int RunSynthesis(const std::string& folder, std::string& output, std::string script = "")
{
    // The script works on the sounds lying in its own folder, so a private copy with one sounds
    // file beside it fixes what is generated.
    if (script.empty())
    {
        const std::string copy = folder + "/TestSynthesis/Sounds";
        std::filesystem::create_directories(copy);
        // Allows a second run into the same folder, where plain copy_file would throw.
        const auto overwrite = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(kSynthScript, copy + "/synth_sounds.py", overwrite);
        std::filesystem::copy_file(std::string(ORVEX_CONTENT_FOLDER) + "/Sounds/Test.sounds", copy + "/Test.sounds", overwrite);
        script = copy + "/synth_sounds.py";
    }
    // The log lies next to the output folder and not in it. Redirecting into it therefore neither
    // creates the folder nor adds a file there, and a caller can still check that a refused run
    // left no folder behind.
    const std::string log = folder + ".log";
    // The quotes keep paths with spaces whole, and "2>&1" after the redirection sends error
    // messages to the log too. On POSIX the returned value is a wait status and not the plain exit
    // code, so compare it with 0 only.
    const int status = std::system(("python3 '" + script + "' '" + folder + "' > '" + log + "' 2>&1").c_str());
    ReadStringFromFile(output, log);
    return status;
}

// Decodes a whole encoded sound into interleaved floats. When the bytes cannot be opened the
// result is empty and `format` keeps its former value, so check the size before relying on the
// format.
std::vector<float> DecodeAll(const uint8_t* bytes, size_t size, FMOD::AudioFormat& format)
{
    FMOD::EncodedAudio audio;
    if (!audio.Open(bytes, size))
        return {};
    format = audio.Format();
    // The buffer is sized in samples while Read counts in frames: 4 stereo frames need 8 floats.
    std::vector<float> samples(size_t(format.frames) * size_t(format.channels));
    const int64_t read = audio.Read(samples.data(), format.frames);
    // Cuts the buffer to the frames really decoded, so a short read shows up as a wrong size and
    // not as trailing zeros.
    samples.resize(size_t(read) * size_t(format.channels));
    return samples;
}

// The pitch of a mono signal from its rising zero crossings, interpolated between samples.
double MeasuredPitch(const std::vector<float>& samples, int rate)
{
    // A negative value marks "no crossing yet"; real positions are never below 0.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
    {
        // Strict on one side and inclusive on the other, so a sample of exactly 0 on the way up
        // counts once and not twice.
        if (!(samples[i - 1] < 0.0f && samples[i] >= 0.0f))
            continue;
        // Position where the straight line between the two samples meets zero. With -0.25 at index
        // 9 and 0.75 at index 10 it is 9 + (-0.25 / -1.0) = 9.25. The divisor cannot be 0, as the
        // first sample is below 0 and the second is not.
        const double at = double(i - 1) + samples[i - 1] / double(samples[i - 1] - samples[i]);
        if (first < 0.0)
            first = at;
        last = at;
        ++crossings;
    }
    // N crossings enclose N - 1 periods. Crossings at 10, 110 and 210 at 44100 Hz give 2 * 44100 /
    // 200 = 441 Hz. With fewer than two there is no period to measure and the result is 0.
    return crossings > 1 ? (crossings - 1) * double(rate) / (last - first) : 0.0;
}

// A WAV file's bytes with the given format chunk fields over `dataBytes` bytes of data.
std::string HandMadeWave(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                         uint32_t claimedDataBytes)
{
    // The data size written in the header is a parameter apart from the bytes that follow, so a
    // caller can make a file whose data chunk claims more than the file holds.
    std::string out = "RIFF";
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the host's byte
    // order.
    auto put32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i))); };
    auto put16 = [&out](uint16_t v) { out.push_back(char(v)); out.push_back(char(v >> 8)); };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 8 + 16 of the format chunk and 8 of
    // the data chunk's header make 36, plus the data itself.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(format);
    put16(channels);
    put32(rate);
    // Bytes per second, then bytes per frame: 8000 Hz, 2 channels and 16 bits give 32000 and 4.
    put32(rate * channels * bits / 8);
    put16(uint16_t(channels * bits / 8));
    put16(bits);
    out += "data";
    put32(claimedDataBytes);
    out.append(dataBytes, '\0');
    return out;
}
}  // namespace

// The generated sounds are made once for the whole suite and shared by its tests, since each
// synthesis starts a Python process. Treat that folder as read-only in a test; files a test needs
// to change belong in Content().
class ContentSoundFilesTest : public ContentReadBackTest
{
protected:
    // Runs before the first test of the suite.
    static void SetUpTestSuite()
    {
        s_Generated = new TemporaryFolder();
        std::string output;
        ASSERT_EQ(RunSynthesis(s_Generated->Path(), output), 0) << output;
    }
    static void TearDownTestSuite()
    {
        // Deleting the object and clearing the pointer leaves nothing to be used by mistake;
        // Generated() is valid only between set-up and this point.
        delete s_Generated;
        s_Generated = nullptr;
    }

    static std::string Generated() { return s_Generated->Path(); }

    // The clips of the shared assets by name.
    AudioClip* Clip(const char* name)
    {
        Open("sharedassets0.assets");
        for (int64_t pathID : PathIDsOf(AudioClip::kClassID))
        {
            AudioClip* clip = ReadBack<AudioClip>(pathID);
            if (std::strcmp(clip->GetName(), name) == 0)
                return clip;
        }
        ADD_FAILURE() << "no clip " << name;
        return nullptr;
    }

    // Reads the resource file into the caller's string and parses the bank's entries from it. The
    // entries give offsets and sizes only, so the caller has to keep `bank` alive and unchanged
    // while decoding from it.
    std::vector<FMOD::SampleBankEntry> BankEntries(std::string& bank)
    {
        std::vector<FMOD::SampleBankEntry> entries;
        EXPECT_TRUE(ReadStringFromFile(bank, Data() + "/sharedassets0.resource"));
        EXPECT_TRUE(FMOD::ParseSampleBank(reinterpret_cast<const uint8_t*>(bank.data()), bank.size(), entries));
        return entries;
    }

    static TemporaryFolder* s_Generated;
};
TemporaryFolder* ContentSoundFilesTest::s_Generated = nullptr;

TEST_F(ContentSoundFilesTest, AGeneratedWavIsAClipOfItsRateChannelsAndLengthWhoseBankBytesDecodeToIt)
{
    // Four interleaved frames in which the right channel is the left one negated, so swapped or
    // mixed channels would be noticed. At 8000 Hz they last 4 / 8000 = 0.0005 seconds.
    ContentPcmSound stereo;
    stereo.channels = 2;
    stereo.rate = 8000;
    stereo.samples = {1000, -1000, 2000, -2000, 3000, -3000, 4000, -4000};
    const std::vector<uint8_t> stereoFile = WriteContentWave(stereo);
    WriteContentTestFile(Content() + "/Sounds/Pair.wav", std::string(stereoFile.begin(), stereoFile.end()));
    std::string error;
    // "Pair.wav" lies in the content folder and the other files in the generated one, so this
    // build has to find sounds in both.
    ASSERT_TRUE(Build("sound Tone file=Sounds/TestTone440.wav\n"
                      "sound ToneVorbis file=Sounds/TestTone440.wav compress=vorbis\n"
                      "sound Sweep\n    file Sounds/TestSweep.wav\n"
                      "sound Pair file=Sounds/Pair.wav\n",
                      error, Generated()))
        << error;

    // The compression is 1 for the sound with compress=vorbis and 0 for the others, and the load
    // type changes along with it.
    struct Expected
    {
        const char* name;
        int rate;
        int channels;
        float seconds;
        int compression;
        int loadType;
    };
    const Expected clips[] = {{"Tone", 44100, 1, 1.0f, 0, kDecodedSample},
                              {"ToneVorbis", 44100, 1, 1.0f, 1, kCompressedSample},
                              {"Sweep", 22050, 1, 0.5f, 0, kDecodedSample},
                              {"Pair", 8000, 2, 0.0005f, 0, kDecodedSample}};
    for (int index = 0; index < 4; ++index)
    {
        const Expected& expected = clips[index];
        SCOPED_TRACE(expected.name);
        AudioClip* clip = Clip(expected.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetStoredFrequency(), expected.rate);
        EXPECT_EQ(clip->GetStoredChannels(), expected.channels);
        EXPECT_FLOAT_EQ(clip->GetStoredLength(), expected.seconds);
        EXPECT_EQ(clip->GetCompressionFormat(), expected.compression);
        EXPECT_EQ(clip->GetLoadType(), expected.loadType);
        // Clips are numbered in the order of the scene's lines. The checks below depend on it when
        // they take entries[0], [1] and [3] for Tone, ToneVorbis and Pair.
        EXPECT_EQ(clip->GetSubsoundIndex(), index);
        EXPECT_EQ(clip->GetResource().m_Source, "sharedassets0.resource");
    }

    std::string bank;
    const std::vector<FMOD::SampleBankEntry> entries = BankEntries(bank);
    ASSERT_EQ(entries.size(), 4u);
    std::string wav;
    ASSERT_TRUE(ReadStringFromFile(wav, Generated() + "/Sounds/TestTone440.wav"));
    ContentPcmSound original;
    std::string cause;
    ASSERT_TRUE(ReadContentWave(wav, original, cause)) << cause;
    const auto* bankBytes = reinterpret_cast<const uint8_t*>(bank.data());

    // Shared by the decodes below; each successful one overwrites it, so it describes the latest
    // sound.
    FMOD::AudioFormat format;
    const std::vector<float> plain = DecodeAll(bankBytes + entries[0].offset, size_t(entries[0].size), format);
    ASSERT_EQ(plain.size(), original.samples.size());
    EXPECT_EQ(format.rate, 44100);
    // One 16-bit step is 1 / 32768, about 0.00003, and the tolerance is far smaller. The
    // uncompressed clip must therefore match sample for sample.
    for (size_t i = 0; i < plain.size(); ++i)
        ASSERT_NEAR(plain[i], original.samples[i] / 32768.0f, 1e-6f) << "sample " << i;
    // The tolerance is 1 % of 440 Hz.
    EXPECT_NEAR(MeasuredPitch(plain, 44100), 440.0, 4.4);

    // The Vorbis copy decodes to the same length and stays close to every sample of the sine.
    const std::vector<float> vorbis = DecodeAll(bankBytes + entries[1].offset, size_t(entries[1].size), format);
    EXPECT_LT(entries[1].size, entries[0].size / 4) << "Vorbis compresses the second of sine";
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(vorbis.size(), original.samples.size());
    // The root of the summed squared error over the summed squared signal is a relative RMS error.
    // The limit of 0.05 means 5 % of the amplitude, or 0.25 % of the energy.
    double errorEnergy = 0.0, signalEnergy = 0.0;
    for (size_t i = 0; i < vorbis.size(); ++i)
    {
        const double reference = original.samples[i] / 32768.0;
        errorEnergy += (vorbis[i] - reference) * (vorbis[i] - reference);
        signalEnergy += reference * reference;
    }
    EXPECT_LT(std::sqrt(errorEnergy / signalEnergy), 0.05) << "the Vorbis copy's error relative to the signal";
    EXPECT_NEAR(MeasuredPitch(vorbis, 44100), 440.0, 4.4);

    const std::vector<float> pair = DecodeAll(bankBytes + entries[3].offset, size_t(entries[3].size), format);
    EXPECT_EQ(format.channels, 2);
    ASSERT_EQ(pair.size(), 8u);
    // Samples are interleaved, so index 1 is the right channel of the first frame.
    EXPECT_NEAR(pair[1], -1000 / 32768.0f, 1e-6f) << "the right channel keeps its own samples";
}

TEST_F(ContentSoundFilesTest, AnAudioSourceMayGoWithoutAClipAndKeepsItsPitchAndMute)
{
    std::string error;
    // The negative pitch is accepted because Tone is not compressed; a Vorbis clip would be
    // refused. The bare audioSource line checks the defaults: pitch 1, not muted, playing on
    // awake.
    ASSERT_TRUE(Build("sound Tone file=Sounds/TestTone440.wav\n"
                      "object Speaker\n    audioSource clip=Tone pitch=-0.5 mute=yes playOnAwake=no\n"
                      "object Quiet\n    audioSource\n",
                      error, Generated()))
        << error;
    Open("level0");
    const std::vector<int64_t> sources = PathIDsOf(AudioSource::kClassID);
    ASSERT_EQ(sources.size(), 2u);
    AudioSource* speaker = ReadBack<AudioSource>(sources[0]);
    EXPECT_FLOAT_EQ(speaker->GetPitch(), -0.5f);
    EXPECT_TRUE(speaker->GetMute());
    EXPECT_FALSE(speaker->GetPlayOnAwake());
    AudioSource* quiet = ReadBack<AudioSource>(sources[1]);
    EXPECT_FLOAT_EQ(quiet->GetPitch(), 1.0f);
    EXPECT_FALSE(quiet->GetMute());
    EXPECT_TRUE(quiet->GetPlayOnAwake());
}

TEST(ContentSoundSynthesis, TwoRunsWriteEqualBytes)
{
    // Two separate folders, each with its own copy of the script, so the second run cannot find
    // the first one's output.
    TemporaryFolder first;
    TemporaryFolder second;
    std::string output;
    ASSERT_EQ(RunSynthesis(first.Path(), output), 0) << output;
    ASSERT_EQ(RunSynthesis(second.Path(), output), 0) << output;
    // Counted so that an empty folder cannot pass for two equal runs.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first.Child("Sounds")))
    {
        std::string a, b;
        ASSERT_TRUE(ReadStringFromFile(a, entry.path().string()));
        ASSERT_TRUE(ReadStringFromFile(b, second.Child("Sounds/" + entry.path().filename().string())))
            << entry.path().filename();
        EXPECT_EQ(a, b) << entry.path().filename();
        ++files;
    }
    EXPECT_EQ(files, 4u) << "the test sounds: a tone, a sweep, a noise loop and a tune";
}

TEST(ContentSoundSynthesis, TheScriptRefusesWhatItCannotMakeNamingFileAndLineAndWritesNothing)
{
    struct Case
    {
        const char* sounds;
        const char* messagePart;
    };
    // Several rows sit just beyond a limit: 601 seconds is one over 600, and 11100 Hz is above
    // 11025, half the rate of 22050. The music row reaches its 720 seconds as 3 measures of 4
    // beats at one beat a minute: 12 * 60. The number after "Bad.sounds:" is the line the message
    // must name.
    const Case cases[] = {
        {"sound A\n    seconds 1\nhiss B\n    seconds 1\n", "Bad.sounds:3: unknown block kind 'hiss'"},
        {"sound A\n    rate 8000\n    seconds 601\n", "Bad.sounds:3: a length of 601 s"},
        {"sound A\n    rate 22050\n    pitch 440 11100\n", "Bad.sounds:3: the pitch 11100 Hz"},
        {"music A\n    tempo 1\n    measures 3\n    notes sine C4\n", "Bad.sounds:1: a length of 720 s"},
        {"music A\n    notes square C4 | B11\n", "Bad.sounds:2: the pitch"},
        {"sound A\n    voice organ\n", "Bad.sounds:2: voice is sine"},
        {"sound A\n    envelope 1 1 0.5 1\n    seconds 2\n", "Bad.sounds:2: the envelope"},
    };
    for (const Case& c : cases)
    {
        // A new folder for each row keeps one row's files from affecting the next.
        TemporaryFolder folder;
        std::filesystem::create_directories(folder.Child("Sounds"));
        std::filesystem::copy_file(kSynthScript, folder.Child("Sounds/synth_sounds.py"));
        WriteContentTestFile(folder.Child("Sounds/Bad.sounds"), c.sounds);
        std::string output;
        // The script is named here because it must lie beside "Bad.sounds"; the default branch of
        // RunSynthesis would put it beside the regular test sounds.
        EXPECT_NE(RunSynthesis(folder.Child("Out"), output, folder.Child("Sounds/synth_sounds.py")), 0) << c.sounds;
        EXPECT_NE(output.find(c.messagePart), std::string::npos) << c.sounds << ": " << output;
        // The output folder itself must be absent, so the script has to check its input before it
        // creates anything.
        EXPECT_FALSE(std::filesystem::exists(folder.Child("Out"))) << c.sounds;
    }
}

TEST_F(ContentSoundFilesTest, FilesOutsideBothFoldersOrInBothStopTheBuildNamingTheLine)
{
    struct Case
    {
        const char* scene;
        const char* messagePart;
    };
    const Case cases[] = {
        {"sound A file=../Sounds/TestTone440.wav\n", "Main.scene:1: '../Sounds/TestTone440.wav' is not a path inside the content folder or the generated folder"},
        {"sound A file=/etc/passwd\n", "Main.scene:1: '/etc/passwd' is not a path inside"},
        {"\nsound A file=Sounds/Nothing.wav\n", "Main.scene:2: the file 'Sounds/Nothing.wav' is missing from the content folder"},
        {"sound A file=Sounds/TestSweep.wav\n", "Main.scene:1: 'Sounds/TestSweep.wav' is both in the content folder and in the generated folder"},
    };
    for (const Case& c : cases)
    {
        TemporaryFolder folder;
        // This file has the same relative path as one in the generated folder, which makes the
        // name ambiguous for the last row. The other rows do not refer to it.
        WriteContentTestFile(folder.Child("Content/Sounds/TestSweep.wav"), "a copy in the content folder");
        WriteContentTestFile(folder.Child("Content/Scenes/Main.scene"), c.scene);
        std::string error;
        EXPECT_FALSE(WriteContentDataFolder(folder.Child("Content"), Generated(), folder.Child("Data"), error)) << c.scene;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.scene << ": " << error;
        // A refused build must leave no data folder at all, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(folder.Child("Data"))) << c.scene;
    }
    std::string error;
    // A missing generated folder is an error in itself, reported under the folder's name and not
    // under a scene line.
    EXPECT_FALSE(WriteContentDataFolder(Content(), m_Folder.Child("NoSuchFolder"), Data(), error));
    EXPECT_NE(error.find("NoSuchFolder: the generated folder is missing"), std::string::npos) << error;
}

TEST_F(ContentSoundFilesTest, WavFilesThatAreNotMonoOrStereo16BitPcmInRangeAreRefused)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* messagePart;
    };
    // Sizes are chosen so that the intended rule is the one broken: 900 bytes are 300 whole 24-bit
    // frames and 600 bytes are 100 whole frames of three channels. In "half a frame", 802 bytes
    // over 4 per frame leave 2. Cutting the last file to 36 bytes keeps the 12-byte RIFF header
    // and the 24-byte format chunk and drops the data chunk.
    const Case cases[] = {
        {"8-bit PCM", HandMadeWave(1, 1, 8000, 8, 800, 800), "is not 16-bit PCM"},
        {"32-bit float", HandMadeWave(3, 1, 8000, 32, 800, 800), "is not 16-bit PCM"},
        {"24-bit PCM", HandMadeWave(1, 1, 8000, 24, 900, 900), "is not 16-bit PCM"},
        {"three channels", HandMadeWave(1, 3, 8000, 16, 600, 600), "has 3 channels"},
        {"96 kHz", HandMadeWave(1, 1, 96000, 16, 800, 800), "is sampled at 96000 Hz"},
        {"4 kHz", HandMadeWave(1, 1, 4000, 16, 800, 800), "is sampled at 4000 Hz"},
        {"601 seconds", HandMadeWave(1, 1, 8000, 16, 601 * 8000 * 2, 601 * 8000 * 2), "lasts longer than 600 seconds"},
        {"half a frame", HandMadeWave(1, 2, 8000, 16, 802, 802), "does not hold whole frames"},
        {"no samples", HandMadeWave(1, 1, 8000, 16, 0, 0), "does not hold whole frames"},
        {"data past the end", HandMadeWave(1, 1, 8000, 16, 800, 900), "runs past the end of the file"},
        {"not RIFF", "OggS and then something else", "is not a RIFF WAVE file"},
        {"no data chunk", HandMadeWave(1, 1, 8000, 16, 0, 0).substr(0, 36), "has no format chunk and data chunk"},
    };
    for (const Case& c : cases)
    {
        // Each row overwrites the same file. The check for a missing data folder still holds in
        // later rows, as long as no earlier row was built.
        WriteContentTestFile(Content() + "/Sounds/Bad.wav", c.bytes);
        std::string error;
        EXPECT_FALSE(Build("# a sound that cannot be played\nsound Bad file=Sounds/Bad.wav\n", error)) << c.what;
        EXPECT_NE(error.find("Main.scene:2: the sound file '"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(std::filesystem::exists(Data())) << c.what;
    }
    // These use a valid file and are refused for what the scene asks of it. In the last row "nan"
    // has to be rejected although common number parsers accept it.
    const std::pair<const char*, const char*> lines[] = {
        {"sound A file=Sounds/TestTone440.wav compress=mp3\n", "Main.scene:1: compress is vorbis"},
        {"sound A file=Sounds/TestTone440.wav\n    tone 440\n", "Main.scene:2: a sound from a file takes no tone"},
        {"sound A file=Sounds/TestTone440.wav compress=vorbis\nobject S\n    audioSource clip=A pitch=-1\n",
         "Main.scene:3: a negative pitch needs a clip that is not compressed"},
        {"object S\n    audioSource pitch=nan\n", "Main.scene:2: 'nan' is not a number"},
    };
    for (const auto& [scene, messagePart] : lines)
    {
        std::string error;
        EXPECT_FALSE(Build(scene, error, Generated())) << scene;
        EXPECT_NE(error.find(messagePart), std::string::npos) << scene << ": " << error;
    }
}

// The sound half of the content builder: generated tones (and the sounds of WAV files,
// ContentSoundFiles.cpp) stored as clips whose encoded bytes are subsounds of one sample bank
// beside the shared assets.
#include <cmath>
#include <cstring>

#include "Runtime/AssetLoading/Files/FileUtilities.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentWaveFile.h"
#include "Tools/DataBuilder/SampleBankWriter.h"

namespace
{
// BuildSound's messages spell out both limits, 22050 being half this rate, so the texts change
// with the constants.
constexpr int kSoundRate = 44100;
constexpr float kLongestSound = 60.0f;

// A mono 16-bit PCM WAV file of a sine tone.
std::vector<uint8_t> ToneWav(float frequency, float seconds, float volume)
{
    ContentPcmSound tone;
    tone.channels = 1;
    tone.rate = kSoundRate;
    // The fraction of a frame is dropped; 0.25 seconds gives 11025 samples.
    tone.samples.resize(size_t(seconds * kSoundRate));
    for (size_t frame = 0; frame < tone.samples.size(); ++frame)
    {
        const double value = volume * std::sin(2.0 * M_PI * frequency * double(frame) / kSoundRate);
        // With volume at most 1, which BuildSound checks, the result stays within -32767 to 32767
        // and fits 16 bits.
        tone.samples[frame] = int16_t(std::lround(value * 32767.0));
    }
    return WriteContentWave(tone);
}
}  // namespace

bool ContentBuilder::BuildSound(const ContentBlock& block)
{
    if (const ContentProperty* file = block.Find("file"))
        return BuildSoundFile(block, *file);
    // These defaults stand for whichever properties the block leaves out.
    float frequency = 440.0f;
    float seconds = 0.25f;
    float volume = 0.5f;
    const ContentProperty* tone = block.Find("tone");
    const ContentProperty* length = block.Find("seconds");
    const ContentProperty* level = block.Find("volume");
    if ((tone != nullptr && !m_Values.Numbers(*tone, &frequency, 1)) ||
        (length != nullptr && !m_Values.Numbers(*length, &seconds, 1)) ||
        (level != nullptr && !m_Values.Numbers(*level, &volume, 1)))
        return false;
    // Written as a negated range so that NaN is refused too. At exactly half the sample rate each
    // sample would fall on a zero of the sine, leaving silence.
    if (!(frequency > 0.0f && frequency < kSoundRate / 2.0f))
        return m_Values.Fail(block.line, "a sound's tone is above 0 and below 22050 Hz");
    if (!(seconds > 0.0f && seconds <= kLongestSound))
        return m_Values.Fail(block.line, "a sound lasts more than 0 and at most 60 seconds");
    if (!(volume >= 0.0f && volume <= 1.0f))
        return m_Values.Fail(block.line, "a sound's volume is from 0 to 1");
    AudioClip* clip = Make<AudioClip>();
    clip->SetName(block.name.c_str());
    clip->SetFormat(kSoundRate, 1, 16, seconds);
    clip->SetLoading(kDecodedSample, true, false);
    // The bytes and the clip are pushed as a pair: FinishSoundBank uses a clip's position as the
    // index of its subsound.
    m_SoundFiles.push_back(ToneWav(frequency, seconds, volume));
    m_SoundClips.push_back(clip);
    return AddAsset(block, clip);
}

// Runs once the sounds are built and before WriteSoundResource, since it fixes the bank's size and
// contents.
void ContentBuilder::FinishSoundBank()
{
    if (m_SoundFiles.empty())
        return;
    std::vector<SampleBankSubsound> subsounds;
    for (const std::vector<uint8_t>& file : m_SoundFiles)
        subsounds.push_back({file, 1, 0, 0, 0});
    m_SoundBank = WriteSampleBank(subsounds);
    StreamedResource range;
    range.m_Source = SoundBankName();
    range.m_Offset = 0;
    range.m_Size = m_SoundBank.size();
    // The clips share one range covering the whole bank; the index tells them apart.
    for (size_t index = 0; index < m_SoundClips.size(); ++index)
    {
        AudioClip* clip = static_cast<AudioClip*>(m_SoundClips[index]);
        // Passing the clip's own format back keeps the Vorbis mark that BuildSoundFile set.
        clip->SetResource(range, int32_t(index), clip->GetCompressionFormat());
    }
}

bool ContentBuilder::WriteSoundResource(const std::string& folder) const
{
    // Content without sounds is a success that writes no file.
    if (m_SoundBank.empty())
        return true;
    return WriteBytesToFile(m_SoundBank.data(), m_SoundBank.size(), AppendPathComponent(folder, SoundBankName()));
}

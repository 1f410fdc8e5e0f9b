// Sounds from WAV files: "sound <name> file=<wav> [compress=vorbis]", a clip whose 16-bit PCM
// samples (or their Ogg Vorbis encoding) become a subsound of the scene's sample bank.
#include "Runtime/Audio/AudioClip.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ContentVorbisEncoding.h"
#include "Tools/DataBuilder/Content/ContentWaveFile.h"

namespace
{
// The clip's compression format for Vorbis bytes; uncompressed PCM is 0.
constexpr int32_t kContentVorbisCompressionFormat = 1;
}  // namespace

bool ContentBuilder::BuildSoundFile(const ContentBlock& block, const ContentProperty& file)
{
    std::string relativePath;
    std::string compression;
    if (!m_Values.Word(file, relativePath))
        return false;
    for (const ContentProperty& property : block.properties)
    {
        if (property.key == "tone" || property.key == "seconds" || property.key == "volume")
            return m_Values.Fail(property.line, "a sound from a file takes no tone, seconds or volume");
        if (property.key == "compress" && (!m_Values.Word(property, compression) || compression != "vorbis"))
            return m_Values.Fail(property.line, "compress is vorbis");
    }
    std::string bytes;
    std::string path;
    if (!ReadContentFile(relativePath, file.line, bytes, &path, kMaxContentSoundFileSize))
        return false;
    ContentPcmSound sound;
    std::string cause;
    if (!ReadContentWave(bytes, sound, cause))
        return m_Values.Fail(file.line, "the sound file '" + path + "' " + cause);

    std::vector<uint8_t> stored;
    if (compression.empty())
        stored = WriteContentWave(sound);
    else if (!EncodeContentVorbis(sound, stored))
        return m_Values.Fail(file.line, "the sound file '" + path + "' cannot be encoded as Vorbis");

    AudioClip* clip = Make<AudioClip>();
    clip->SetName(block.name.c_str());
    clip->SetFormat(sound.rate, sound.channels, 16, sound.Seconds());
    // Vorbis bytes stay in memory and are decoded as each channel plays them.
    clip->SetLoading(compression.empty() ? kDecodedSample : kCompressedSample, true, false);
    if (!compression.empty())
        clip->SetResource(StreamedResource(), 0, kContentVorbisCompressionFormat);
    m_SoundFiles.push_back(std::move(stored));
    m_SoundClips.push_back(clip);
    return AddAsset(block, clip);
}

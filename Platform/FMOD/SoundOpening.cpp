/*
 * Turns a sound's source into something playable: it loads the bytes from memory or through file
 * callbacks, then treats them as raw PCM, a sample bank, a sound file or a tracker module, in that
 * order. Depending on IsDecodedPerChannel, the result is either decoded floats in m_PCM or a
 * borrowed pointer in m_EncodedBytes that channels decode from. User sounds skip the loading and
 * take their samples from a callback. A stream opened on a partly arrived file is marked as
 * growing, and GrowStreamBytes later appends what has come in.
 */
#include "Platform/FMOD/SoundOpening.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/FMOD/FMODSound.h"
#include "Platform/FMOD/FMODSystem.h"
#include "Platform/FMOD/SampleBankFormat.h"
#include "Platform/FMOD/TrackerModule.h"

namespace FMOD
{
namespace
{
// Files above this are refused: the kit keeps a sound's bytes in memory.
constexpr unsigned long long kMaxSoundFileBytes = 1ull << 30;

FMOD_RESULT StdioOpen(const char* name, int, unsigned long long* filesize, void** handle, void**)
{
    FILE* file = std::fopen(name, "rb");
    if (file == nullptr)
        return FMOD_ERR_FILE_NOTFOUND;
    // The size is found by seeking to the end. If ftell fails, the size becomes 0 and ReadRange
    // reports the end of the file.
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    *filesize = size > 0 ? static_cast<unsigned long long>(size) : 0;
    *handle = file;
    return FMOD_OK;
}

FMOD_RESULT StdioClose(void* handle, void*)
{
    return handle != nullptr && std::fclose(static_cast<FILE*>(handle)) == 0 ? FMOD_OK : FMOD_ERR_FILE_BAD;
}

FMOD_RESULT StdioRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void*)
{
    *read = static_cast<unsigned int>(std::fread(buffer, 1, size, static_cast<FILE*>(handle)));
    // A short read reports the end of the file together with the bytes it did get; ReadRange
    // counts those before it looks at the result.
    return *read < size ? FMOD_ERR_FILE_EOF : FMOD_OK;
}

FMOD_RESULT StdioSeek(void* handle, unsigned long long position, void*)
{
    return std::fseek(static_cast<FILE*>(handle), static_cast<long>(position), SEEK_SET) == 0 ? FMOD_OK : FMOD_ERR_FILE_BAD;
}

// Loads the requested part of a file into `bytes`. With acceptShort, a read that ends early keeps
// what it got and sets cameShort; otherwise it fails.
FMOD_RESULT ReadRange(const SoundSource& source, KitByteBuffer& bytes, bool acceptShort, bool* cameShort)
{
    unsigned long long offset = source.hasInfo ? source.info.fileoffset : 0;
    unsigned long long length = source.hasInfo ? source.info.length : 0;
    if (source.name == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // The callbacks are taken as a full set or not at all, because a handle from one set means
    // nothing to the other.
    bool custom = source.open != nullptr && source.read != nullptr && source.seek != nullptr && source.close != nullptr;
    FMOD_FILE_OPENCALLBACK open = custom ? source.open : &StdioOpen;
    FMOD_FILE_CLOSECALLBACK close = custom ? source.close : &StdioClose;
    FMOD_FILE_READCALLBACK read = custom ? source.read : &StdioRead;
    FMOD_FILE_SEEKCALLBACK seek = custom ? source.seek : &StdioSeek;

    unsigned long long fileSize = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    FMOD_RESULT result = open(source.name, 0, &fileSize, &handle, &userData);
    if (result != FMOD_OK)
        return result;
    // A range beyond the reported size is refused even for a stream. In a file of 1000 bytes,
    // offset 900 with length 200 fails since only 100 remain.
    if (offset > fileSize || length > fileSize - offset)
        result = FMOD_ERR_FILE_EOF;
    // No length means the rest of the file. The min keeps the subtraction from wrapping when the
    // offset was already refused above.
    if (length == 0)
        length = fileSize - std::min(offset, fileSize);
    if (result == FMOD_OK && (length == 0 || length > kMaxSoundFileBytes))
        result = length == 0 ? FMOD_ERR_FILE_EOF : FMOD_ERR_MEMORY;
    if (result == FMOD_OK && !bytes.Resize(size_t(length)))
        result = FMOD_ERR_MEMORY;
    if (result == FMOD_OK)
        result = seek(handle, offset, userData);
    unsigned long long done = 0;
    while (result == FMOD_OK && done < length)
    {
        // Reads at most 1 MiB at a time, which also keeps the size within the callback's unsigned
        // int.
        unsigned int chunk = static_cast<unsigned int>(std::min<unsigned long long>(length - done, 1u << 20));
        unsigned int got = 0;
        result = read(handle, bytes.Data() + done, chunk, &got, userData);
        // A callback that claims more than it was asked for must not push `done` past the buffer.
        done += std::min(got, chunk);
        // The end of the file arriving with the last wanted bytes is a success.
        if (result == FMOD_ERR_FILE_EOF && done == length)
            result = FMOD_OK;
        // A callback that succeeds without delivering anything would otherwise keep this loop
        // running for ever.
        if (result == FMOD_OK && got == 0)
            result = FMOD_ERR_FILE_EOF;
    }
    // Reached on each path after a successful open, so the handle is closed after errors too.
    close(handle, userData);
    // A stream may be opened before its file has fully arrived: it plays what there is.
    if (result == FMOD_ERR_FILE_EOF && acceptShort && done > 0 && done < length)
    {
        // Shrinks only the recorded size; the buffer keeps its capacity and its bytes.
        result = bytes.Resize(size_t(done)) ? FMOD_OK : FMOD_ERR_MEMORY;
        *cameShort = true;
    }
    return result;
}

bool IsRawRequest(const Sound& sound, const SoundSource& source)
{
    return (sound.m_Mode & FMOD_OPENRAW) != 0 || (source.hasInfo && source.info.suggestedsoundtype == FMOD_SOUND_TYPE_RAW);
}

// A module has no decoder that could start anywhere: it is rendered whole at open, and a sound
// decoded per channel reads the rendering as raw floats. It never grows: a module must be
// complete to play.
FMOD_RESULT PrepareTrackerModule(Sound& sound, const uint8_t* bytes, size_t size)
{
    // The module is rendered at the mixer's own rate where the renderer's limits allow it.
    int rate = std::clamp(sound.m_System->m_SampleRate, kMinTrackerRate, kMaxTrackerRate);
    std::vector<float> rendered;
    if (!RenderTrackerModule(bytes, size, rate, kMaxTrackerSeconds * rate, rendered))
        return FMOD_ERR_FORMAT;
    if (!sound.m_PCM.Resize(rendered.size()))
        return FMOD_ERR_MEMORY;
    std::memcpy(sound.m_PCM.Data(), rendered.data(), rendered.size() * sizeof(float));
    // The rendering is interleaved stereo, so 88200 floats are 44100 frames.
    sound.m_Format = AudioFormat{2, rate, int64_t(rendered.size() / 2)};
    sound.m_Type = FMOD_SOUND_TYPE_MOD;
    sound.m_Growing = false;
    if (sound.IsDecodedPerChannel())
    {
        // The channels read straight from m_PCM, so it must not be resized while m_EncodedBytes
        // points into it.
        sound.m_EncodedIsRaw = true;
        sound.m_RawFormat = FMOD_SOUND_FORMAT_PCMFLOAT;
        sound.m_EncodedBytes = reinterpret_cast<const uint8_t*>(sound.m_PCM.Data());
        sound.m_EncodedSize = rendered.size() * sizeof(float);
    }
    return FMOD_OK;
}

// Bytes the sound-file library reads: decoded now, or kept for the channels to decode.
FMOD_RESULT PrepareDecoded(Sound& sound, EncodedAudio& decoder, const uint8_t* bytes, size_t size)
{
    sound.m_Format = decoder.Format();
    sound.m_Type = FMOD_SOUND_TYPE_WAV;
    if (sound.IsDecodedPerChannel())
    {
        // Only the pointer is kept: the buffer behind it must outlive this sound's channels and
        // must not move unnoticed.
        sound.m_EncodedBytes = bytes;
        sound.m_EncodedSize = size;
    }
    else
    {
        size_t count = size_t(sound.m_Format.frames * sound.m_Format.channels);
        if (!sound.m_PCM.Resize(count))
            return FMOD_ERR_MEMORY;
        int64_t read = decoder.Read(sound.m_PCM.Data(), sound.m_Format.frames);
        // A decoder may deliver fewer frames than its header promised; keep what it gave.
        sound.m_Format.frames = read;
    }
    // For a sound decoded per channel this checks the frame count the decoder announced, otherwise
    // the number it really delivered.
    return sound.m_Format.frames > 0 ? FMOD_OK : FMOD_ERR_FORMAT;
}

// Decodes or keeps `bytes` (borrowed from the sound's own buffer or its parent's) for `sound`.
FMOD_RESULT Prepare(Sound& sound, const uint8_t* bytes, size_t size, bool raw, int rawChannels, int rawRate, int rawFormat)
{
    if (raw)
    {
        // The frame count follows from the byte count, since raw data has no header to state it.
        AudioFormat format{rawChannels, rawRate, RawFrameCount(size, rawChannels, rawFormat)};
        if (!IsAcceptableFormat(format) || format.frames == 0)
            return FMOD_ERR_FORMAT;
        sound.m_Format = format;
        sound.m_Type = FMOD_SOUND_TYPE_RAW;
        sound.m_EncodedIsRaw = true;
        sound.m_RawFormat = rawFormat;
        if (sound.IsDecodedPerChannel())
        {
            sound.m_EncodedBytes = bytes;
            sound.m_EncodedSize = size;
        }
        else
        {
            if (!sound.m_PCM.Resize(size_t(format.frames * format.channels)))
                return FMOD_ERR_MEMORY;
            DecodeRawPCM(bytes, format.frames, format.channels, rawFormat, sound.m_PCM.Data());
        }
    }
    else
    {
        EncodedAudio decoder;
        // The tracker renderer is the last resort: it is tried only when the decoder cannot open
        // the bytes, and its refusal becomes the format error.
        FMOD_RESULT result = decoder.Open(bytes, size) ? PrepareDecoded(sound, decoder, bytes, size)
                                                       : PrepareTrackerModule(sound, bytes, size);
        if (result != FMOD_OK)
            return result;
    }
    sound.m_DefaultFrequency = static_cast<float>(sound.m_Format.rate);
    sound.m_LoopStart = 0;
    // The loop end is the last frame itself, not one past it: 44100 frames give 44099. It is
    // capped to what 32 bits hold.
    sound.m_LoopEnd = static_cast<uint32_t>(std::min<int64_t>(sound.m_Format.frames - 1, 0xFFFFFFFFll));
    return FMOD_OK;
}

bool IsIncluded(const SoundSource& source, size_t index)
{
    // A list that is present but empty includes no subsound, whereas no list includes them all.
    return !source.hasInclusionList ||
           std::find(source.includedSubsounds.begin(), source.includedSubsounds.end(), int(index)) != source.includedSubsounds.end();
}

// Every subsound of the bank, or those of the source's inclusion list: a bank holds the clips of
// a whole scene, and a clip that opens it for itself leaves the others undecoded.
FMOD_RESULT PrepareBank(Sound& bank, const SoundSource& source)
{
    std::vector<SampleBankEntry> entries;
    if (!ParseSampleBank(bank.m_FileBytes.Data(), bank.m_FileBytes.Size(), entries))
        return FMOD_ERR_FORMAT;
    bank.m_Type = FMOD_SOUND_TYPE_FSB;
    for (const SampleBankEntry& entry : entries)
    {
        // Each pass adds exactly one element, so the list's size is the index of the current
        // entry. The null placeholder for a skipped entry keeps later subsounds at their bank
        // index.
        if (!IsIncluded(source, bank.m_SubSounds.size()))
        {
            bank.m_SubSounds.push_back(nullptr);
            continue;
        }
        // The subsound is prepared right here, within the opening of its bank, so it does not take
        // over the non-blocking flag.
        Sound* subsound = KitNew<Sound>(FMOD_MEMORY_NORMAL, bank.m_System, bank.m_Mode & ~FMOD_NONBLOCKING);
        if (subsound == nullptr)
            return FMOD_ERR_MEMORY;
        subsound->m_Parent = &bank;
        // Added before it is prepared, so the bank's list also holds a subsound whose preparation
        // fails.
        bank.m_SubSounds.push_back(subsound);
        bool raw = entry.codec == kSampleBankCodecPCM16;
        // ParseSampleBank has checked that this range lies inside the bank. A subsound decoded per
        // channel goes on reading from the bank's buffer, which must therefore outlive it.
        FMOD_RESULT result = Prepare(*subsound, bank.m_FileBytes.Data() + entry.offset, size_t(entry.size), raw,
                                     static_cast<int>(entry.channels), static_cast<int>(entry.rate), FMOD_SOUND_FORMAT_PCM16);
        if (result != FMOD_OK)
            return result;
        subsound->m_OpenState.store(FMOD_OPENSTATE_READY);
    }
    return FMOD_OK;
}
}  // namespace

FMOD_RESULT OpenSound(Sound& sound, const SoundSource& source)
{
    // The bytes of a decoded sample are only needed while decoding; a bank, a compressed
    // sample and a stream keep theirs.
    sound.m_FileBytes.SetKind(sound.IsStream() ? FMOD_MEMORY_STREAM_FILE : FMOD_MEMORY_SAMPLEDATA);
    FMOD_RESULT result = FMOD_OK;
    if ((sound.m_Mode & FMOD_OPENMEMORY) != 0)
    {
        // In this mode source.name points at the data itself. Bytes carry no length of their own,
        // so the info must state it.
        size_t length = source.hasInfo ? size_t(source.info.length) : 0;
        if (source.name == nullptr || length == 0 || !sound.m_FileBytes.Resize(length))
            return FMOD_ERR_INVALID_PARAM;
        // Copied, so the caller may release its memory once the sound is open.
        std::memcpy(sound.m_FileBytes.Data(), source.name, length);
    }
    else
    {
        bool cameShort = false;
        result = ReadRange(source, sound.m_FileBytes, sound.IsStream(), &cameShort);
        if (result != FMOD_OK)
            return result;
        // The rest may still arrive: the stream reads on as it plays (Sound::Grow).
        // Only per-sound file callbacks: their name lives as long as the sound.
        if (cameShort && source.hasInfo && source.info.useropen != nullptr && source.read != nullptr && source.seek != nullptr &&
            source.close != nullptr)
        {
            sound.m_Growing = true;
            // Keeps the callbacks, name and offset that GrowStreamBytes needs to open the file
            // again.
            sound.m_GrowSource = source;
        }
    }
    // Fetched only after loading, because Resize can move the buffer.
    const uint8_t* bytes = sound.m_FileBytes.Data();
    size_t size = sound.m_FileBytes.Size();
    // Checked before the contents are looked at: a raw request plays even the bytes of a bank or a
    // sound file as samples.
    if (IsRawRequest(sound, source))
    {
        int channels = source.hasInfo && source.info.numchannels > 0 ? source.info.numchannels : 0;
        int rate = source.hasInfo && source.info.defaultfrequency > 0 ? source.info.defaultfrequency : 0;
        // Raw data without a stated format is taken as 16-bit. Channels and rate have no such
        // default and stay 0.
        int format = source.hasInfo && source.info.format != FMOD_SOUND_FORMAT_NONE ? source.info.format : FMOD_SOUND_FORMAT_PCM16;
        if (format != FMOD_SOUND_FORMAT_PCM8 && format != FMOD_SOUND_FORMAT_PCM16 && format != FMOD_SOUND_FORMAT_PCMFLOAT)
            return FMOD_ERR_FORMAT;
        return Prepare(sound, bytes, size, true, channels, rate, format);
    }
    if (HasSampleBankMagic(bytes, size))
        return PrepareBank(sound, source);
    // Asked for a bank, the bytes must be one; the caller may try again without the type.
    if (source.hasInfo && source.info.suggestedsoundtype == FMOD_SOUND_TYPE_FSB)
        return FMOD_ERR_FORMAT;
    return Prepare(sound, bytes, size, false, 0, 0, 0);
}
}  // namespace FMOD

namespace FMOD
{
// Bytes per sample of one channel; 0 marks a format that cannot be read raw, which OpenUserSound
// refuses.
int RawSampleBytes(int format)
{
    switch (format)
    {
    case FMOD_SOUND_FORMAT_PCM8:
        return 1;
    case FMOD_SOUND_FORMAT_PCM16:
        return 2;
    case FMOD_SOUND_FORMAT_PCMFLOAT:
        return 4;
    default:
        return 0;
    }
}

// Fetches the next frames from the user's callback and converts them to floats in `out`, which
// needs room for frames * channels values. The callback gets no position, so successive calls must
// follow the order of playback.
bool ReadUserFrames(Sound& sound, float* out, int64_t frames)
{
    int channels = sound.m_Format.channels;
    int width = RawSampleBytes(sound.m_RawFormat);
    size_t bytes = size_t(frames) * size_t(channels) * size_t(width);
    // The callback takes its size as an unsigned int, so larger requests are refused. 4096 stereo
    // frames of 16 bits ask for 16384 bytes.
    if (sound.m_UserRead == nullptr || bytes == 0 || bytes > 0xFFFFFFFFu)
        return false;
    // Zero-filled, so bytes the callback leaves untouched have a defined value.
    std::vector<uint8_t> raw(bytes, 0);
    if (sound.m_UserRead(reinterpret_cast<FMOD_SOUND*>(&sound), raw.data(), static_cast<unsigned int>(bytes)) != FMOD_OK)
        return false;
    DecodeRawPCM(raw.data(), frames, channels, sound.m_RawFormat, out);
    return true;
}

// Sets up a sound whose samples come from a callback. A sound decoded per channel is only
// described here; any other is read completely before this returns.
FMOD_RESULT OpenUserSound(Sound& sound, const FMOD_CREATESOUNDEXINFO& info)
{
    int width = RawSampleBytes(info.format);
    if (width == 0 || info.pcmreadcallback == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // info.length counts bytes: 176400 bytes of 16-bit stereo are 44100 frames. The max avoids a
    // division by zero when no channels are given, leaving the refusal to the format check.
    AudioFormat format{info.numchannels, info.defaultfrequency,
                       int64_t(info.length / (unsigned long long)(std::max(info.numchannels, 1) * width))};
    // A stream reads a window at a time, so only a sample is bounded by what it would decode.
    AudioFormat checked = format;
    if (sound.IsDecodedPerChannel())
        checked.frames = std::min<int64_t>(format.frames, kMaxDecodedFloats / std::max(format.channels, 1));
    if (!IsAcceptableFormat(checked) || format.frames == 0)
        return FMOD_ERR_INVALID_PARAM;
    sound.m_IsUser = true;
    sound.m_UserRead = info.pcmreadcallback;
    sound.m_UserSetPosition = info.pcmsetposcallback;
    sound.m_Format = format;
    sound.m_Type = FMOD_SOUND_TYPE_RAW;
    // ReadUserFrames relies on the format, raw format and callback stored here, so they must be
    // set before the loop below.
    sound.m_RawFormat = info.format;
    sound.m_DefaultFrequency = static_cast<float>(format.rate);
    sound.m_LoopStart = 0;
    sound.m_LoopEnd = static_cast<uint32_t>(std::min<int64_t>(format.frames - 1, 0xFFFFFFFFll));
    if (sound.IsDecodedPerChannel())
        return FMOD_OK;
    if (!sound.m_PCM.Resize(size_t(format.frames * format.channels)))
        return FMOD_ERR_MEMORY;
    constexpr int64_t kChunkFrames = 4096;
    // Read in chunks to keep the temporary buffer small: 10000 frames take calls of 4096, 4096 and
    // 1808.
    for (int64_t done = 0; done < format.frames; done += kChunkFrames)
        if (!ReadUserFrames(sound, sound.m_PCM.Data() + done * format.channels, std::min(kChunkFrames, format.frames - done)))
            return FMOD_ERR_FILE_EOF;
    return FMOD_OK;
}
}  // namespace FMOD

namespace FMOD
{
// Opens the source again and appends the bytes that have arrived since the last read. Returns true
// only if the sound gained bytes. The callbacks are called unchecked, so the sound must have been
// marked as growing by OpenSound.
bool GrowStreamBytes(Sound& sound)
{
    const SoundSource& source = sound.m_GrowSource;
    unsigned long long offset = source.hasInfo ? source.info.fileoffset : 0;
    unsigned long long fileSize = 0;
    void* handle = nullptr;
    void* userData = nullptr;
    if (source.open(source.name, 0, &fileSize, &handle, &userData) != FMOD_OK)
        return false;
    size_t have = sound.m_FileBytes.Size();
    // Counted from the sound's offset, like the bytes already held. With offset 100, a file of
    // 1100 bytes and 600 held, 1000 are wanted and 400 are read.
    unsigned long long wanted = fileSize > offset ? std::min<unsigned long long>(fileSize - offset, kMaxSoundFileBytes) : 0;
    std::vector<uint8_t> more;
    // With nothing new to read, the error only skips the loop; the handle is still closed below.
    FMOD_RESULT result = wanted > have ? source.seek(handle, offset + have, userData) : FMOD_ERR_FILE_EOF;
    while (result == FMOD_OK && have + more.size() < wanted)
    {
        unsigned int chunk = static_cast<unsigned int>(std::min<unsigned long long>(wanted - have - more.size(), 1u << 16));
        size_t at = more.size();
        more.resize(at + chunk);
        unsigned int got = 0;
        result = source.read(handle, more.data() + at, chunk, &got, userData);
        // Cuts off the part of the chunk that was not filled, so `more` holds only delivered
        // bytes.
        more.resize(at + std::min(got, chunk));
        if (got == 0)
            break;
    }
    source.close(handle, userData);
    // Growing ends once the sound holds all that the file reported at this opening, even if this
    // call added nothing.
    if (have + more.size() >= wanted)
        sound.m_Growing = false;
    if (more.empty() || !sound.m_FileBytes.Resize(have + more.size()))
        return false;
    std::memcpy(sound.m_FileBytes.Data() + have, more.data(), more.size());
    // Resize may have moved the bytes and freed the old block, so the borrowed pointer has to be
    // renewed.
    sound.m_EncodedBytes = sound.m_FileBytes.Data();
    sound.m_EncodedSize = sound.m_FileBytes.Size();
    EncodedAudio probe;
    // A fresh decoder reads the header over the longer data. The length is only ever raised, so a
    // failed or shorter result leaves the frame count and loop end as they were.
    if (probe.Open(sound.m_EncodedBytes, sound.m_EncodedSize) && probe.Format().frames > sound.m_Format.frames)
    {
        sound.m_Format.frames = probe.Format().frames;
        sound.m_LoopEnd = static_cast<uint32_t>(std::min<int64_t>(sound.m_Format.frames - 1, 0xFFFFFFFFll));
    }
    return true;
}
}  // namespace FMOD

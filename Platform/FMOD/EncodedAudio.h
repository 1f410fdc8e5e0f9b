#pragma once

#include <cstddef>
#include <cstdint>

struct sf_private_tag;

namespace FMOD
{
struct AudioFormat
{
    int channels = 0;
    int rate = 0;
    int64_t frames = 0;
};

// Encoded audio in memory (WAV, Ogg Vorbis, MPEG layer III or anything else the sound-file
// library reads), decoded to interleaved floats on demand. The bytes are borrowed and must
// outlive the decoder.
class EncodedAudio
{
public:
    EncodedAudio() = default;
    ~EncodedAudio();
    EncodedAudio(const EncodedAudio&) = delete;
    EncodedAudio& operator=(const EncodedAudio&) = delete;

    // False when the bytes are no readable sound or their format is out of range.
    bool Open(const uint8_t* bytes, size_t size);
    const AudioFormat& Format() const { return m_Format; }
    // Frames decoded into `out` (room for frames x channels floats); 0 at the end or on error.
    int64_t Read(float* out, int64_t frames);
    bool Seek(int64_t frame);

    struct MemoryView
    {
        const uint8_t* bytes = nullptr;
        int64_t size = 0;
        int64_t position = 0;
    };

private:
    MemoryView m_View;
    sf_private_tag* m_File = nullptr;
    AudioFormat m_Format;
};

// Channel counts and rates the mixer accepts from any source.
constexpr int kMaxSourceChannels = 8;
constexpr int kMaxSourceRate = 384000;
// Decoded samples are refused above this many floats (1 GiB).
constexpr int64_t kMaxDecodedFloats = int64_t(1) << 28;

bool IsAcceptableFormat(const AudioFormat& format);

// Raw little-endian PCM (8-bit unsigned, 16-bit signed or 32-bit float) to floats: the whole
// frames the bytes hold.
int64_t RawFrameCount(size_t size, int channels, int format);
void DecodeRawPCM(const uint8_t* bytes, int64_t frames, int channels, int format, float* out);
}  // namespace FMOD

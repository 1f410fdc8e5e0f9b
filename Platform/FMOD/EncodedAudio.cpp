/*
 * Decodes audio held in memory to floats, either through libsndfile or directly from raw PCM. For
 * encoded data, Open wraps the bytes in a view that libsndfile reads through the callbacks here,
 * and Read and Seek then work on the open file in frames. The raw functions keep no state:
 * RawFrameCount tells how many frames a buffer holds and DecodeRawPCM converts them.
 */
#include "Platform/FMOD/EncodedAudio.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
namespace
{
using View = EncodedAudio::MemoryView;

sf_count_t ViewLength(void* userData) { return static_cast<View*>(userData)->size; }

sf_count_t ViewSeek(sf_count_t offset, int whence, void* userData)
{
    View* view = static_cast<View*>(userData);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? view->position : view->size;
    sf_count_t target = base + offset;
    // Like a file, the view may be positioned past its end (reads there give nothing); the
    // Ogg reader probes beyond the end while it looks for the last page.
    if (target < 0)
        return -1;
    view->position = target;
    return target;
}

sf_count_t ViewRead(void* destination, sf_count_t count, void* userData)
{
    View* view = static_cast<View*>(userData);
    // The position may lie past the end, where the difference is negative and must count as
    // nothing left.
    sf_count_t available = std::max<sf_count_t>(0, view->size - view->position);
    sf_count_t taken = std::min(std::max<sf_count_t>(count, 0), available);
    if (taken <= 0)
        return 0;
    std::memcpy(destination, view->bytes + view->position, static_cast<size_t>(taken));
    view->position += taken;
    return taken;
}

sf_count_t ViewWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t ViewTell(void* userData) { return static_cast<View*>(userData)->position; }

SF_VIRTUAL_IO gViewIO = {&ViewLength, &ViewSeek, &ViewRead, &ViewWrite, &ViewTell};
}  // namespace

bool IsAcceptableFormat(const AudioFormat& format)
{
    // The channel check comes first because the last test divides by it. Dividing the limit,
    // rather than multiplying frames by channels, cannot overflow.
    return format.channels >= 1 && format.channels <= kMaxSourceChannels && format.rate >= 1 &&
           format.rate <= kMaxSourceRate && format.frames >= 0 &&
           format.frames <= kMaxDecodedFloats / format.channels;
}

EncodedAudio::~EncodedAudio()
{
    if (m_File != nullptr)
        sf_close(m_File);
}

bool EncodedAudio::Open(const uint8_t* bytes, size_t size)
{
    // An object that already has an open file refuses a second one.
    if (m_File != nullptr || bytes == nullptr || size == 0)
        return false;
    // The bytes are not copied, so they must outlive the open file. libsndfile also keeps the
    // address of m_View, so this object must stay in place meanwhile.
    m_View = {bytes, static_cast<int64_t>(size), 0};
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    m_File = sf_open_virtual(&gViewIO, SFM_READ, &info, &m_View);
    if (m_File == nullptr)
        return false;
    m_Format = {info.channels, info.samplerate, info.frames};
    if (!IsAcceptableFormat(m_Format))
    {
        // Closing and clearing leaves the object unopened, so Read and Seek fail cleanly and Open
        // may be tried again.
        sf_close(m_File);
        m_File = nullptr;
        return false;
    }
    return true;
}

int64_t EncodedAudio::Read(float* out, int64_t frames)
{
    if (m_File == nullptr || frames <= 0)
        return 0;
    // Counts frames, not samples: out needs room for frames times channels floats.
    sf_count_t read = sf_readf_float(m_File, out, frames);
    return read > 0 ? read : 0;
}

bool EncodedAudio::Seek(int64_t frame)
{
    return m_File != nullptr && sf_seek(m_File, frame, SEEK_SET) == frame;
}

int64_t RawFrameCount(size_t size, int channels, int format)
{
    // Any format other than PCM8 and PCMFLOAT counts as 16-bit, as in DecodeRawPCM.
    size_t width = format == FMOD_SOUND_FORMAT_PCM8 ? 1 : format == FMOD_SOUND_FORMAT_PCMFLOAT ? 4 : 2;
    if (channels < 1 || channels > kMaxSourceChannels)
        return 0;
    // Drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    return static_cast<int64_t>(size / (width * static_cast<size_t>(channels)));
}

void DecodeRawPCM(const uint8_t* bytes, int64_t frames, int channels, int format, float* out)
{
    int64_t count = frames * channels;
    for (int64_t i = 0; i < count; ++i)
    {
        if (format == FMOD_SOUND_FORMAT_PCM8)
        {
            // Unsigned bytes centred on 128: 0 becomes -1, 128 becomes 0 and 255 becomes
            // 0.9921875.
            out[i] = (static_cast<float>(bytes[i]) - 128.0f) / 128.0f;
        }
        else if (format == FMOD_SOUND_FORMAT_PCMFLOAT)
        {
            // Copied bytewise because the source need not be aligned for a float.
            std::memcpy(&out[i], bytes + i * 4, 4);
        }
        else
        {
            // Low byte first, whatever the host's byte order: 0x00, 0x80 is -32768 and becomes -1.
            int16_t value = static_cast<int16_t>(bytes[i * 2] | (bytes[i * 2 + 1] << 8));
            out[i] = static_cast<float>(value) / 32768.0f;
        }
    }
}
}  // namespace FMOD

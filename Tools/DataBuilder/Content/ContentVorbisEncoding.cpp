#include "Tools/DataBuilder/Content/ContentVorbisEncoding.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "Tools/DataBuilder/Content/ContentWaveFile.h"

namespace
{
// Variable bit rate quality from 0 to 1: at this one a sine stays within a few percent.
constexpr double kContentVorbisQuality = 0.6;
// The frames handed to the library per write. The encoder's first analysis takes stack space in
// proportion to what one write hands it, so a whole long clip at once overflows the stack.
constexpr sf_count_t kFramesPerWrite = 4096;

// The growing file the library writes, seen through its virtual file callbacks.
struct VorbisMemoryFile
{
    std::vector<uint8_t>* bytes = nullptr;
    sf_count_t position = 0;
};

sf_count_t VorbisFileLength(void* user)
{
    return sf_count_t(static_cast<VorbisMemoryFile*>(user)->bytes->size());
}

sf_count_t VorbisFileSeek(sf_count_t offset, int whence, void* user)
{
    auto* file = static_cast<VorbisMemoryFile*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->position : sf_count_t(file->bytes->size());
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    file->position = target;
    return target;
}

sf_count_t VorbisFileRead(void* out, sf_count_t count, void* user)
{
    auto* file = static_cast<VorbisMemoryFile*>(user);
    const sf_count_t size = sf_count_t(file->bytes->size());
    const sf_count_t available = std::max<sf_count_t>(0, std::min(count, size - file->position));
    if (available > 0)
        std::memcpy(out, file->bytes->data() + file->position, size_t(available));
    file->position += available;
    return available;
}

sf_count_t VorbisFileWrite(const void* in, sf_count_t count, void* user)
{
    auto* file = static_cast<VorbisMemoryFile*>(user);
    const size_t end = size_t(file->position + count);
    if (end > file->bytes->size())
        file->bytes->resize(end);
    std::memcpy(file->bytes->data() + file->position, in, size_t(count));
    file->position += count;
    return count;
}

sf_count_t VorbisFileTell(void* user)
{
    return static_cast<VorbisMemoryFile*>(user)->position;
}
}  // namespace

bool EncodeContentVorbis(const ContentPcmSound& sound, std::vector<uint8_t>& encoded)
{
    encoded.clear();
    VorbisMemoryFile file{&encoded, 0};
    SF_VIRTUAL_IO io{&VorbisFileLength, &VorbisFileSeek, &VorbisFileRead, &VorbisFileWrite, &VorbisFileTell};
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (out == nullptr)
        return false;
    double quality = kContentVorbisQuality;
    sf_command(out, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const sf_count_t frames = sf_count_t(sound.Frames());
    bool written = true;
    for (sf_count_t first = 0; written && first < frames; first += kFramesPerWrite)
    {
        const sf_count_t count = std::min(kFramesPerWrite, frames - first);
        written = sf_writef_short(out, sound.samples.data() + size_t(first) * size_t(sound.channels), count) == count;
    }
    return sf_close(out) == 0 && written && !encoded.empty();
}

// Links: ContentBuilder
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Tools/DataBuilder/Content/ContentWaveFile.h"

// The input is a WAV file a content folder holds: what the builder accepts it writes again as a
// plain WAV that reads back to the same sound.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ContentPcmSound sound;
    std::string cause;
    if (!ReadContentWave(bytes, sound, cause))
    {
        if (cause.empty())
            std::abort();
        return 0;
    }
    if (sound.channels < 1 || sound.channels > 2 || sound.Frames() == 0 || sound.samples.size() % size_t(sound.channels) != 0)
        std::abort();
    const std::vector<uint8_t> written = WriteContentWave(sound);
    ContentPcmSound again;
    if (!ReadContentWave(std::string(written.begin(), written.end()), again, cause) || again.samples != sound.samples ||
        again.rate != sound.rate || again.channels != sound.channels)
        std::abort();
    return 0;
}

// Links: Media
// Any bytes as a stand-in movie file: loading answers loaded or failed with an error, a loaded
// movie's numbers stay within their documented bounds, and its reader hands out frames of the
// described size, never crashing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Platform/Host/RunLoop.h"
#include "Platform/Media/AssetReader.h"

namespace
{
std::string FuzzMoviePath()
{
    static std::string path = [] {
        char pattern[] = "/tmp/orvex-movie-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp") + "/movie.txt";
    }();
    return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzMoviePath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::shared_ptr<HostURLAsset> asset = HostURLAsset::Create("file://" + path);
    if (!asset)
        abort();
    asset->LoadValuesAsynchronouslyForKeys({"tracks", "playable"}, nullptr);
    HostRunLoop::Main().RunQueuedTasks();
    HostError error;
    const HostKeyValueStatus status = asset->StatusOfValueForKey("tracks", &error);
    if (status == HostKeyValueStatus::failed)
    {
        if (error.localizedDescription.empty())
            abort();
        return 0;
    }
    if (status != HostKeyValueStatus::loaded)
        abort();
    const MovieDescription& movie = asset->Description();
    if (movie.durationMilliseconds < 0 || movie.durationMilliseconds > 3600 * 1000 || movie.tracks.empty() ||
        movie.tracks.size() > 8)
        abort();
    const std::vector<HostAssetTrack> video = asset->TracksWithMediaType("vide");
    if (video.empty())
        return 0;
    if (movie.width < 1 || movie.width > 4096 || movie.height < 1 || movie.height > 4096 || movie.frameRate < 1 ||
        movie.frameRate > 240)
        abort();
    // The output outlives the reader that writes into it.
    HostAssetReaderTrackOutput output(&video[0], kCVPixelFormatType_32BGRA);
    std::unique_ptr<HostAssetReader> reader = HostAssetReader::Create(asset, nullptr);
    reader->AddOutput(&output);
    if (!reader->StartReading())
        abort();
    // Two frames show the pattern and the size; a whole long movie would only cost time.
    for (int frame = 0; frame < 2; ++frame)
    {
        CMSampleBuffer* sample = output.CopyNextSampleBuffer();
        if (sample == nullptr)
            break;
        const CVPixelBuffer* pixels = CMSampleBufferGetImageBuffer(sample);
        if (pixels == nullptr || pixels->width != movie.width || pixels->height != movie.height ||
            pixels->bytes.size() != size_t(movie.width) * size_t(movie.height) * 4 || pixels->bytes[0] != uint8_t(frame))
            abort();
        CVRelease(sample);
    }
    return 0;
}

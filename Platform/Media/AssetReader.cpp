/*
 * Hands out a movie's video frames as synthesised samples, one per call. An output is joined to a
 * reader by AddOutput while the status is still unknown, StartReading opens the reader, and
 * CopyNextSampleBuffer then goes back through the reader's NextSample, which advances the output's
 * own frame counter. Reader and output hold raw pointers to each other, so each destructor unlinks
 * the other side. The status gates everything: samples come out only while it is reading, and the
 * end of the frames, a failed buffer or a cancel moves it on.
 */
#include "Platform/Media/AssetReader.h"

#include <algorithm>

// Copies the track, so the pointer need not outlive this call. A null track leaves a default one
// with m_HasTrack false, which CanAddOutput refuses.
HostAssetReaderTrackOutput::HostAssetReaderTrackOutput(const HostAssetTrack* track, uint32_t pixelFormat)
    : m_HasTrack(track != nullptr), m_Track(track != nullptr ? *track : HostAssetTrack{}), m_PixelFormat(pixelFormat)
{
}

CMSampleBuffer* HostAssetReaderTrackOutput::CopyNextSampleBuffer()
{
    // An output that was never added, or whose reader is gone, yields null just as one at its end
    // does.
    return m_Reader != nullptr ? m_Reader->NextSample(this) : nullptr;
}

std::unique_ptr<HostAssetReader> HostAssetReader::Create(std::shared_ptr<HostURLAsset> asset, HostError* error)
{
    if (!asset || !asset->IsLoaded())
    {
        if (error != nullptr)
            *error = {-11800, "The operation could not be completed", "The asset is not loaded."};
        return nullptr;
    }
    return std::make_unique<HostAssetReader>(std::move(asset));
}

HostAssetReader::~HostAssetReader()
{
    // The outputs are not owned here. Clearing their back pointers makes later
    // CopyNextSampleBuffer calls return null instead of reaching a dead reader.
    for (HostAssetReaderTrackOutput* output : m_Outputs)
        output->m_Reader = nullptr;
}

HostAssetReaderTrackOutput::~HostAssetReaderTrackOutput()
{
    if (m_Reader != nullptr)
        std::erase(m_Reader->m_Outputs, this);
}

bool HostAssetReader::CanAddOutput(const HostAssetReaderTrackOutput* output) const
{
    return output != nullptr && m_Status == HostAssetReaderStatus::unknown && output->m_HasTrack &&
           output->m_Reader == nullptr && output->m_PixelFormat == kCVPixelFormatType_32BGRA;
}

void HostAssetReader::AddOutput(HostAssetReaderTrackOutput* output)
{
    if (!CanAddOutput(output))
        return;
    output->m_Reader = this;
    m_Outputs.push_back(output);
}

bool HostAssetReader::StartReading()
{
    // Outputs must be added before this call, and a reader starts only once: any status but
    // unknown ends in failed.
    if (m_Status != HostAssetReaderStatus::unknown || m_Outputs.empty())
    {
        m_Status = HostAssetReaderStatus::failed;
        m_Error = {-11800, "The operation could not be completed", "The reader has no output to read into."};
        return false;
    }
    m_Status = HostAssetReaderStatus::reading;
    return true;
}

void HostAssetReader::CancelReading()
{
    if (m_Status == HostAssetReaderStatus::reading || m_Status == HostAssetReaderStatus::unknown)
        m_Status = HostAssetReaderStatus::cancelled;
}

CMSampleBuffer* HostAssetReader::NextSample(HostAssetReaderTrackOutput* output)
{
    if (m_Status != HostAssetReaderStatus::reading)
        return nullptr;
    const MovieDescription& movie = m_Asset->Description();
    const int64_t frames = output->m_Track.mediaType == "vide" ? movie.FrameCount() : 0;
    // The range's end is cut down to whole milliseconds: a start of 0.5 s and a duration of 1 s
    // give 1500/1000.
    const MediaTime end = timeRangeDuration.IsValid()
                              ? MediaTime{int64_t((timeRangeStart.Seconds() + timeRangeDuration.Seconds()) * 1000), 1000}
                              : movie.Duration();
    // Frames before the range's start are skipped.
    while (output->m_NextFrame < frames &&
           MediaTimeCompare(MediaTime{output->m_NextFrame + 1, movie.frameRate}, timeRangeStart) <= 0)
        ++output->m_NextFrame;
    // A frame straddling the range's start is kept, with its own start as the stamp. At 30 frames
    // a second and a start of 0.5 s, frame 14 ends exactly there and is skipped, so frame 15 comes
    // first, stamped 15/30.
    const MediaTime start{output->m_NextFrame, movie.frameRate};
    // A track that is not video has no frames, so the first test ends the read before the frame
    // rate is used.
    if (output->m_NextFrame >= frames || MediaTimeCompare(start, end) >= 0)
    {
        // Every output read to its end completes the reader.
        output->m_NextFrame = frames;
        m_Status = HostAssetReaderStatus::completed;
        return nullptr;
    }
    CVPixelBufferAttributes attributes;
    attributes.pixelFormat = kCVPixelFormatType_32BGRA;
    attributes.width = movie.width;
    attributes.height = movie.height;
    CVPixelBuffer* pixels = nullptr;
    if (CVPixelBufferCreate(movie.width, movie.height, kCVPixelFormatType_32BGRA, attributes, &pixels) != kCVReturnSuccess)
    {
        m_Status = HostAssetReaderStatus::failed;
        m_Error = {-11800, "The operation could not be completed", "No pixel buffer for the frame."};
        return nullptr;
    }
    uint8_t pattern[4];
    MoviePatternPixel(output->m_NextFrame, pattern);
    for (size_t at = 0; at + 4 <= pixels->bytes.size(); at += 4)
        std::copy(pattern, pattern + 4, pixels->bytes.begin() + ptrdiff_t(at));
    CMSampleBuffer* sample = CMSampleBufferCreateForImageBuffer(pixels, start);
    // Drops this function's own reference from the create call, so that the caller has only the
    // sample to release.
    CVRelease(pixels);
    ++output->m_NextFrame;
    ++output->m_SamplesCopied;
    return sample;
}

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Media/MediaAsset.h"
#include "Platform/Media/SampleBuffer.h"

// Stand-in for an asset reader with track outputs. A video track's samples are the movie's
// frames in order, each a 32BGRA pixel buffer of the track's size filled with the frame's
// pattern (MoviePatternPixel) and stamped with its start time. Main thread only.
class HostAssetReaderTrackOutput
{
public:
    // The pixel format of the output settings; only 32BGRA is produced.
    HostAssetReaderTrackOutput(const HostAssetTrack* track, uint32_t pixelFormat);
    // Leaves its reader, which may outlive it.
    ~HostAssetReaderTrackOutput();
    HostAssetReaderTrackOutput(const HostAssetReaderTrackOutput&) = delete;
    HostAssetReaderTrackOutput& operator=(const HostAssetReaderTrackOutput&) = delete;

    bool alwaysCopiesSampleData = true;
    // The next sample (the caller owns it; CVRelease), null when the time range is read or
    // the reader is not reading.
    CMSampleBuffer* CopyNextSampleBuffer();
    // How many samples were handed out.
    int64_t SamplesCopied() const { return m_SamplesCopied; }

private:
    friend class HostAssetReader;
    bool m_HasTrack;
    HostAssetTrack m_Track;
    uint32_t m_PixelFormat;
    class HostAssetReader* m_Reader = nullptr;
    int64_t m_NextFrame = 0;
    int64_t m_SamplesCopied = 0;
};

enum class HostAssetReaderStatus
{
    unknown = 0,
    reading = 1,
    completed = 2,
    failed = 3,
    cancelled = 4,
};

class HostAssetReader
{
public:
    // Null, with the error, for an asset that is not loaded.
    static std::unique_ptr<HostAssetReader> Create(std::shared_ptr<HostURLAsset> asset, HostError* error);
    explicit HostAssetReader(std::shared_ptr<HostURLAsset> asset) : m_Asset(std::move(asset)) {}
    ~HostAssetReader();

    MediaTime timeRangeStart = kMediaTimeZero;
    MediaTime timeRangeDuration;  // invalid: to the end

    // Refused once reading started, for an output without a track, an output of another
    // reader, or a pixel format other than 32BGRA.
    bool CanAddOutput(const HostAssetReaderTrackOutput* output) const;
    void AddOutput(HostAssetReaderTrackOutput* output);
    // Fails (status failed, with the error) without an output.
    bool StartReading();
    void CancelReading();
    HostAssetReaderStatus Status() const { return m_Status; }
    const HostError& Error() const { return m_Error; }

private:
    friend class HostAssetReaderTrackOutput;
    CMSampleBuffer* NextSample(HostAssetReaderTrackOutput* output);

    std::shared_ptr<HostURLAsset> m_Asset;
    std::vector<HostAssetReaderTrackOutput*> m_Outputs;
    HostAssetReaderStatus m_Status = HostAssetReaderStatus::unknown;
    HostError m_Error;
};

#pragma once

#include "Platform/CoreVideo/CoreVideoStandIn.h"
#include "Platform/Media/MediaTime.h"

// Stand-in for a media sample: one video frame's image buffer and its presentation time. A
// CoreVideo-style reference-counted object (CVRetain / CVRelease); it holds a reference on its
// image buffer.
class CMSampleBuffer : public CVObject
{
public:
    ~CMSampleBuffer() override;
    CVPixelBuffer* imageBuffer = nullptr;
    MediaTime presentationTimeStamp;
};

// Takes its own reference on the image buffer (which may be null).
CMSampleBuffer* CMSampleBufferCreateForImageBuffer(CVPixelBuffer* imageBuffer, MediaTime presentationTime);
CVPixelBuffer* CMSampleBufferGetImageBuffer(const CMSampleBuffer* buffer);
MediaTime CMSampleBufferGetPresentationTimeStamp(const CMSampleBuffer* buffer);

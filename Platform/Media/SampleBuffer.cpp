/*
 * Creates samples that share ownership of their image buffer: creation takes a reference and
 * destruction gives it back. The getters only lend what is stored, and answer null or a default
 * time for a null sample.
 */
#include "Platform/Media/SampleBuffer.h"

CMSampleBuffer::~CMSampleBuffer()
{
    CVRelease(imageBuffer);
}

CMSampleBuffer* CMSampleBufferCreateForImageBuffer(CVPixelBuffer* imageBuffer, MediaTime presentationTime)
{
    auto* buffer = new CMSampleBuffer();
    if (imageBuffer != nullptr)
        CVRetain(imageBuffer);
    buffer->imageBuffer = imageBuffer;
    buffer->presentationTimeStamp = presentationTime;
    return buffer;
}

CVPixelBuffer* CMSampleBufferGetImageBuffer(const CMSampleBuffer* buffer)
{
    return buffer != nullptr ? buffer->imageBuffer : nullptr;
}

MediaTime CMSampleBufferGetPresentationTimeStamp(const CMSampleBuffer* buffer)
{
    return buffer != nullptr ? buffer->presentationTimeStamp : MediaTime{};
}

#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"

class GfxDevice;

// Appends, after the streams a draw already has, the device's default streams for the
// channels of `requested` that `available` lacks and the device requires
// (GraphicsCaps::defaultStreamChannels): one stream for normal and tangent, one for every other
// channel, each added the first time a channel of its kind needs it, in channel order, sized
// for `vertexCount`. This order is the one vertex declarations give the default streams when
// the real streams come first. False when the streams would not fit `capacity` (nothing is
// appended then) or the device gave no buffer.
bool AddDefaultVertexStreams(GfxDevice& device, VertexStreamSource* streams, int32_t& streamCount, int32_t capacity,
                             uint32_t vertexCount, uint32_t requested, uint32_t available);

// How many default streams AddDefaultVertexStreams would append (0, 1 or 2).
int32_t CountDefaultVertexStreams(uint32_t requested, uint32_t available);

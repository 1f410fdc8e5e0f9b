#pragma once

#include <cstdint>

class MTLDevice;

// Fills the process's GraphicsCaps for a Metal device: the Metal values, with the renderer
// name and the multisample masks asked of the device.
void FillMetalGraphicsCaps(MTLDevice& device);
// Bits 2, 4 and 8 for the sample counts the device can make textures of; 20 when the device
// cannot be asked.
int32_t MetalSampleCountMask(const MTLDevice& device);

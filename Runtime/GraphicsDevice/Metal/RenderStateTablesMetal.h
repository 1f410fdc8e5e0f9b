#pragma once

#include <cstdint>

// Engine state values to Metal's. Values outside an engine table map to Metal's neutral choice
// (Zero, Add, Always, Keep, None, Invalid) so a bad description never indexes past a table.
uint32_t MetalBlendFactor(uint8_t engineFactor);
uint32_t MetalBlendOperation(uint8_t engineOperation);
// Engine 0 (test disabled) is Always; 1 to 8 are Never to Always.
uint32_t MetalCompareFunction(int32_t engineFunction);
uint32_t MetalStencilOperation(uint8_t engineOperation);
uint32_t MetalCullMode(int32_t engineCullMode);
// A vertex channel's Metal attribute format; 0 (Invalid) for combinations Metal cannot read.
uint32_t MetalVertexFormat(uint8_t channelFormat, uint8_t dimension);

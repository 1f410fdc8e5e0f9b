#pragma once

class RenderLoopContext;
class RenderTexture;

// The built-in slot the light pre-pass keeps its light buffer in.
constexpr int kBuiltinSlotLightBuffer = 8;

// The light pre-pass's light buffer at the camera's size ("Light Buffer"), or the 16 x 16 "Fake
// Light Buffer" that stands in when no light drew: in the device's HDR format and cleared to
// black in HDR, else in its default format and cleared to white, so that the final pass reads
// "no light" either way. Left bound; null when the pool cannot make it.
RenderTexture* CreatePrePassLightBuffer(RenderLoopContext& context, bool hdr, bool fake);

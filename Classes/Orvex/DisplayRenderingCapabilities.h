#pragma once

// What the device lets the display surfaces use, set once graphics exist: by the OpenGL ES
// set-up from the context's extensions, by the Metal set-up (multisampling only).
struct DisplayRenderingCapabilities
{
    bool discardSupported = false;
    bool multisamplingSupported = false;
    bool packedDepthStencilSupported = false;
};

DisplayRenderingCapabilities& GetDisplayRenderingCapabilities();

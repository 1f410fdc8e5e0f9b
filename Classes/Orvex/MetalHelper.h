#pragma once

struct OrvexDisplaySurfaceMTL;

// The Metal side of the display surfaces: the layer set-up, the offscreen and multisampled
// targets, depth and stencil, the engine surfaces over them, and the per-frame drawable.

// Marks multisampling as supported; called once graphics exist when the API is Metal.
void InitRenderingMTL();

void CreateSystemLayerMTL(OrvexDisplaySurfaceMTL* surface);
void DestroySystemLayerMTL(OrvexDisplaySurfaceMTL* surface);
void CreateTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyTargetBuffersMTL(OrvexDisplaySurfaceMTL* surface);
void CreateDepthBufferMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyDepthBufferMTL(OrvexDisplaySurfaceMTL* surface);
void CreateEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface);
void DestroyEngineSurfacesMTL(OrvexDisplaySurfaceMTL* surface);
// The four release steps, then the record lets go of its device, queue and layer.
void ReleaseDisplaySurfaceMTL(OrvexDisplaySurfaceMTL* surface);

void StartFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface);
void PreparePresentMTL(OrvexDisplaySurfaceMTL* surface);
void PresentMTL(OrvexDisplaySurfaceMTL* surface);
void EndFrameRenderingMTL(OrvexDisplaySurfaceMTL* surface);

// The command buffer the present step presents drawables on: the graphics device's current
// one. Until a Metal device exists, a buffer of the display's own queue made per frame.
class MTLCommandBuffer;
using MetalCurrentCommandBufferHook = MTLCommandBuffer* (*)();
void SetMetalCurrentCommandBufferHook(MetalCurrentCommandBufferHook hook);

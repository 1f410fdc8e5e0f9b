#pragma once

struct RenderSurface;
class RenderTexture;

// Which render texture owns a render surface: the device's active surfaces are plain surface
// handles, and RenderTexture::GetActive and the resolve before a rebind find their texture
// here. A render texture registers its colour and depth surfaces when it creates them and
// removes both when it destroys them. Main thread (the device's thread) only; no lock.

// Makes the registry; graphics start-up calls it, and the other calls make it when needed.
void CreateSurfaceRegistry();
// Insert or replace; a null surface is ignored.
void RegisterRenderTextureSurface(RenderSurface* surface, RenderTexture* texture);
// Removing a surface that is not registered does nothing.
void UnregisterRenderTextureSurface(RenderSurface* surface);
RenderTexture* FindRenderTextureForSurface(const RenderSurface* surface);

#pragma once

// What every UI picture of this program loads and draws with: the data builder's built-in
// resources and "UI/Default" from them, and one frame of the overlay canvases drawn on the shared
// device, read back and written as a PNG.

#include <cstdint>
#include <vector>

#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Tests/Support/TemporaryFolder.h"

class GfxDeviceGLES;
class Material;

// Writes the resources into the folder and loads them; null when "UI/Default" is missing.
Material* LoadPicturesResources(const TemporaryFolder& folder);
// Releases what the pictures loaded, once their objects are destroyed; the next test writes its
// resource file into a folder of its own.
void UnloadPicturesResources();
// The overlay canvases fitted to the screen, rebuilt, batched and drawn over the clear colour into
// a fresh target of the size (with depth and stencil, which the masks write); rows bottom first.
std::vector<uint8_t> DrawOverlayPicture(GfxDeviceGLES& device, int width, int height, const ColorRGBAf& clearColor, const char* pngName);

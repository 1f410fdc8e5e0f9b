#pragma once

#include <cstdint>

class Texture;

// A texture's handle on the graphics device, as the device numbers them; 0 means none.
using TextureID = int32_t;

// The engine-wide map from device texture ID to the Texture that owns it. It exists while the
// Texture class is initialised. The main thread registers and unregisters; the device back ends
// look textures up, on the render thread when rendering is threaded, so every operation takes a
// reader-writer lock (look-ups share it). A texture found stays valid only as long as its owner
// keeps it: the lock guards the map, not the textures.
class TextureIdMap
{
public:
    static void Create();
    static void Destroy();
    // Keeps an existing entry for the same ID. Ignored while the map does not exist.
    static void Register(TextureID textureID, Texture* texture);
    // True when an entry was removed.
    static bool Unregister(TextureID textureID);
    // The texture or null.
    static Texture* Find(TextureID textureID);
};

#pragma once

#include <cstdint>
#include <functional>

// Where camera frames reach the engine's camera texture: the frame's native texture handle
// and the camera-texture object that asked for them. Until the engine's camera texture exists
// the receiver is settable (null: frames are dropped here).
using WebCamTextureReceiver = std::function<void(intptr_t nativeTexture, void* cameraTexture)>;
void SetWebCamTextureReceiver(WebCamTextureReceiver receiver);
void WebCamUpdateNativeTexture(intptr_t nativeTexture, void* cameraTexture);

/*
 * Keeps one receiver for the whole process and passes it each frame's texture handle, dropping
 * frames while none is set.
 */
#include "Classes/Camera/WebCamTextureHandOver.h"

namespace
{
WebCamTextureReceiver& Receiver()
{
    static WebCamTextureReceiver receiver;
    return receiver;
}
}  // namespace

void SetWebCamTextureReceiver(WebCamTextureReceiver receiver)
{
    Receiver() = std::move(receiver);
}

void WebCamUpdateNativeTexture(intptr_t nativeTexture, void* cameraTexture)
{
    if (Receiver())
        Receiver()(nativeTexture, cameraTexture);
}

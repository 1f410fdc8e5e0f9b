#include "Runtime/CameraRendering/GraphicsBlit.h"

void Graphics::Blit(Texture*, RenderTexture*, Material*, int32_t, uint32_t, int32_t, const Vector2f&, const Vector2f&) {}
void BlitCopy(Texture*, RenderTexture*) {}
Material* GetBlitCopyMaterial() { return nullptr; }
void CleanupBlitCopyMaterial() {}
Shader* FindBuiltinHiddenShader(const char*) { return nullptr; }

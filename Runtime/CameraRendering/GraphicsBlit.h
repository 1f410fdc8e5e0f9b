#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector2.h"

class Material;
class RenderTexture;
class Shader;
class Texture;

namespace Graphics
{
// Blit flags: bind the destination even when the device would not need it.
constexpr uint32_t kBlitSetDestination = 1;

// Draws one screen quad into `destination` (null: the back buffer) with one pass of the
// material, or all of them for pass -1, binding `source` as "_MainTex" with the given scale and
// offset when the material has that property. The device matrices are restored afterwards, and
// "_MainTex" goes back to null.
void Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass, uint32_t flags,
          int32_t face, const Vector2f& scale, const Vector2f& offset);
}  // namespace Graphics

// Copies `source` into `destination` with the "Hidden/BlitCopy" material; without a source it
// grabs the current camera's rectangle of the back buffer instead.
void BlitCopy(Texture* source, RenderTexture* destination);

// The copy material, made on first use; null (with an error) while the shader cannot be found,
// and looked up again on the next call.
Material* GetBlitCopyMaterial();
// The copy material when it was made, without making it.
Material* GetBlitCopyMaterialIfMade();
// Forgets the copy material at engine shutdown.
void CleanupBlitCopyMaterial();

// A built-in hidden shader by its shader name: the shader name map first, then the built-in
// resource file ("Hidden/BlitCopy", "Hidden/Camera-DepthNormalTexture", the screen-space
// shadow collection and the deferred depth-normals combination). Null when neither has it.
Shader* FindBuiltinHiddenShader(const char* name);

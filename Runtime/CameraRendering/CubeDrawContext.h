#pragma once

#include <cstdint>

#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

class GfxDevice;
class Material;
class RenderTexture;
class Shader;
struct VertexInputBindings;

// The drawing state of one cube-map operation: the material whose pass 0 is prepared for every
// quad and a private property sheet that carries the per-quad values (the mip level read) to
// the device before each quad.
struct CubeDrawContext
{
    explicit CubeDrawContext(GfxDevice& drawDevice) : properties(kMemTempAlloc), device(drawDevice) {}

    // A different material is stored and its pass 0 prepared; the same one is left as it is.
    void SetMaterial(Material* newMaterial);

    Material* material = nullptr;
    int32_t passIndex = 0;
    const VertexInputBindings* preparedPass = nullptr;
    ShaderPropertySheet properties;
    GfxDevice& device;
};

// One quad into mip `mip` of face `face` of the destination, at depth z, its corners carrying
// the face's directions as 3D texture coordinates.
void DrawCubeFace(CubeDrawContext& context, RenderTexture& destination, int32_t mip, int32_t face, float depth);

// The engine's own material over one of the cube-map shaders, found by name and made on first
// use; null (the shader missing) until it can be found. Kept for the rest of the run.
Material* GetCubeUtilityMaterial(const char* shaderName);
// The material when it was made, without making it.
Material* GetCubeUtilityMaterialIfMade(const char* shaderName);
// Forgets the cube-map materials (the objects are the caller's to destroy, as at shutdown).
void ForgetCubeUtilityMaterials();

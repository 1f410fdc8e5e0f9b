#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class Material;

// The albedo and emission images of a GI system: every object drawn with its material's
// "META" pass into the unit square of the system's lightmap UVs, read back, dilated and reduced.

struct GIRenderObject
{
    int32_t rendererInstanceID;
    Vector4f lightmapScaleOffset;
    Vector2f terrainChunkScale;
    Vector2f terrainChunkOffset;
};

// Render flags.
constexpr uint32_t kGIMetaAlbedo = 0x1;
constexpr uint32_t kGIMetaRealtimeEmission = 0x2;
constexpr uint32_t kGIMetaBakedEmission = 0x4;
constexpr uint32_t kGIMetaVertexControlX = 0x8;

enum GIMetaMode : int32_t
{
    kGIMetaModeAlbedo = 0,
    kGIMetaModeEmission = 1,
};

// The last pass of the active sub-shader whose light mode is "META", or -1.
int32_t FindMetaPass(Material& material);
// Made once from "Standard" (the error shader without it), hidden; null without either.
Material* GetDefaultMetaMaterial();
bool MaterialHasRealtimeEmission(const Material& material);
bool MaterialHasBakedEmission(const Material& material);

// Sets the meta globals and draws every object's meta passes (emission mode draws only the
// materials the flags select).
void DrawGIObjectsMetaPass(uint32_t flags, const GIRenderObject* objects, int32_t count, int32_t mode);

// width x height RGBA bytes into the destination (post-processed as GIMetaPostProcess.h says,
// the destination holding width x height x 4 bytes). False without a usable device (albedo
// reports it), without a temporary target, or when the read-back failed.
bool RenderGIAlbedo(int32_t width, int32_t height, const GIRenderObject* objects, int32_t count,
                    uint8_t* destination, int32_t downsampleSteps, int32_t dilationPasses, uint32_t flags,
                    bool postProcess, const int32_t* mask);
bool RenderGIEmission(int32_t width, int32_t height, const GIRenderObject* objects, int32_t count,
                      uint8_t* destination, int32_t downsampleSteps, int32_t dilationPasses, uint32_t flags,
                      bool postProcess, const int32_t* mask);
// Forgets the default meta material (the object is the caller's to destroy).
void ForgetDefaultMetaMaterial();

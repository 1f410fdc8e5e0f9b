#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"

class RenderNodeQueue;
class SpriteRenderer;
class VertexDeclaration;
struct MeshBatchList;
struct VertexInputBindings;

// What the single-sprite and the batched sprite draws share.

// The colour written into a sprite's vertices, from the renderer's tint: r, g and b converted
// to linear in a linear colour space.
ColorRGBA32 SpriteVertexColor(const ColorRGBA& tint, bool linearColorSpace);
// The declaration of the sprite vertex layout `channelMask` for a pass reading `passChannels`.
VertexDeclaration* SpriteVertexDeclaration(uint32_t channelMask, uint32_t passChannels);
// The sprite's mesh in the renderer's own space, drawn with the device's current world matrix.
void DrawSpriteInLocalSpace(SpriteRenderer& renderer, const VertexInputBindings& bindings);
// The batch drawer of sprite render nodes: a run the draw batcher collected, drawn as one batch.
void DrawSpriteNodeBatch(const RenderNodeQueue& queue, const MeshBatchList& list, const VertexInputBindings& bindings,
                         bool sharedProperties);

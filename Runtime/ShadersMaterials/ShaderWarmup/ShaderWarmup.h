#pragma once

struct ShaderVariantCollection;

// Drivers compile programs at their first draw, which can stall that frame. Warm-up makes each
// variant current once ahead of time and draws one degenerate triangle with it, through the
// device's dynamic vertex buffer (nothing is warmed on a device without one).

// Every pass of every loaded shader, each pass and stage program once; prints
// "Shader warmup: %i shaders %i combinations %.3fs\n".
void WarmupAllShaders();
// The collection's variants, the first time only; prints nothing.
void WarmupShaderVariantCollection(ShaderVariantCollection& collection);

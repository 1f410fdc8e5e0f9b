#pragma once

// The names of the material properties the UI shaders read for stencil masking and alpha
// clipping, in one place for the "UI/Default" shader text and for the managed stencil material
// cache that writes them on material copies. Macros, so that a shader text can be assembled from
// them by literal concatenation. All are integers stored as floats.

#define ORVEX_UI_STENCIL_REFERENCE "_StencilRef"
#define ORVEX_UI_STENCIL_OPERATION "_StencilOperation"
#define ORVEX_UI_STENCIL_COMPARISON "_StencilComparison"
#define ORVEX_UI_STENCIL_READ_MASK "_StencilReadMask"
#define ORVEX_UI_STENCIL_WRITE_MASK "_StencilWriteMask"
#define ORVEX_UI_COLOR_WRITE_MASK "_ColorWriteMask"
// 1 discards fragments whose alpha is below 0.001; read beside the keyword.
#define ORVEX_UI_ALPHA_CLIP "_AlphaClip"
#define ORVEX_UI_ALPHA_CLIP_KEYWORD "UI_ALPHA_CLIP"

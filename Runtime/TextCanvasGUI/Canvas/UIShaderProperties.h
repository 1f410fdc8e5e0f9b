#pragma once

#include "Runtime/ShaderProperties/FastPropertyName.h"

namespace UI
{
// The shader properties the canvas sets; named once when the Canvas class initialises and read
// by the batch jobs afterwards.
struct UIShaderPropertyNames
{
    FastPropertyName mainTex;
    FastPropertyName textureSampleAdd;
    FastPropertyName useClipRect;
    FastPropertyName clipRect;
    FastPropertyName guiZTestMode;
};

const UIShaderPropertyNames& GetUIShaderPropertyNames();
void InitializeUIShaderPropertyNames();
}  // namespace UI

/*
 * Keeps the UI shader property names in one shared table, which the initializer fills in place and
 * the getter exposes by reference, so initialization must precede any lookup.
 */
#include "Runtime/TextCanvasGUI/Canvas/UIShaderProperties.h"

namespace UI
{
namespace
{
UIShaderPropertyNames gUIShaderPropertyNames;
}

const UIShaderPropertyNames& GetUIShaderPropertyNames()
{
    return gUIShaderPropertyNames;
}

void InitializeUIShaderPropertyNames()
{
    gUIShaderPropertyNames.mainTex.Init("_MainTex");
    gUIShaderPropertyNames.textureSampleAdd.Init("_TextureSampleAdd");
    gUIShaderPropertyNames.useClipRect.Init("_UseClipRect");
    gUIShaderPropertyNames.clipRect.Init("_ClipRect");
    gUIShaderPropertyNames.guiZTestMode.Init("orvex_GUIZTestMode");
}
}  // namespace UI

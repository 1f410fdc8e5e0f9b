#pragma once

namespace TextRenderingPrivate
{
class Font;
}

// Who hears that a font's texture was rebuilt: the scripting bindings install the call into the
// managed font's texture-rebuilt event. Null: nobody.
using FontTextureRebuiltCallback = void (*)(TextRenderingPrivate::Font& font);
void SetFontTextureRebuiltCallback(FontTextureRebuiltCallback callback);

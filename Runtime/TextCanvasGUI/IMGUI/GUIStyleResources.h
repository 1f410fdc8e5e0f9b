#pragma once

#include <cstdint>

namespace TextRenderingPrivate
{
class Font;
}
class Material;
class Texture2D;

// What every style draws with, made once and kept for the life of the process: the 16 x 16 clip
// texture bound as "_GUIClipTexture", the clip materials for textures and for text, and the
// fonts a style falls back to.
Texture2D* GetGUIClipTexture();
Material* GetGUIClipMaterial();
Material* GetGUIClipTextMaterial();

// Destroys the clip texture and materials (the module's shutdown); the next use makes them again.
void DestroyGUIStyleResources();

// The font set for every style without its own (0 = none: the built-in font).
void SetGUIDefaultFont(int32_t fontInstanceID);
int32_t GetGUIDefaultFontID();
// Logs "Couldn't load default font or font material!" and answers null when it is missing.
TextRenderingPrivate::Font* GetGUIBuiltinFont();

#pragma once

#include "Runtime/CoreServices/Modules/ITextRendering.h"

// The text rendering module: the optional-module object through which the engine reaches cached
// GUI layouts and font measuring. It has no state of its own; its operations are the cache's
// (TextMeshGenerator) and the font's.
class TextRenderingModule : public ITextRendering
{
public:
    TextMeshGenerator* GetGenerator(const TextMeshRequest& request) override;
    Vector2f GetCursorPosition(TextMeshGenerator& generator, const Rectf& rectangle, int32_t index) override;
    int32_t GetCursorIndex(TextMeshGenerator& generator, const Rectf& rectangle, const Vector2f& point) override;
    void ClearGeneratorCache() override;
    int32_t GetCharacterIndexAtWidth(TextRenderingPrivate::Font* font, const uint16_t* characters, int32_t count,
                                     int32_t size, int32_t style, float width) override;

    static void ClearCache();
};

// Adds the module's create and destroy callbacks to the module lifecycle lists (once, from the
// engine's module registration).
void RegisterTextRenderingModule();
void CreateTextRenderingModule();
void DestroyTextRenderingModule();

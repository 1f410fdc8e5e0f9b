#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

namespace TextRenderingPrivate
{
class Font;
}
class TextMeshGenerator;

// The alignment that follows the anchor's column.
constexpr int32_t kTextAlignmentFromAnchor = 3;

// The parameters of a cached GUI text layout.
struct TextMeshRequest
{
    const uint16_t* text = nullptr;
    int32_t length = 0;
    TextRenderingPrivate::Font* font = nullptr;  // null: the built-in font
    int32_t anchor = 0;                          // 0..8, 9: any
    int32_t alignment = 0;                       // 0 left, 1 centre, 2 right, 3: from the anchor
    bool richText = false;
    bool pixelCorrect = false;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t fontSize = 0;
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
    float pixelsPerPoint = 1.0f;
    int32_t style = 0;
};

// What the core asks of the text rendering module (TextRenderingModule): cached GUI layouts,
// the cursor queries over them, dropping the cache, and measuring by width.
class ITextRendering
{
public:
    virtual ~ITextRendering() = default;
    virtual TextMeshGenerator* GetGenerator(const TextMeshRequest& request) = 0;
    virtual Vector2f GetCursorPosition(TextMeshGenerator& generator, const Rectf& rectangle, int32_t index) = 0;
    virtual int32_t GetCursorIndex(TextMeshGenerator& generator, const Rectf& rectangle, const Vector2f& point) = 0;
    virtual void ClearGeneratorCache() = 0;
    virtual int32_t GetCharacterIndexAtWidth(TextRenderingPrivate::Font* font, const uint16_t* characters,
                                             int32_t count, int32_t size, int32_t style, float width) = 0;
};

#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Modules/ITextRendering.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/PPtr.h"

class Mesh;

// One cached GUI text layout turned into a Mesh, found again by all its layout parameters and
// dropped after five frames without use. Positions are the layout's character slots (the end
// slot included), y downward from the alignment origin.
class TextMeshGenerator
{
public:
    static constexpr int32_t kFramesKept = 5;

    TextMeshGenerator(const TextMeshRequest& request);
    ~TextMeshGenerator();
    TextMeshGenerator(const TextMeshGenerator&) = delete;
    TextMeshGenerator& operator=(const TextMeshGenerator&) = delete;

    bool Matches(const TextMeshRequest& request) const;
    void Generate();
    Vector2f GetTextOffset(const Rectf& rectangle) const;
    Vector2f GetCursorPosition(const Rectf& rectangle, int32_t index) const;
    int32_t GetCursorIndex(const Rectf& rectangle, const Vector2f& point) const;

    Mesh* GetMesh() const { return m_Mesh; }
    const Rectf& GetBounds() const { return m_Bounds; }
    TextRenderingPrivate::Font* GetFont() const;
    const dynamic_array<Vector2f>& GetPositions() const { return m_Positions; }
    int32_t GetLastUsedFrame() const { return m_LastUsedFrame; }
    void SetLastUsedFrame(int32_t frame) { m_LastUsedFrame = frame; }
    int32_t GetAnchor() const { return m_Anchor; }
    int32_t GetAlignment() const { return m_Alignment; }

    // The cache: slot 0 of the text module, the per-frame ageing and the clear.
    static TextMeshGenerator* Get(const TextMeshRequest& request);
    static void GarbageCollect();
    static void ClearCache();
    static size_t CacheSize();

private:
    Mesh* m_Mesh = nullptr;
    // The engine's shutdown deletes every object, the cache's meshes among them, before the text
    // module clears the cache; the ID tells whether the mesh is still ours to delete.
    int m_MeshInstanceID = 0;
    int32_t m_FontInstanceID = 0;
    Rectf m_Bounds;
    int32_t m_Anchor = 0;
    bool m_PixelCorrect = false;
    float m_WrapWidth = 0.0f;
    int32_t m_Alignment = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_RichText = false;
    int32_t m_FontSize = 0;
    float m_PixelsPerPoint = 1.0f;
    int32_t m_Style = 0;
    ColorRGBA32 m_Color;
    std::vector<uint16_t> m_Text;
    dynamic_array<Vector2f> m_Positions;
    int32_t m_LastUsedFrame = 0;
};

// The cache's storage is made and freed by the start-up and clean-up table.
void RegisterTextMeshGeneratorCache();

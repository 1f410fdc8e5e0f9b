#pragma once

// OrvexEngine.CanvasRenderer: what one user-interface graphic hands the canvas to draw (colour,
// materials, texture, mesh, clipping), and the conversions between lists of UIVertex records and
// the separate vertex streams a mesh takes.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Material;
struct Mesh;
struct Texture;

struct CanvasRenderer : Component
{
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    XELCOR_MANAGED_CLASS();

    void SetColor(Color color);
    Color GetColor();
    void EnableRectClipping(Rect rect);
    void DisableRectClipping();
    void set_hasPopInstruction(bool value);
    int32_t get_materialCount();
    void set_materialCount(int32_t value);
    void SetMaterial(Material* material, int32_t index);
    // Material 0 and the texture, keeping any further materials the renderer has.
    void SetMaterial(Material* material, Texture* texture);
    void set_popMaterialCount(int32_t value);
    void SetPopMaterial(Material* material, int32_t index);
    void SetTexture(Texture* texture);
    void SetMesh(Mesh* mesh);
    void Clear();

    // Each stream gets one element per vertex record, and the indices 0 .. count - 1.
    static void SplitUIVertexStreams(List<UIVertex>* verts, List<Vector3>* positions, List<Color32>* colors,
                                     List<Vector2>* uv0S, List<Vector2>* uv1S, List<Vector3>* normals,
                                     List<Vector4>* tangents, List<int32_t>* indicies);
    static void SplitUIVertexStreams(List<UIVertex>* verts, List<Vector3>* positions, List<Color32>* colors,
                                     List<Vector2>* uv0S, List<Vector2>* uv1S, List<Vector3>* normals,
                                     List<Vector4>* tangents);
    // One vertex record per index, built from the streams at that index.
    static void CreateUIVertexStream(List<UIVertex>* verts, List<Vector3>* positions, List<Color32>* colors,
                                     List<Vector2>* uv0S, List<Vector2>* uv1S, List<Vector3>* normals,
                                     List<Vector4>* tangents, List<int32_t>* indicies);
    // Private to scripts: the engine checks each list's element type before it writes any.
    static void SplitUIVertexStreamsInternal(System::Object* verts, System::Object* positions, System::Object* colors,
                                             System::Object* uv0S, System::Object* uv1S, System::Object* normals,
                                             System::Object* tangents);
    static void SplitIndiciesStreamsInternal(System::Object* verts, System::Object* indicies);
    static void CreateUIVertexStreamInternal(System::Object* verts, System::Object* positions, System::Object* colors,
                                             System::Object* uv0S, System::Object* uv1S, System::Object* normals,
                                             System::Object* tangents, System::Object* indicies);

    bool get_cull();
    void set_cull(bool value);
    int32_t get_absoluteDepth();
    bool get_hasMoved();
};
}

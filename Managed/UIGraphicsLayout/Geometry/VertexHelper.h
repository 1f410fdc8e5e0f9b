#pragma once

// The builder a graphic fills with its geometry: six parallel vertex streams and a triangle
// list, written into a mesh in one step. The streams come from the list pools and go back on
// Dispose; Clear keeps their capacity for the next graphic.

#include <cstdint>

#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Mesh;
}

namespace OrvexEngine::UI
{
struct VertexHelper : System::Object
{
    template <typename T>
    using List = System::Collections::Generic::List<T>;

    // The mesh index format's limit, kept below 65535 on purpose.
    static constexpr int32_t kMaxVertexCount = 65000;

    static Vector4 s_DefaultTangent;
    static Vector3 s_DefaultNormal;

    List<Vector3>* m_Positions;
    List<Color32>* m_Colors;
    List<Vector2>* m_Uv0S;
    List<Vector2>* m_Uv1S;
    List<Vector3>* m_Normals;
    List<Vector4>* m_Tangents;
    List<int32_t>* m_Indices;

    XELCOR_MANAGED_CLASS();

    static void StaticConstructor();
    void _ctor();
    void _ctor(Mesh* m);
    static VertexHelper* New();

    void Dispose();
    void Clear();
    int32_t get_currentVertCount();
    int32_t get_currentIndexCount();
    void PopulateUIVertex(UIVertex* vertex, int32_t i);
    void SetUIVertex(UIVertex vertex, int32_t i);
    void FillMesh(Mesh* mesh);

    void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent);
    void AddVert(Vector3 position, Color32 color, Vector2 uv0);
    void AddVert(UIVertex v);
    void AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2);
    void AddUIVertexQuad(System::SZArray<UIVertex>* verts);
    void AddUIVertexStream(List<UIVertex>* verts, List<int32_t>* indices);
    void AddUIVertexTriangleStream(List<UIVertex>* verts);
    void GetUIVertexStream(List<UIVertex>* stream);

    void TakeStreamsFromPools();
};
}

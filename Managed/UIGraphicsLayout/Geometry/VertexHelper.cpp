/*
 * Collects a graphic's vertices and triangles in seven pooled lists and writes them into a mesh.
 * Both constructors take the lists from the pools, AddVert and AddTriangle append to them, and
 * FillMesh hands them to the mesh. Effects use GetUIVertexStream and AddUIVertexTriangleStream to
 * turn the lists into one flat vertex list and back. Index i means the same vertex in all six
 * attribute lists, so code that appends to one must append to the others. Dispose leaves the list
 * pointers null, and the helper cannot be filled again after it.
 */
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"

#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::VertexHelper, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "VertexHelper", System::Object)
{
    using OrvexEngine::Mesh;
    using OrvexEngine::UI::VertexHelper;
    using OrvexEngine::UIVertex;
    c.Flags(kTypeAttributePublic);
    c.StaticConstructor(&VertexHelper::StaticConstructor);
    c.StaticField<&VertexHelper::s_DefaultTangent>("s_DefaultTangent", kFieldPrivate | kFieldInitOnly);
    c.StaticField<&VertexHelper::s_DefaultNormal>("s_DefaultNormal", kFieldPrivate | kFieldInitOnly);
    c.Field<&VertexHelper::m_Positions>("m_Positions", kFieldPrivate);
    c.Field<&VertexHelper::m_Colors>("m_Colors", kFieldPrivate);
    c.Field<&VertexHelper::m_Uv0S>("m_Uv0S", kFieldPrivate);
    c.Field<&VertexHelper::m_Uv1S>("m_Uv1S", kFieldPrivate);
    c.Field<&VertexHelper::m_Normals>("m_Normals", kFieldPrivate);
    c.Field<&VertexHelper::m_Tangents>("m_Tangents", kFieldPrivate);
    c.Field<&VertexHelper::m_Indices>("m_Indices", kFieldPrivate);
    c.Constructor<static_cast<void (VertexHelper::*)()>(&VertexHelper::_ctor)>();
    c.Constructor<static_cast<void (VertexHelper::*)(Mesh*)>(&VertexHelper::_ctor)>();
    c.Method<&VertexHelper::Dispose>("Dispose");
    c.Method<&VertexHelper::Clear>("Clear");
    c.Method<&VertexHelper::PopulateUIVertex>("PopulateUIVertex");
    c.Method<&VertexHelper::SetUIVertex>("SetUIVertex");
    c.Method<&VertexHelper::FillMesh>("FillMesh");
    c.Method<static_cast<void (VertexHelper::*)(OrvexEngine::Vector3, OrvexEngine::Color32, OrvexEngine::Vector2,
                                                OrvexEngine::Vector2, OrvexEngine::Vector3, OrvexEngine::Vector4)>(
        &VertexHelper::AddVert)>("AddVert");
    c.Method<static_cast<void (VertexHelper::*)(OrvexEngine::Vector3, OrvexEngine::Color32, OrvexEngine::Vector2)>(
        &VertexHelper::AddVert)>("AddVert");
    c.Method<static_cast<void (VertexHelper::*)(UIVertex)>(&VertexHelper::AddVert)>("AddVert");
    c.Method<&VertexHelper::AddTriangle>("AddTriangle");
    c.Method<&VertexHelper::AddUIVertexQuad>("AddUIVertexQuad");
    c.Method<&VertexHelper::AddUIVertexStream>("AddUIVertexStream");
    c.Method<&VertexHelper::AddUIVertexTriangleStream>("AddUIVertexTriangleStream");
    c.Method<&VertexHelper::GetUIVertexStream>("GetUIVertexStream");
    c.Property<&VertexHelper::get_currentVertCount>("currentVertCount");
    c.Property<&VertexHelper::get_currentIndexCount>("currentIndexCount");
}

namespace OrvexEngine::UI
{
// Both defaults are zero until StaticConstructor has run; the short AddVert reads them.
Vector4 VertexHelper::s_DefaultTangent{};
Vector3 VertexHelper::s_DefaultNormal{};

void VertexHelper::StaticConstructor()
{
    s_DefaultTangent = Vector4{1.0f, 0.0f, 0.0f, -1.0f};
    s_DefaultNormal = Vector3::get_back();
}

VertexHelper* VertexHelper::New() { return xelcor::New<VertexHelper>(); }

// Shared by both constructors and the counterpart of Dispose: each list taken here has its Release
// there, so a further stream has to be added in both, and in Clear.
void VertexHelper::TakeStreamsFromPools()
{
    m_Positions = ListPool<Vector3>::Get();
    m_Colors = ListPool<Color32>::Get();
    m_Uv0S = ListPool<Vector2>::Get();
    m_Uv1S = ListPool<Vector2>::Get();
    m_Normals = ListPool<Vector3>::Get();
    m_Tangents = ListPool<Vector4>::Get();
    m_Indices = ListPool<int32_t>::Get();
}

void VertexHelper::_ctor() { TakeStreamsFromPools(); }

namespace
{
template <typename T>
void AppendArrayToStream(System::Collections::Generic::List<T>* stream, System::SZArray<T>* values)
{
    // A null array counts as an empty one and leaves the stream as it was.
    if (values == nullptr)
        return;
    for (int32_t i = 0; i < values->get_Length(); ++i)
        stream->Add(values->Get(i));
}
}

void VertexHelper::_ctor(Mesh* m)
{
    TakeStreamsFromPools();
    Mesh* mesh = xelcor::NullCheck(m);
    AppendArrayToStream(m_Positions, mesh->get_vertices());
    AppendArrayToStream(m_Colors, mesh->get_colors32());
    AppendArrayToStream(m_Uv0S, mesh->get_uv());
    AppendArrayToStream(m_Uv1S, mesh->get_uv2());
    AppendArrayToStream(m_Normals, mesh->get_normals());
    AppendArrayToStream(m_Tangents, mesh->get_tangents());
    // Only submesh 0 is read, matching FillMesh, which writes its triangles to submesh 0.
    AppendArrayToStream(m_Indices, mesh->GetIndices(0));
}

void VertexHelper::Dispose()
{
    ListPool<Vector3>::Release(m_Positions);
    ListPool<Color32>::Release(m_Colors);
    ListPool<Vector2>::Release(m_Uv0S);
    ListPool<Vector2>::Release(m_Uv1S);
    ListPool<Vector3>::Release(m_Normals);
    ListPool<Vector4>::Release(m_Tangents);
    ListPool<int32_t>::Release(m_Indices);
    // The pointers are dropped so that a list the pool may hand to another user cannot be reached
    // through this helper.
    m_Positions = nullptr;
    m_Colors = nullptr;
    m_Uv0S = nullptr;
    m_Uv1S = nullptr;
    m_Normals = nullptr;
    m_Tangents = nullptr;
    m_Indices = nullptr;
}

void VertexHelper::Clear()
{
    m_Positions->Clear();
    m_Colors->Clear();
    m_Uv0S->Clear();
    m_Uv1S->Clear();
    m_Normals->Clear();
    m_Tangents->Clear();
    m_Indices->Clear();
}

int32_t VertexHelper::get_currentVertCount() { return m_Positions->get_Count(); }
int32_t VertexHelper::get_currentIndexCount() { return m_Indices->get_Count(); }

// The index has to lie within all six attribute lists; the triangle list plays no part.
void VertexHelper::PopulateUIVertex(UIVertex* vertex, int32_t i)
{
    vertex->position = m_Positions->get_Item(i);
    vertex->color = m_Colors->get_Item(i);
    vertex->uv0 = m_Uv0S->get_Item(i);
    vertex->uv1 = m_Uv1S->get_Item(i);
    vertex->normal = m_Normals->get_Item(i);
    vertex->tangent = m_Tangents->get_Item(i);
}

void VertexHelper::SetUIVertex(UIVertex vertex, int32_t i)
{
    // Writing in place keeps the vertex number, so triangles that refer to it stay valid.
    m_Positions->set_Item(i, vertex.position);
    m_Colors->set_Item(i, vertex.color);
    m_Uv0S->set_Item(i, vertex.uv0);
    m_Uv1S->set_Item(i, vertex.uv1);
    m_Normals->set_Item(i, vertex.normal);
    m_Tangents->set_Item(i, vertex.tangent);
}

void VertexHelper::FillMesh(Mesh* mesh)
{
    // The mesh is emptied before the count is tested, so a raise leaves it empty. The limit itself
    // is refused: 64999 vertices pass and 65000 raise.
    mesh->Clear();
    if (get_currentVertCount() >= kMaxVertexCount)
        xelcor::RaiseCorlibException("System", "ArgumentException",
                                     "Mesh can not have more than 65000 vertices");
    // Vertices go in before the triangles, whose indices refer to them, and the bounds are
    // computed last from the finished mesh.
    mesh->SetVertices(m_Positions);
    mesh->SetColors(m_Colors);
    mesh->SetUVs(0, m_Uv0S);
    mesh->SetUVs(1, m_Uv1S);
    mesh->SetNormals(m_Normals);
    mesh->SetTangents(m_Tangents);
    mesh->SetTriangles(m_Indices, 0);
    mesh->RecalculateBounds();
}

// Appending to all six lists together keeps them in step; the other two overloads end here.
void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1, Vector3 normal, Vector4 tangent)
{
    m_Positions->Add(position);
    m_Colors->Add(color);
    m_Uv0S->Add(uv0);
    m_Uv1S->Add(uv1);
    m_Normals->Add(normal);
    m_Tangents->Add(tangent);
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector2 uv0)
{
    AddVert(position, color, uv0, Vector2{0.0f, 0.0f}, s_DefaultNormal, s_DefaultTangent);
}

void VertexHelper::AddVert(UIVertex v) { AddVert(v.position, v.color, v.uv0, v.uv1, v.normal, v.tangent); }

// The indices are stored unchecked, so the three vertices may be added before or after.
void VertexHelper::AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2)
{
    m_Indices->Add(idx0);
    m_Indices->Add(idx1);
    m_Indices->Add(idx2);
}

void VertexHelper::AddUIVertexQuad(System::SZArray<UIVertex>* verts)
{
    // The count is read before the four vertices go in, so it is the number of the first of them.
    // With 4 vertices already present the triangles are (4, 5, 6) and (6, 7, 4), which share the
    // edge between 4 and 6.
    const int32_t start = get_currentVertCount();
    // Only the first four elements are read, whatever the array's length.
    for (int32_t i = 0; i < 4; ++i)
        AddVert(xelcor::NullCheck(verts)->Get(i));
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(List<UIVertex>* verts, List<int32_t>* indices)
{
    if (verts != nullptr)
        CanvasRenderer::SplitUIVertexStreams(verts, m_Positions, m_Colors, m_Uv0S, m_Uv1S, m_Normals, m_Tangents);
    if (indices != nullptr)
    {
        // Indices are appended as given, with no offset for vertices already in the helper, so the
        // caller has to number them in the helper's terms. Null for either argument skips that
        // half.
        for (int32_t i = 0; i < indices->get_Count(); ++i)
            m_Indices->Add(indices->get_Item(i));
    }
}

void VertexHelper::AddUIVertexTriangleStream(List<UIVertex>* verts)
{
    if (verts == nullptr)
        return;
    // Unlike the call in AddUIVertexStream, this one also passes the index list, so the caller
    // supplies no indices.
    CanvasRenderer::SplitUIVertexStreams(verts, m_Positions, m_Colors, m_Uv0S, m_Uv1S, m_Normals, m_Tangents, m_Indices);
}

void VertexHelper::GetUIVertexStream(List<UIVertex>* stream)
{
    if (stream == nullptr)
        return;
    // The helper is not cleared here; a caller that means to put the stream back calls Clear
    // first, as Shadow::PutVertexStream does.
    CanvasRenderer::CreateUIVertexStream(stream, m_Positions, m_Colors, m_Uv0S, m_Uv1S, m_Normals, m_Tangents, m_Indices);
}
}

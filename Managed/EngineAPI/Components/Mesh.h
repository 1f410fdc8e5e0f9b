#pragma once

// OrvexEngine.MeshFilter and OrvexEngine.Mesh. The native mesh holds the geometry; every
// channel crosses as a new managed array, and the list setters hand the engine the list itself,
// whose backing array it reads without a copy.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Mesh;

struct MeshFilter : Component
{
    XELCOR_MANAGED_CLASS();

    // The filter's own copy of its mesh, made on first read ("<name> Instance").
    Mesh* get_mesh();
    void set_mesh(Mesh* value);
};

struct Mesh : Object
{
    XELCOR_MANAGED_CLASS();

    template <typename T>
    using List = System::Collections::Generic::List<T>;

    // A live, empty native mesh bound to this wrapper.
    void _ctor();

    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }
    System::SZArray<Vector3>* get_vertices();
    void set_vertices(System::SZArray<Vector3>* value);
    void SetVertices(List<Vector3>* inVertices);
    System::SZArray<Vector3>* get_normals();
    void SetNormals(List<Vector3>* inNormals);
    System::SZArray<Vector4>* get_tangents();
    void SetTangents(List<Vector4>* inTangents);
    System::SZArray<Vector2>* get_uv();
    void set_uv(System::SZArray<Vector2>* value);
    System::SZArray<Vector2>* get_uv2();
    // A null list raises NullReferenceException here, before the engine is called.
    void SetUVs(int32_t channel, List<Vector2>* uvs);
    void set_colors(System::SZArray<Color>* value);
    System::SZArray<Color32>* get_colors32();
    void SetColors(List<Color32>* inColors);
    void RecalculateBounds();
    void RecalculateNormals();
    void set_triangles(System::SZArray<int32_t>* value);
    void SetTriangles(List<int32_t>* inTriangles, int32_t submesh);
    System::SZArray<int32_t>* GetIndices(int32_t submesh);

private:
    static System::Array* ExtractListData(System::Object* list);
    void SetUVsInternal(System::Array* uvs, int32_t channel, int32_t dim, int32_t arraySize);
};
}

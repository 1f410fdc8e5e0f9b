/*
 * Connects the managed MeshFilter and Mesh classes to the engine's mesh calls. The lists are
 * expanded into wrappers, the class blocks register the members, and the bodies pass the receiver
 * and their arguments on, casting between typed C++ pointers and the raw runtime ones. Array
 * properties cross as arrays and the other list setters pass the list object, but SetUVs first
 * takes its list apart into data and count.
 */
#include "Managed/EngineAPI/Components/Mesh.h"

#include "Managed/EngineAPI/Components/MeshInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_MESH_FILTER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_MESH_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::MeshFilter, OrvexEngine::kEngineImageName, "OrvexEngine", "MeshFilter", OrvexEngine::Component)
{
    using OrvexEngine::MeshFilter;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Property<&MeshFilter::get_mesh, &MeshFilter::set_mesh>("mesh");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Mesh, OrvexEngine::kEngineImageName, "OrvexEngine", "Mesh", OrvexEngine::Object)
{
    using OrvexEngine::Mesh;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Constructor<&Mesh::_ctor>();
    // Clear has two overloads, so each registration casts to the exact member type it means; the
    // one without a parameter calls Clear(true).
    c.Method<static_cast<void (Mesh::*)(bool)>(&Mesh::Clear)>("Clear");
    c.Method<static_cast<void (Mesh::*)()>(&Mesh::Clear)>("Clear");
    c.Method<&Mesh::SetVertices>("SetVertices");
    c.Method<&Mesh::SetNormals>("SetNormals");
    c.Method<&Mesh::SetTangents>("SetTangents");
    c.Method<&Mesh::SetUVs>("SetUVs");
    c.Method<&Mesh::SetColors>("SetColors");
    c.Method<&Mesh::RecalculateBounds>("RecalculateBounds");
    c.Method<&Mesh::RecalculateNormals>("RecalculateNormals");
    c.Method<&Mesh::SetTriangles>("SetTriangles");
    c.Method<&Mesh::GetIndices>("GetIndices");
    c.Property<&Mesh::get_vertices, &Mesh::set_vertices>("vertices");
    c.Property<&Mesh::get_normals>("normals");
    c.Property<&Mesh::get_tangents>("tangents");
    c.Property<&Mesh::get_uv, &Mesh::set_uv>("uv");
    c.Property<&Mesh::get_uv2>("uv2");
    c.Property<nullptr, &Mesh::set_colors>("colors");
    c.Property<&Mesh::get_colors32>("colors32");
    c.Property<nullptr, &Mesh::set_triangles>("triangles");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Gives the untyped array of an internal call its element type. The cast checks nothing at run
// time, so T has to be the type the engine really put in: Vector4 for tangents, Color32 for
// colors32.
template <typename T>
System::SZArray<T>* ArrayOf(XelcorArray* array)
{
    return reinterpret_cast<System::SZArray<T>*>(array);
}

// These two go the other way, from typed to raw pointers, and a null stays null.
XelcorArray* RawArray(System::Array* array) { return reinterpret_cast<XelcorArray*>(array); }
XelcorObject* RawObject(System::Object* object) { return reinterpret_cast<XelcorObject*>(object); }
}  // namespace

Mesh* MeshFilter::get_mesh() { return ManagedAs<Mesh>(MeshFilter_get_mesh::Invoke(this)); }
void MeshFilter::set_mesh(Mesh* value) { MeshFilter_set_mesh::Invoke(this, value); }

void Mesh::_ctor()
{
    // Base construction comes before Internal_Create, which binds the native mesh to this wrapper.
    Object::_ctor();
    Mesh_Internal_Create::Invoke(this);
}

void Mesh::Clear(bool keepVertexLayout) { Mesh_Clear::Invoke(this, keepVertexLayout); }
System::SZArray<Vector3>* Mesh::get_vertices() { return ArrayOf<Vector3>(Mesh_get_vertices::Invoke(this)); }
void Mesh::set_vertices(System::SZArray<Vector3>* value) { Mesh_set_vertices::Invoke(this, RawArray(value)); }
void Mesh::SetVertices(List<Vector3>* inVertices) { Mesh_SetVerticesInternal::Invoke(this, RawObject(inVertices)); }
System::SZArray<Vector3>* Mesh::get_normals() { return ArrayOf<Vector3>(Mesh_get_normals::Invoke(this)); }
void Mesh::SetNormals(List<Vector3>* inNormals) { Mesh_SetNormalsInternal::Invoke(this, RawObject(inNormals)); }
System::SZArray<Vector4>* Mesh::get_tangents() { return ArrayOf<Vector4>(Mesh_get_tangents::Invoke(this)); }
void Mesh::SetTangents(List<Vector4>* inTangents) { Mesh_SetTangentsInternal::Invoke(this, RawObject(inTangents)); }
System::SZArray<Vector2>* Mesh::get_uv() { return ArrayOf<Vector2>(Mesh_get_uv::Invoke(this)); }
void Mesh::set_uv(System::SZArray<Vector2>* value) { Mesh_set_uv::Invoke(this, RawArray(value)); }
System::SZArray<Vector2>* Mesh::get_uv2() { return ArrayOf<Vector2>(Mesh_get_uv2::Invoke(this)); }

// Needs only the list and no mesh; the element type is lost on the way, so SetUVs supplies the
// dimension separately.
System::Array* Mesh::ExtractListData(System::Object* list)
{
    return reinterpret_cast<System::Array*>(Mesh_ExtractListData::Invoke(RawObject(list)));
}

void Mesh::SetUVsInternal(System::Array* uvs, int32_t channel, int32_t dim, int32_t arraySize)
{
    Mesh_SetUVsInternal::Invoke(this, RawArray(uvs), channel, dim, arraySize);
}

// Works in three steps: get the list's data, read its count, hand both over. A null list never
// gets as far as SetUVsInternal, because the null check raises first.
void Mesh::SetUVs(int32_t channel, List<Vector2>* uvs)
{
    System::Array* data = ExtractListData(uvs);
    // The list's count is sent and not an array length, as a List's backing array may have spare
    // room: 5 points in a capacity of 8 pass arraySize 5.
    const int32_t count = xelcor::NullCheck(uvs)->get_Count();
    // 2 is the number of components in a Vector2 element and has to follow the list's element
    // type.
    SetUVsInternal(data, channel, 2, count);
}

void Mesh::set_colors(System::SZArray<Color>* value) { Mesh_set_colors::Invoke(this, RawArray(value)); }
System::SZArray<Color32>* Mesh::get_colors32() { return ArrayOf<Color32>(Mesh_get_colors32::Invoke(this)); }
void Mesh::SetColors(List<Color32>* inColors) { Mesh_SetColors32Internal::Invoke(this, RawObject(inColors)); }
void Mesh::RecalculateBounds() { Mesh_RecalculateBounds::Invoke(this); }
void Mesh::RecalculateNormals() { Mesh_RecalculateNormals::Invoke(this); }
void Mesh::set_triangles(System::SZArray<int32_t>* value) { Mesh_set_triangles::Invoke(this, RawArray(value)); }

void Mesh::SetTriangles(List<int32_t>* inTriangles, int32_t submesh)
{
    Mesh_SetTrianglesInternal::Invoke(this, RawObject(inTriangles), submesh);
}

System::SZArray<int32_t>* Mesh::GetIndices(int32_t submesh) { return ArrayOf<int32_t>(Mesh_GetIndices::Invoke(this, submesh)); }
}

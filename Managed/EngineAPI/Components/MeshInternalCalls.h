/*
 * Describes each engine call of the mesh filter and the mesh as a macro entry: identifier, return
 * type, C++ parameter types, managed name and managed signature. X is the macro that turns an
 * entry into code, so a call added here appears in each expansion of its list. The C++ side uses
 * raw object and array pointers throughout, and the mesh methods that call the wrappers put the
 * typed view back.
 */
#pragma once

// The internal calls of OrvexEngine.MeshFilter and OrvexEngine.Mesh. Arrays cross as managed
// arrays; the list forms take the generic list object itself, whose backing array and count the
// engine reads. The managed side instantiates the wrappers; the engine builds its registration
// table from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// Both are instance calls: the first XelcorObject* is the filter and is absent from the signature,
// so set_mesh has two C++ parameters but only (OrvexEngine.Mesh) in its text.
#define ORVEX_MESH_FILTER_INTERNAL_CALLS(X)                                                                         \
    X(MeshFilter_get_mesh, XelcorObject*, (XelcorObject*), "OrvexEngine.MeshFilter::get_mesh", "()")                 \
    X(MeshFilter_set_mesh, void, (XelcorObject*, XelcorObject*), "OrvexEngine.MeshFilter::set_mesh", "(OrvexEngine.Mesh)")

// Mesh_Internal_Create and Mesh_ExtractListData are static, and their signatures name all their
// parameters; the others take the mesh first without naming it. Mesh_SetUVsInternal, for example,
// has five C++ parameters and four in its signature. The set_ calls name the element type, such as
// OrvexEngine.Vector3[], whereas the getters return a plain XelcorArray* and the list forms say
// System.Object, so the calling code must keep the element type right. The continued lines form
// one logical line, so a line comment inside the list would swallow the entries after it.
#define ORVEX_MESH_INTERNAL_CALLS(X)                                                                                \
    X(Mesh_Internal_Create, void, (XelcorObject*), "OrvexEngine.Mesh::Internal_Create", "(OrvexEngine.Mesh)")        \
    X(Mesh_Clear, void, (XelcorObject*, bool), "OrvexEngine.Mesh::Clear", "(System.Boolean)")                        \
    X(Mesh_get_vertices, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::get_vertices", "()")                      \
    X(Mesh_set_vertices, void, (XelcorObject*, XelcorArray*), "OrvexEngine.Mesh::set_vertices", "(OrvexEngine.Vector3[])") \
    X(Mesh_SetVerticesInternal, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Mesh::SetVerticesInternal",       \
      "(System.Object)")                                                                                            \
    X(Mesh_get_normals, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::get_normals", "()")                        \
    X(Mesh_SetNormalsInternal, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Mesh::SetNormalsInternal",         \
      "(System.Object)")                                                                                            \
    X(Mesh_get_tangents, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::get_tangents", "()")                      \
    X(Mesh_SetTangentsInternal, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Mesh::SetTangentsInternal",       \
      "(System.Object)")                                                                                            \
    X(Mesh_get_uv, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::get_uv", "()")                                  \
    X(Mesh_set_uv, void, (XelcorObject*, XelcorArray*), "OrvexEngine.Mesh::set_uv", "(OrvexEngine.Vector2[])")       \
    X(Mesh_get_uv2, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::get_uv2", "()")                                \
    X(Mesh_ExtractListData, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::ExtractListData", "(System.Object)")   \
    X(Mesh_SetUVsInternal, void, (XelcorObject*, XelcorArray*, int32_t, int32_t, int32_t),                            \
      "OrvexEngine.Mesh::SetUVsInternal", "(System.Array,System.Int32,System.Int32,System.Int32)")                  \
    X(Mesh_set_colors, void, (XelcorObject*, XelcorArray*), "OrvexEngine.Mesh::set_colors", "(OrvexEngine.Color[])") \
    X(Mesh_get_colors32, XelcorArray*, (XelcorObject*), "OrvexEngine.Mesh::get_colors32", "()")                      \
    X(Mesh_SetColors32Internal, void, (XelcorObject*, XelcorObject*), "OrvexEngine.Mesh::SetColors32Internal",       \
      "(System.Object)")                                                                                            \
    X(Mesh_RecalculateBounds, void, (XelcorObject*), "OrvexEngine.Mesh::RecalculateBounds", "()")                    \
    X(Mesh_RecalculateNormals, void, (XelcorObject*), "OrvexEngine.Mesh::RecalculateNormals", "()")                  \
    X(Mesh_set_triangles, void, (XelcorObject*, XelcorArray*), "OrvexEngine.Mesh::set_triangles", "(System.Int32[])") \
    X(Mesh_SetTrianglesInternal, void, (XelcorObject*, XelcorObject*, int32_t), "OrvexEngine.Mesh::SetTrianglesInternal", \
      "(System.Object,System.Int32)")                                                                               \
    X(Mesh_GetIndices, XelcorArray*, (XelcorObject*, int32_t), "OrvexEngine.Mesh::GetIndices", "(System.Int32)")

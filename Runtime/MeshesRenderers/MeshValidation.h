#pragma once

#include <string>

class Mesh;

// Stored meshes come from files: after every read the geometry is checked before anything walks
// it. A mesh holds at most 65535 vertices (its indices are 16-bit); submeshes must address whole
// 16-bit indices inside the index buffer and vertices inside the vertex data, every index must
// name a vertex, "m_Skin" must be empty or one record per vertex, blend-shape vertices must name
// vertices, frames must lie inside the shape vertices and channels inside the frames and their
// full weights.
//
// Returns what is wrong, for the error message; empty when the mesh can be used as it is.
std::string FindStoredMeshFault(const Mesh& mesh);

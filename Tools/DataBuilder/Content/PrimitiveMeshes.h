#pragma once

class Mesh;
struct LightVolumeGeometry;

// The generated meshes content may name: positions, normals and one texture-coordinate set,
// one submesh of triangles, bounds computed.
//
// A cube of edge `size` centred on the origin, each face with its own four vertices so that
// its normal is flat and its texture covers the face once.
void BuildCubeMesh(Mesh& mesh, float size);
// A square of edge `size` in the x-y plane centred on the origin, facing -z (towards a camera
// that looks along +z), its texture repeated uvScale times across.
void BuildQuadMesh(Mesh& mesh, float size, float uvScale);
// A light volume's triangles as a mesh of positions only (the lights' shaders read nothing else).
void BuildLightVolumeMesh(Mesh& mesh, const LightVolumeGeometry& geometry);

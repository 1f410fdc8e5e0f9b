#pragma once

class Mesh;

// A unit sphere of 16 rings and 32 segments whose normals are its positions, every triangle
// wound to face outwards. The caller destroys it.
Mesh* NewSphereMesh();

// A cube of edge 1 around the origin, its faces' normals outwards, as the built-in "Cube.fbx".
Mesh* NewUnitCubeMesh();

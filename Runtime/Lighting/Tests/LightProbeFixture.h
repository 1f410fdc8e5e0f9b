#pragma once

#include <array>

#include "Runtime/Lighting/LightProbes.h"

// A hand-built probe mesh: four probes at the corners of one tetrahedron (cell 0) and the four
// open outer cells over its faces (cells 1 to 4), with hull rays pointing away from the centre.
// The cell matrices are computed in double precision from the geometry, independently of the
// lookup code: inner cell by GSL's LU inverse, outer cells from the expanded determinant of the
// extruded triangle.
struct LightProbeFixture
{
    static constexpr int kProbeCount = 4;
    std::array<Vector3f, kProbeCount> positions = {Vector3f(2.0f, 0.1f, 0.0f), Vector3f(0.0f, 2.0f, 0.2f),
                                                  Vector3f(0.1f, 0.0f, 2.0f), Vector3f(0.0f, 0.0f, 0.0f)};
    std::array<Vector3f, kProbeCount> rays;
    LightProbeData data;
    LabeledVector<SphericalHarmonicsL2> coefficients{LabeledStlAllocator<SphericalHarmonicsL2>(kMemDynamicArray)};

    LightProbeFixture();

    // The outer cell over the face opposite probe `vertex`.
    int OuterCellOpposite(int vertex) const { return 1 + vertex; }
    // (a, b, c) of the outer cell's monic cubic at P, in double precision.
    void OuterCoefficients(int cell, const double P[3], double out[3]) const;
};

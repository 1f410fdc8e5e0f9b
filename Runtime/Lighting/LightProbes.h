#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Math/Matrix3x4.h"
#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/Lighting/StoredOrderPairs.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/Serialize/LabeledStlAllocator.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

template <class T>
using LabeledVector = std::vector<T, LabeledStlAllocator<T>>;

// One cell of the probe mesh. An inner cell has four probes and maps (P - vertex 3) to its
// first three weights; an outer cell ("indices[3]" negative) is a hull triangle extruded along
// the hull rays, and its matrix holds the coefficients of the extrusion equation.
struct Tetrahedron
{
    int32_t indices[4] = {0, 0, 0, 0};
    int32_t neighbors[4] = {-1, -1, -1, -1};   // across the face opposite vertex i
    Matrix3x4f matrix;

    bool IsOuterCell() const { return indices[3] < 0; }

    static const char* GetTypeString() { return "Tetrahedron"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kIndexNames[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
        static const char* const kNeighborNames[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(indices[i], kIndexNames[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(neighbors[i], kNeighborNames[i]);
        transfer.Transfer(matrix, "matrix");
    }
};

struct ProbeSetTetrahedralization
{
    LabeledVector<Tetrahedron> m_Tetrahedra{LabeledStlAllocator<Tetrahedron>(kMemDynamicArray)};
    LabeledVector<Vector3f> m_HullRays{LabeledStlAllocator<Vector3f>(kMemDynamicArray)};   // one per probe

    static const char* GetTypeString() { return "ProbeSetTetrahedralization"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Tetrahedra, "m_Tetrahedra");
        transfer.Transfer(m_HullRays, "m_HullRays");
    }
};

struct ProbeSetIndex
{
    Hash128 m_Hash;
    int32_t m_Offset = 0;   // first probe of the set
    int32_t m_Size = 0;

    static const char* GetTypeString() { return "ProbeSetIndex"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Hash, "m_Hash");
        transfer.Transfer(m_Offset, "m_Offset");
        transfer.Transfer(m_Size, "m_Size");
    }
};

struct LightProbeData
{
    ProbeSetTetrahedralization m_Tetrahedralization;
    LabeledVector<ProbeSetIndex> m_ProbeSets{LabeledStlAllocator<ProbeSetIndex>(kMemGI)};
    LabeledVector<Vector3f> m_Positions{LabeledStlAllocator<Vector3f>(kMemGI)};
    StoredOrderPairs<Hash128, int32_t> m_NonTetrahedralizedProbeSetIndexMap{kMemGI};

    static const char* GetTypeString() { return "LightProbeData"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Tetrahedralization, "m_Tetrahedralization");
        transfer.Transfer(m_ProbeSets, "m_ProbeSets");
        transfer.Transfer(m_Positions, "m_Positions");
        transfer.Transfer(m_NonTetrahedralizedProbeSetIndexMap, "m_NonTetrahedralizedProbeSetIndexMap");
    }
};

// Per-probe output of the real-time GI runtime: per channel red, green, blue, four
// first-order coefficients.
struct RealtimeProbeRecord
{
    float coefficients[12];
};

// The baked light probes of a scene: positions, one L2 probe each, and a tetrahedral mesh over
// them closed by open outer cells. A moving object walks the mesh from a remembered cell to the
// one around its position and blends that cell's probes. Read-only after loading, apart from
// the probe-set lookup and the attached real-time output, both owned by the GI runtime.
class LightProbes : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(LightProbes, NamedObject, 258)
public:
    LightProbes(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int) override {}

    int GetProbeCount() const { return int(m_Data.m_Positions.size()); }
    int GetTetrahedronCount() const { return int(m_Data.m_Tetrahedralization.m_Tetrahedra.size()); }
    const LightProbeData& GetData() const { return m_Data; }
    const LabeledVector<SphericalHarmonicsL2>& GetBakedCoefficients() const { return m_BakedCoefficients; }

    // Blends the probes of the cell around `position` into `result`; the hint carries the cell
    // from one call to the next (-1 when there is no mesh).
    void GetInterpolatedProbe(const Vector3f& position, int& tetrahedronHint, float weights[4], float& extrusion,
                              SphericalHarmonicsL2& result, float realtimeScale) const;
    // Zeros for an index at or beyond the coefficients; plus the real-time output times scale.
    void GetProbeCoefficients(int probeIndex, SphericalHarmonicsL2& result, float realtimeScale) const;
    // The walk. Ends inside the cell, when it oscillates between two cells, at a cell whose
    // neighbour is not a cell, or after as many steps as there are cells.
    void FindTetrahedron(const Vector3f& position, int& tetrahedron, float weights[4], float& extrusion,
                         int& steps) const;

    void RebuildProbeSetLookup();
    // -1 for a hash not in the lookup.
    int32_t FindProbeSetOffset(const Hash128& hash) const;
    // Accepted only with one record per probe; null detaches.
    void SetRealtimeProbeOutput(const RealtimeProbeRecord* records, int count);
    const RealtimeProbeRecord* GetRealtimeProbeOutput() const { return m_RealtimeOutput; }

    // Test and builder access: the stored data as a whole.
    void SetData(const LightProbeData& data, const LabeledVector<SphericalHarmonicsL2>& coefficients);

private:
    void ComputeCellWeights(const Tetrahedron& cell, const Vector3f& position, float weights[4],
                            float& extrusion) const;
    // Stored data from a scene file: a cell or probe set naming a probe that does not exist
    // empties the asset, so lookups never read outside the arrays.
    void ValidateLoadedData();
    void ClearData();

    LightProbeData m_Data;
    LabeledVector<std::pair<Hash128, ProbeSetIndex>> m_ProbeSetLookup{
        LabeledStlAllocator<std::pair<Hash128, ProbeSetIndex>>(kMemGI)};
    LabeledVector<SphericalHarmonicsL2> m_BakedCoefficients{LabeledStlAllocator<SphericalHarmonicsL2>(kMemDynamicArray)};
    const RealtimeProbeRecord* m_RealtimeOutput = nullptr;
    int m_RealtimeOutputCount = 0;
};

// The real root of t^3 + a t^2 + b t + c = 0 by Cardano's method (double precision), and the
// root of a t^2 + b t + c = 0 the outer cells use; exposed for tests against a reference.
double SolveOuterCellCubic(double a, double b, double c);
double SolveOuterCellQuadratic(double a, double b, double c);

// The probes of the active lightmap settings, or null.
LightProbes* GetLightProbes();

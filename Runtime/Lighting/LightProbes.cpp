/*
 * Finds the light at a point by walking a mesh of probe cells and blending the spherical harmonics
 * of the cell where the walk ends. GetInterpolatedProbe drives this: FindTetrahedron steps from
 * the hinted cell to its neighbours, ComputeCellWeights shows which face to leave by, and
 * GetProbeCoefficients supplies baked values plus attached real-time ones. Outer cells, beyond the
 * hull, get their weights by solving a cubic or quadratic. Reading and SetData both end in
 * ValidateLoadedData, on which the unchecked indexing of the weight code relies. The hash lookup
 * is separate and must be rebuilt after the probe sets change.
 */
#include "Runtime/Lighting/LightProbes.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/TriangleBarycentric.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

double SolveOuterCellCubic(double a, double b, double c)
{
    // Substituting t = s - A removes the squared term and leaves s^3 + 3 B s + 2 D = 0; the sign
    // of C + D * D then decides which formula applies.
    const double A = a / 3.0;
    const double B = b / 3.0 - A * A;
    const double C = B * B * B;
    const double D = A * A * A - A * b / 2.0 + c / 2.0;
    if (C + D * D >= 0.0)
    {
        // One cube root is enough, since the two in Cardano's formula multiply to -B. For a = 0, b
        // = 3, c = -4: B = 1, D = -2, k = 4.236, q = 1.618, and the result is 1.618 - 0.618 = 1.
        const double k = std::sqrt(C + D * D) - D;
        const double q = k <= 0.0 ? -std::cbrt(-k) : std::cbrt(k);
        // q is 0 only when B is 0 as well: the root is then -A.
        return q == 0.0 ? -A : q - A - B / q;
    }
    // With three real roots the cosine form gives the largest. For a = -6, b = 11, c = -6, whose
    // roots are 1, 2 and 3: A = -2, B = -1/3, D = 0, the angle is 30 degrees and the result is 3.
    const double root = std::sqrt(-C);
    const double r = std::cbrt(root);
    // Rounding may push the cosine a hair outside [-1, 1].
    const double cosine = std::clamp(-D / root, -1.0, 1.0);
    return (r - B / r) * std::cos(std::acos(cosine) / 3.0) - A;
}

double SolveOuterCellQuadratic(double a, double b, double c)
{
    const float fa = float(a);
    const float fb = float(b);
    const float fc = float(c);
    // With almost no squared term the equation is solved as a line, or gives 0 when b vanishes
    // too, so nothing is divided by nearly 0.
    if (std::fabs(fa) < 1e-5f)
        return std::fabs(fb) > 1e-5f ? -fc / fb : 0.0f;
    const float discriminant = fb * fb - 4.0f * fa * fc;
    if (discriminant < 0.0f)
        return 0.0f;
    // For positive a this is the larger root: a = 1, b = -3, c = 2 gives (1 + 3) * 0.5 = 2.
    return (std::sqrt(discriminant) - fb) * 0.5f / fa;
}

LightProbes* GetLightProbes()
{
    LightmapSettings* settings = FindLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

LightProbes::LightProbes(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

template <class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;   // the asset holds no object references
    transfer.Transfer(m_Data, "m_Data");
    transfer.Transfer(m_BakedCoefficients, "m_BakedCoefficients");
    if (transfer.IsReading())
        ValidateLoadedData();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(LightProbes)

void LightProbes::ClearData()
{
    // Everything goes together, the lookup included, so no cell or set outlives the probes it
    // names and FindProbeSetOffset answers -1.
    m_Data.m_Tetrahedralization.m_Tetrahedra.clear();
    m_Data.m_Tetrahedralization.m_HullRays.clear();
    m_Data.m_ProbeSets.clear();
    m_Data.m_Positions.clear();
    m_Data.m_NonTetrahedralizedProbeSetIndexMap.clear();
    m_BakedCoefficients.clear();
    m_ProbeSetLookup.clear();
}

void LightProbes::ValidateLoadedData()
{
    const int64_t probes = int64_t(m_Data.m_Positions.size());
    const int64_t rays = int64_t(m_Data.m_Tetrahedralization.m_HullRays.size());
    const auto& cells = m_Data.m_Tetrahedralization.m_Tetrahedra;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const Tetrahedron& cell = cells[i];
        const bool outer = cell.IsOuterCell();
        // The fourth index of an outer cell is a negative marker, not a probe. Neighbours are left
        // to the range check in FindTetrahedron, and a short coefficient array to
        // GetProbeCoefficients.
        const int vertices = outer ? 3 : 4;
        for (int v = 0; v < vertices; ++v)
        {
            const int64_t index = cell.indices[v];
            // Outer cells also read the hull ray of each of their probes.
            if (index < 0 || index >= probes || (outer && index >= rays))
            {
                ErrorStringObject(FormatString("Light probe cell %d refers to probe %d of %d; the light probes are ignored.",
                                               int(i), int(index), int(probes)),
                                  GetInstanceID());
                ClearData();
                return;
            }
        }
    }
    for (size_t i = 0; i < m_Data.m_ProbeSets.size(); ++i)
    {
        const ProbeSetIndex& set = m_Data.m_ProbeSets[i];
        // The sum is taken in 64 bits because two int32 values could overflow. With 10 probes,
        // offset 8 passes with size 2 and fails with size 3, and an empty set at offset 10 passes.
        if (set.m_Offset < 0 || set.m_Size < 0 || int64_t(set.m_Offset) + set.m_Size > probes)
        {
            ErrorStringObject(FormatString("Light probe set %d covers probes %d to %d of %d; the light probes are ignored.",
                                           int(i), int(set.m_Offset), int(set.m_Offset + int64_t(set.m_Size)),
                                           int(probes)),
                              GetInstanceID());
            ClearData();
            return;
        }
    }
}

void LightProbes::SetData(const LightProbeData& data, const LabeledVector<SphericalHarmonicsL2>& coefficients)
{
    // assign copies the elements but keeps each vector's own allocator. The argument must not be
    // this asset's own GetData(), as a vector cannot be assigned from its own range.
    m_Data.m_Tetrahedralization.m_Tetrahedra.assign(data.m_Tetrahedralization.m_Tetrahedra.begin(),
                                                    data.m_Tetrahedralization.m_Tetrahedra.end());
    m_Data.m_Tetrahedralization.m_HullRays.assign(data.m_Tetrahedralization.m_HullRays.begin(),
                                                  data.m_Tetrahedralization.m_HullRays.end());
    m_Data.m_ProbeSets.assign(data.m_ProbeSets.begin(), data.m_ProbeSets.end());
    m_Data.m_Positions.assign(data.m_Positions.begin(), data.m_Positions.end());
    m_Data.m_NonTetrahedralizedProbeSetIndexMap.clear();
    for (const auto& pair : data.m_NonTetrahedralizedProbeSetIndexMap)
        m_Data.m_NonTetrahedralizedProbeSetIndexMap.push_back(pair);
    m_BakedCoefficients.assign(coefficients.begin(), coefficients.end());
    ValidateLoadedData();
}

void LightProbes::GetProbeCoefficients(int probeIndex, SphericalHarmonicsL2& result, float realtimeScale) const
{
    // Baked and real-time values have separate bounds, so a probe without baked coefficients can
    // still get real-time light.
    if (probeIndex >= 0 && size_t(probeIndex) < m_BakedCoefficients.size())
        result = m_BakedCoefficients[size_t(probeIndex)];
    else
        result.SetZero();
    if (m_RealtimeOutput == nullptr || probeIndex < 0 || probeIndex >= m_RealtimeOutputCount)
        return;
    const RealtimeProbeRecord& record = m_RealtimeOutput[probeIndex];
    for (int channel = 0; channel < 3; ++channel)
    {
        const float* c = &record.coefficients[channel * 4];
        float* sh = &result.sh[channel * SphericalHarmonicsL2::kCoefficientsPerChannel];
        // First-order records list (constant, x, y, z); the L2 layout orders band 1 as y, z, x.
        sh[0] += c[0] * realtimeScale;
        // A record (1, 2, 3, 4) at scale 0.5 adds 0.5, 3, 4 and 2 to sh[0] to sh[3]; band 2 keeps
        // its baked values.
        sh[1] += 2.0f * c[2] * realtimeScale;
        sh[2] += 2.0f * c[3] * realtimeScale;
        sh[3] += 2.0f * c[1] * realtimeScale;
    }
}

void LightProbes::ComputeCellWeights(const Tetrahedron& cell, const Vector3f& position, float weights[4],
                                     float& extrusion) const
{
    const auto& positions = m_Data.m_Positions;
    const Matrix3x4f& m = cell.matrix;
    if (!cell.IsOuterCell())
    {
        // The matrix gives three weights and the fourth is what is left to 1: at vertex 3 itself d
        // is 0 and the weights are 0, 0, 0, 1. A negative weight puts the point beyond the face
        // opposite that vertex. An inner cell leaves extrusion unwritten.
        const Vector3f d = position - positions[size_t(cell.indices[3])];
        for (int row = 0; row < 3; ++row)
            weights[row] = m.Get(row, 0) * d.x + m.Get(row, 1) * d.y + m.Get(row, 2) * d.z;
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        return;
    }

    const Vector3f& p0 = positions[size_t(cell.indices[0])];
    const Vector3f& p1 = positions[size_t(cell.indices[1])];
    const Vector3f& p2 = positions[size_t(cell.indices[2])];
    const float side = Dot(position - p0, Cross(p2 - p0, p1 - p0));
    if (side < 0.0f)
    {
        // Inside the hull: go back in through the cell behind the hull triangle.
        weights[0] = weights[1] = weights[2] = 0.0f;
        // Being the smallest weight, this makes FindTetrahedron leave through neighbors[3].
        weights[3] = -1.0f;
        extrusion = side;
        return;
    }
    float coefficients[3];
    for (int row = 0; row < 3; ++row)
        coefficients[row] = m.Get(row, 0) * position.x + m.Get(row, 1) * position.y + m.Get(row, 2) * position.z +
                            m.Get(row, 3);
    // t is how far the triangle moves along its hull rays until its plane holds the position. A
    // marker of exactly -1 selects the cubic with leading coefficient 1, any other negative marker
    // the quadratic.
    const float t = cell.indices[3] == -1
                        ? float(SolveOuterCellCubic(coefficients[0], coefficients[1], coefficients[2]))
                        : float(SolveOuterCellQuadratic(coefficients[0], coefficients[1], coefficients[2]));
    const auto& rays = m_Data.m_Tetrahedralization.m_HullRays;
    const Vector3f w = ComputeBarycentricCoordinates(p0 + t * rays[size_t(cell.indices[0])],
                                                     p1 + t * rays[size_t(cell.indices[1])],
                                                     p2 + t * rays[size_t(cell.indices[2])], position);
    weights[0] = w.x;
    weights[1] = w.y;
    weights[2] = w.z;
    // A negative weight among the other three is smaller than this 0, so the walk then leaves
    // sideways and not through face 3.
    weights[3] = 0.0f;
    extrusion = t;
}

void LightProbes::FindTetrahedron(const Vector3f& position, int& tetrahedron, float weights[4], float& extrusion,
                                  int& steps) const
{
    const auto& cells = m_Data.m_Tetrahedralization.m_Tetrahedra;
    const int count = int(cells.size());
    steps = 0;
    // Without cells the caller's cell, weights and extrusion stay as they were.
    if (count == 0)
        return;
    if (tetrahedron < 0 || tetrahedron >= count)
        tetrahedron = 0;
    int previous = -1;
    int beforePrevious = -1;
    while (steps < count)
    {
        const Tetrahedron& cell = cells[size_t(tetrahedron)];
        ComputeCellWeights(cell, position, weights, extrusion);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            break;
        // Rounding near a shared face can make two cells each point to the other. On a walk 5, 7,
        // 5 the second visit to 5 finds it in beforePrevious and stops, with the weights just
        // computed for 5.
        if (tetrahedron == beforePrevious)
            break;
        // The smallest weight picks the exit face. Strict comparisons give ties to the later face:
        // 0.5, -0.2, 0.9, -0.2 leaves through face 3.
        int face = 3;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            face = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            face = 1;
        else if (weights[2] < weights[3])
            face = 2;
        const int next = cell.neighbors[face];
        // A neighbour that is not a cell (corrupt data, or the open side of the mesh) ends the
        // walk here rather than reading outside the cells.
        if (next < 0 || next >= count)
            break;
        beforePrevious = previous;
        previous = tetrahedron;
        tetrahedron = next;
        ++steps;
    }
}

void LightProbes::GetInterpolatedProbe(const Vector3f& position, int& tetrahedronHint, float weights[4],
                                       float& extrusion, SphericalHarmonicsL2& result, float realtimeScale) const
{
    result.SetZero();
    if (m_Data.m_Tetrahedralization.m_Tetrahedra.empty() || m_Data.m_Positions.empty())
    {
        // The next call treats -1 as out of range and starts at cell 0. extrusion is not written
        // here.
        tetrahedronHint = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    int steps = 0;
    FindTetrahedron(position, tetrahedronHint, weights, extrusion, steps);
    if (tetrahedronHint < 0 || tetrahedronHint >= GetTetrahedronCount())
        return;
    const Tetrahedron& cell = m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(tetrahedronHint)];
    const int vertices = cell.IsOuterCell() ? 3 : 4;
    for (int i = 0; i < vertices; ++i)
    {
        SphericalHarmonicsL2 probe;
        GetProbeCoefficients(cell.indices[i], probe, realtimeScale);
        result.AddWeighted(probe, weights[i]);
    }
}

void LightProbes::RebuildProbeSetLookup()
{
    m_ProbeSetLookup.clear();
    for (const ProbeSetIndex& set : m_Data.m_ProbeSets)
        m_ProbeSetLookup.emplace_back(set.m_Hash, set);
    // The stable sort keeps sets with equal hashes in stored order, so the binary search finds the
    // first of them.
    std::stable_sort(m_ProbeSetLookup.begin(), m_ProbeSetLookup.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

int32_t LightProbes::FindProbeSetOffset(const Hash128& hash) const
{
    auto found = std::lower_bound(m_ProbeSetLookup.begin(), m_ProbeSetLookup.end(), hash,
                                  [](const auto& entry, const Hash128& key) { return entry.first < key; });
    if (found == m_ProbeSetLookup.end() || !(found->first == hash))
        return -1;
    return found->second.m_Offset;
}

void LightProbes::SetRealtimeProbeOutput(const RealtimeProbeRecord* records, int count)
{
    if (records == nullptr)
    {
        m_RealtimeOutput = nullptr;
        m_RealtimeOutputCount = 0;
        return;
    }
    // A wrong count leaves an earlier attachment in place.
    if (count != GetProbeCount())
        return;
    // Just the pointer is kept, so the caller's records must stay alive until they are detached or
    // replaced.
    m_RealtimeOutput = records;
    m_RealtimeOutputCount = count;
}

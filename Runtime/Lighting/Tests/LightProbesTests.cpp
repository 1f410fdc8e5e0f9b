/*
 * Tests the light-probe lookup, from its root solvers up to blended coefficients, and the storing
 * of probe data. Expected weights and roots come from GSL and the fixture's geometry, so the
 * lookup is not compared with itself. Most lookup tests pass mesh data through NewProbes and then
 * call FindTetrahedron for the cell and weights, or GetInterpolatedProbe for the blended result as
 * well. The cell argument is both the starting hint and the answer, so each lookup sets it first.
 * The last tests cover refused and round-tripped data, realtime output and probe sets.
 */
#include <gtest/gtest.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_poly.h>

#include <cmath>
#include <vector>

#include "Runtime/CoreServices/Math/TriangleBarycentric.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/Tests/LightProbeFixture.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The test framework creates a new object of this class for each test, so each one gets its own
// mesh. Tests that need a changed mesh edit a copy of the fixture's data.
class LightProbesTest : public LightingTest
{
protected:
    LightProbes* NewProbes(const LightProbeData& data, const LabeledVector<SphericalHarmonicsL2>& coefficients)
    {
        LightProbes* probes = New<LightProbes>();
        probes->SetData(data, coefficients);
        return probes;
    }

    LightProbeFixture fixture;
};

// The weights of P in the triangle (q0, q1, q2), by GSL's least-squares solve of
// w0 (q0 - q2) + w1 (q1 - q2) = P - q2.
std::array<double, 3> GslTriangleWeights(const Vector3f& q0, const Vector3f& q1, const Vector3f& q2, const Vector3f& P)
{
    // Three equations for two unknowns. When P lies in the triangle's plane the system has an
    // exact solution and least squares finds it; otherwise the weights belong to P's projection
    // onto that plane.
    gsl_matrix* a = gsl_matrix_alloc(3, 2);
    gsl_vector* tau = gsl_vector_alloc(2);
    gsl_vector* b = gsl_vector_alloc(3);
    gsl_vector* x = gsl_vector_alloc(2);
    gsl_vector* residual = gsl_vector_alloc(3);
    for (int row = 0; row < 3; ++row)
    {
        gsl_matrix_set(a, size_t(row), 0, double(q0[row]) - q2[row]);
        gsl_matrix_set(a, size_t(row), 1, double(q1[row]) - q2[row]);
        gsl_vector_set(b, size_t(row), double(P[row]) - q2[row]);
    }
    // The decomposition packs its factors into the matrix and tau, and the solve needs both.
    gsl_linalg_QR_decomp(a, tau);
    gsl_linalg_QR_lssolve(a, tau, b, x, residual);
    std::array<double, 3> w = {gsl_vector_get(x, 0), gsl_vector_get(x, 1), 0.0};
    // The weights of a point sum to 1, so the third follows from the two solved ones.
    w[2] = 1.0 - w[0] - w[1];
    gsl_vector_free(residual);
    gsl_vector_free(x);
    gsl_vector_free(b);
    gsl_vector_free(tau);
    gsl_matrix_free(a);
    return w;
}

// GSL's LU solve of sum w_i (p_i - p3) = P - p3.
std::array<double, 4> GslTetrahedronWeights(const LightProbeFixture& f, const Vector3f& P)
{
    gsl_matrix* a = gsl_matrix_alloc(3, 3);
    gsl_vector* b = gsl_vector_alloc(3);
    gsl_vector* x = gsl_vector_alloc(3);
    gsl_permutation* permutation = gsl_permutation_alloc(3);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            gsl_matrix_set(a, size_t(row), size_t(column), double(f.positions[size_t(column)][row]) - f.positions[3][row]);
        gsl_vector_set(b, size_t(row), double(P[row]) - f.positions[3][row]);
    }
    int sign = 0;
    // The factors replace the matrix, so the solve must come after this call and use the same
    // permutation.
    gsl_linalg_LU_decomp(a, permutation, &sign);
    gsl_linalg_LU_solve(a, permutation, b, x);
    std::array<double, 4> w = {gsl_vector_get(x, 0), gsl_vector_get(x, 1), gsl_vector_get(x, 2), 0.0};
    w[3] = 1.0 - w[0] - w[1] - w[2];
    gsl_permutation_free(permutation);
    gsl_vector_free(x);
    gsl_vector_free(b);
    gsl_matrix_free(a);
    return w;
}

// The cubic is x^3 + a x^2 + b x + c with a leading coefficient of 1, the form in which
// OuterCoefficients returns its values.
TEST(OuterCellRoots, CubicMatchesGsl)
{
    struct Case
    {
        double a, b, c;
    };
    const Case kCases[] = {
        {0.0, 0.0, -8.0},        // one real root, 2
        {1.0, 2.0, 3.0},         // one real root
        {-6.0, 11.0, -6.0},      // roots 1, 2, 3: the method yields the largest
        {0.5, -4.0, 0.25},       // three real roots
        {-3.0, 3.0, -1.0},       // a triple root at 1
        {2.0, -1.0, -2.0},       // roots -2, -1, 1
    };
    for (const Case& c : kCases)
    {
        double roots[3] = {0.0, 0.0, 0.0};
        const int count = gsl_poly_solve_cubic(c.a, c.b, c.c, &roots[0], &roots[1], &roots[2]);
        ASSERT_GE(count, 1);
        // GSL reports one or three real roots and counts equal ones separately, so the triple root
        // at 1 also gives three. The last one filled is therefore the largest in each case.
        const double expected = roots[count - 1];   // sorted ascending: the largest real root
        // The tolerance grows with the root: 1e-4 near zero, 4e-4 for the root 3.
        EXPECT_NEAR(expected, SolveOuterCellCubic(c.a, c.b, c.c), 1e-4 * (1.0 + std::fabs(expected)))
            << c.a << " " << c.b << " " << c.c;
    }
}

TEST(OuterCellRoots, QuadraticMatchesGslAndDegenerateFormsGiveZero)
{
    struct Case
    {
        double a, b, c;
    };
    // The second case has a < 0: the discriminant is 1 + 24 = 25, so (5 - 1) / -4 = -1 is
    // expected, the smaller of the roots -1 and 1.5.
    const Case kCases[] = {{1.0, -3.0, 2.0}, {-2.0, 1.0, 3.0}, {0.5, 0.25, -4.0}};
    for (const Case& c : kCases)
    {
        double x0 = 0.0;
        double x1 = 0.0;
        ASSERT_EQ(2, gsl_poly_solve_quadratic(c.a, c.b, c.c, &x0, &x1));
        // (sqrt(D) - b) / 2a: the larger root for a > 0, the smaller for a < 0.
        EXPECT_NEAR(c.a > 0.0 ? x1 : x0, SolveOuterCellQuadratic(c.a, c.b, c.c), 1e-5) << c.a;
    }
    // With a and b both zero there is no root to find, and the answer is 0. With only a zero the
    // equation is linear: 2x + 4 = 0 gives -2.
    EXPECT_EQ(0.0, SolveOuterCellQuadratic(0.0, 0.0, 5.0));
    EXPECT_NEAR(-2.0, SolveOuterCellQuadratic(0.0, 2.0, 4.0), 1e-6);
    EXPECT_EQ(0.0, SolveOuterCellQuadratic(1.0, 0.0, 1.0));   // negative discriminant
}

TEST(TriangleBarycentric, ZeroAreaGivesAllWeightToTheFirstPoint)
{
    const Vector3f a(1.0f, 2.0f, 3.0f);
    const Vector3f w = ComputeBarycentricCoordinates(a, a, a, Vector3f(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(Vector3f(1.0f, 0.0f, 0.0f), w);
    // These corners differ but lie on one line, so the edges have length while the area is still
    // zero.
    const Vector3f line = ComputeBarycentricCoordinates(a, a + Vector3f(1.0f, 0.0f, 0.0f), a + Vector3f(2.0f, 0.0f, 0.0f),
                                                        a);
    EXPECT_EQ(Vector3f(1.0f, 0.0f, 0.0f), line);
}

TEST_F(LightProbesTest, InsideTheHullTheWalkMatchesGsl)
{
    LightProbes* probes = NewProbes(fixture.data, fixture.coefficients);
    const Vector3f P(0.4f, 0.5f, 0.3f);
    const std::array<double, 4> expected = GslTetrahedronWeights(fixture, P);
    // The mesh has cells 0 to 4, so -1 and 99 are hints out of range and 3 is a valid but wrong
    // cell. All four must end in the inner cell with the same weights.
    for (int hint : {-1, 0, 3, 99})
    {
        int cell = hint;
        float weights[4];
        float extrusion = 0.0f;
        SphericalHarmonicsL2 result;
        probes->GetInterpolatedProbe(P, cell, weights, extrusion, result, 1.0f);
        EXPECT_EQ(0, cell) << hint;
        // The weights are about 0.194, 0.240, 0.126 and 0.440, and the first coefficients 10, 20,
        // 30 and 40 blend to about 28.1.
        double blended = 0.0;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(expected[size_t(i)], weights[i], 1e-5) << hint << " " << i;
            blended += expected[size_t(i)] * fixture.coefficients[size_t(i)].sh[0];
        }
        EXPECT_NEAR(blended, result.sh[0], 1e-3) << hint;
    }
    // From an outer cell the point is inside the hull: weights (0, 0, 0, -1), in through
    // neighbour 3 in one step.
    int cell = fixture.OuterCellOpposite(2);
    float weights[4];
    float extrusion = 0.0f;
    // The walk must overwrite this value: -1 is no possible step count, so a count left unwritten
    // would show.
    int steps = -1;
    probes->FindTetrahedron(P, cell, weights, extrusion, steps);
    EXPECT_EQ(0, cell);
    EXPECT_EQ(1, steps);
    EXPECT_LT(extrusion, 0.0f);
}

TEST_F(LightProbesTest, OutsideTheHullTheOuterCellsWeightsMatchGsl)
{
    LightProbes* probes = NewProbes(fixture.data, fixture.coefficients);
    const std::vector<Vector3f> kPoints = {Vector3f(1.5f, 1.4f, 1.2f), Vector3f(-0.6f, 0.5f, 0.4f),
                                           Vector3f(0.5f, 0.6f, -0.8f), Vector3f(3.0f, 0.2f, 0.1f)};
    for (const Vector3f& P : kPoints)
    {
        // Starting in the inner cell makes the lookup cross a face to reach the outer cell.
        int cell = 0;
        float weights[4];
        float extrusion = 0.0f;
        SphericalHarmonicsL2 result;
        probes->GetInterpolatedProbe(P, cell, weights, extrusion, result, 1.0f);
        ASSERT_GE(cell, 1) << P.x;
        const Tetrahedron& outer = probes->GetData().m_Tetrahedralization.m_Tetrahedra[size_t(cell)];
        ASSERT_TRUE(outer.IsOuterCell());

        // t is a root of the cell's cubic, by GSL.
        const double point[3] = {P.x, P.y, P.z};
        double abc[3];
        fixture.OuterCoefficients(cell, point, abc);
        double roots[3];
        const int count = gsl_poly_solve_cubic(abc[0], abc[1], abc[2], &roots[0], &roots[1], &roots[2]);
        // The extrusion is checked against the nearest real root, whichever it is. This matters
        // because the expected weights below are built from the returned extrusion and would not
        // reveal a wrong one by themselves.
        double nearest = 1e9;
        for (int i = 0; i < count; ++i)
            nearest = std::min(nearest, std::fabs(roots[i] - extrusion));
        EXPECT_LT(nearest, 1e-3) << P.x;
        EXPECT_GE(extrusion, 0.0f);

        // The face's corners moved out along their rays by the extrusion. P lies in the plane of
        // this larger triangle, so its weights there are the expected ones.
        Vector3f q[3];
        for (int i = 0; i < 3; ++i)
            q[i] = fixture.positions[size_t(outer.indices[i])] + extrusion * fixture.rays[size_t(outer.indices[i])];
        const std::array<double, 3> expected = GslTriangleWeights(q[0], q[1], q[2], P);
        double blended = 0.0;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(expected[size_t(i)], weights[i], 1e-3) << P.x << " " << i;
            EXPECT_GE(weights[i], 0.0f);
            // The returned weights are used here, not GSL's, so this sum tests the blending apart
            // from the small differences between the weights.
            blended += weights[i] * fixture.coefficients[size_t(outer.indices[i])].sh[0];
        }
        // An outer cell has three probes and -1 as its fourth index, so the fourth weight must add
        // nothing.
        EXPECT_EQ(0.0f, weights[3]);
        EXPECT_NEAR(blended, result.sh[0], 1e-3) << "only the cell's three probes are blended";
    }
}

TEST_F(LightProbesTest, APointOnASharedFaceIsAcceptedWithAZeroWeight)
{
    // The corner tetrahedron of the unit axes, whose matrix is the identity, so that a point on
    // the face x = 0 has a weight of exactly 0 for probe 0; the cell across that face is a
    // second inner cell that the walk must not need.
    LightProbeData data;
    for (const Vector3f& p : {Vector3f(1.0f, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f),
                              Vector3f(0.0f, 0.0f, 0.0f), Vector3f(-1.0f, 0.0f, 0.0f)})
        data.m_Positions.push_back(p);
    Tetrahedron corner;   // the default matrix is the identity with no offset
    for (int i = 0; i < 4; ++i)
        corner.indices[i] = i;
    corner.neighbors[0] = 1;
    // The copy takes over probes 1, 2 and 3, the corners of the shared face. Probe 4 at x = -1
    // replaces probe 0, so the first weight becomes -x and the matrix needs -1 in its first
    // element.
    Tetrahedron mirrored = corner;
    mirrored.indices[0] = 4;
    mirrored.matrix.Get(0, 0) = -1.0f;
    mirrored.neighbors[0] = 0;
    data.m_Tetrahedralization.m_Tetrahedra.push_back(corner);
    data.m_Tetrahedralization.m_Tetrahedra.push_back(mirrored);
    LightProbes* probes = NewProbes(data, fixture.coefficients);

    // A walk that took a weight of zero for outside would leave either cell for the other. Zero
    // steps from both starts shows that zero is accepted.
    for (int start : {0, 1})
    {
        int cell = start;
        float weights[4];
        float extrusion = 0.0f;
        int steps = -1;
        probes->FindTetrahedron(Vector3f(0.0f, 0.3f, 0.25f), cell, weights, extrusion, steps);
        EXPECT_EQ(start, cell) << "either cell accepts the point";
        EXPECT_EQ(0, steps);
        EXPECT_EQ(0.0f, weights[0]);
        EXPECT_FLOAT_EQ(0.3f, weights[1]);
        EXPECT_FLOAT_EQ(0.25f, weights[2]);
        // The fourth weight is what remains of 1: 1 - 0 - 0.3 - 0.25 = 0.45.
        EXPECT_FLOAT_EQ(0.45f, weights[3]);
    }
}

TEST_F(LightProbesTest, ABadNeighbourEndsTheWalkAtTheCurrentCell)
{
    LightProbeData data = fixture.data;
    // For the point used below the inner weights are about 0.72, 0.66, 0.53 and -0.92, so the way
    // out is through neighbour 3. The mesh has five cells, and 99 names none of them.
    data.m_Tetrahedralization.m_Tetrahedra[0].neighbors[3] = 99;
    data.m_Tetrahedralization.m_Tetrahedra[0].neighbors[0] = -7;
    LightProbes* probes = NewProbes(data, fixture.coefficients);
    int cell = 0;
    float weights[4];
    float extrusion = 0.0f;
    SphericalHarmonicsL2 result;
    probes->GetInterpolatedProbe(Vector3f(1.5f, 1.4f, 1.2f), cell, weights, extrusion, result, 1.0f);
    EXPECT_EQ(0, cell);
    EXPECT_LT(weights[3], 0.0f);
    // The walk stops with a negative weight, so the result is an extrapolation from the inner
    // cell's probes, but its values must still be finite.
    for (float value : result.sh)
        EXPECT_TRUE(std::isfinite(value));
}

TEST_F(LightProbesTest, NoMeshGivesNoHintAndZeros)
{
    LightProbeData empty;
    LabeledVector<SphericalHarmonicsL2> none{LabeledStlAllocator<SphericalHarmonicsL2>(kMemDynamicArray)};
    LightProbes* probes = NewProbes(empty, none);
    // The hint, weights, extrusion and one coefficient start at values the lookup should not
    // return, so each output it writes can be told from one it leaves alone. The extrusion is the
    // one it leaves alone.
    int cell = 3;
    float weights[4] = {5.0f, 5.0f, 5.0f, 5.0f};
    float extrusion = 7.0f;
    SphericalHarmonicsL2 result;
    result.sh[4] = 1.0f;
    probes->GetInterpolatedProbe(Vector3f(0.0f, 0.0f, 0.0f), cell, weights, extrusion, result, 1.0f);
    EXPECT_EQ(-1, cell);
    for (float w : weights)
        EXPECT_EQ(0.0f, w);
    for (float value : result.sh)
        EXPECT_EQ(0.0f, value);
    EXPECT_EQ(7.0f, extrusion);
}

TEST_F(LightProbesTest, AZeroAreaOuterTriangleBlendsTheFirstProbeOnly)
{
    LightProbeData data;
    for (int i = 0; i < 3; ++i)
    {
        data.m_Positions.push_back(Vector3f(1.0f, 1.0f, 1.0f));
        data.m_Tetrahedralization.m_HullRays.push_back(Vector3f(0.0f, 0.0f, 0.0f));
    }
    Tetrahedron outer;
    outer.indices[0] = 0;
    outer.indices[1] = 1;
    outer.indices[2] = 2;
    outer.indices[3] = -1;
    // A new cell's matrix is the identity, so it has to be cleared. The three probes coincide and
    // their rays are zero, which leaves a triangle without area at any extrusion.
    for (float& value : outer.matrix.m_Data)
        value = 0.0f;
    data.m_Tetrahedralization.m_Tetrahedra.push_back(outer);
    LightProbes* probes = NewProbes(data, fixture.coefficients);
    int cell = 0;
    float weights[4];
    float extrusion = 0.0f;
    SphericalHarmonicsL2 result;
    probes->GetInterpolatedProbe(Vector3f(2.0f, 3.0f, 4.0f), cell, weights, extrusion, result, 1.0f);
    EXPECT_EQ(1.0f, weights[0]);
    EXPECT_EQ(0.0f, weights[1]);
    EXPECT_EQ(0.0f, weights[2]);
    // Weights of exactly 1, 0 and 0 reproduce the first probe exactly, so no tolerance is needed.
    for (int k = 0; k < SphericalHarmonicsL2::kCoefficientCount; ++k)
        EXPECT_EQ(fixture.coefficients[0].sh[k], result.sh[k]);
}

// The stored form of a light-probe asset with any data, written by the same visitors.
struct StoredLightProbesLayout
{
    std::string name;
    // Both pointers refer to objects of the caller, which must outlive the layout.
    LightProbeData* data;
    LabeledVector<SphericalHarmonicsL2>* coefficients;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // LightProbes reads these bytes back in the test below, so the fields must keep the order
        // and form that it reads.
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(*data, "m_Data");
        transfer.Transfer(*coefficients, "m_BakedCoefficients");
    }
};

TEST_F(LightProbesTest, StoredDataNamingAMissingProbeIsRefused)
{
    struct Case
    {
        const char* what;
        void (*damage)(LightProbeData&);
    };
    // With four probes the valid indices are 0 to 3, so 4 is the first bad one. Cells 1 and 2 are
    // outer cells, where -1 is used in the fourth slot alone. The set starting at 2 with 3 probes
    // would end at 5, past the four there are.
    const Case kCases[] = {
        {"inner index", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[0].indices[2] = 4; }},
        {"inner fourth index", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[0].indices[3] = 4; }},
        {"negative index", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[2].indices[0] = -3; }},
        {"outer index", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[1].indices[1] = 100000; }},
        {"missing hull rays", [](LightProbeData& d) { d.m_Tetrahedralization.m_HullRays.pop_back(); }},
        {"probe set past the end", [](LightProbeData& d) { d.m_ProbeSets.push_back(ProbeSetIndex{Hash128(), 2, 3}); }},
        {"negative probe set", [](LightProbeData& d) { d.m_ProbeSets.push_back(ProbeSetIndex{Hash128(), -1, 1}); }},
    };
    for (const Case& c : kCases)
    {
        // Each case damages its own copy, so one fault at a time reaches the reader.
        LightProbeData damaged = fixture.data;
        c.damage(damaged);
        LabeledVector<SphericalHarmonicsL2> coefficients = fixture.coefficients;
        StoredLightProbesLayout layout{"probes", &damaged, &coefficients};
        const std::vector<uint8_t> bytes = WriteTransferBytes(layout);

        // The capture has to exist before the read that logs the message.
        LogCapture log;
        LightProbes* read = New<LightProbes>();
        ReadTransferBytes<StreamReadTransfer>(*read, bytes);
        // One bad entry discards the whole mesh, cells and probes alike, and not just the cell
        // that holds it.
        EXPECT_EQ(0, read->GetTetrahedronCount()) << c.what;
        EXPECT_EQ(0, read->GetProbeCount()) << c.what;
        EXPECT_TRUE(log.ContainsSubstring("the light probes are ignored.")) << c.what;
        int cell = 2;
        float weights[4];
        float extrusion = 0.0f;
        SphericalHarmonicsL2 result;
        // After a refusal the lookup acts as it does with no mesh: the hint 2 is replaced by -1.
        read->GetInterpolatedProbe(Vector3f(0.5f, 0.5f, 0.5f), cell, weights, extrusion, result, 1.0f);
        EXPECT_EQ(-1, cell) << c.what;
    }

    // The undamaged form of the same layout is accepted.
    LightProbeData whole = fixture.data;
    // This is the control: it shows that the refusals above come from the damage and not from the
    // layout. The count of 5 is one inner and four outer cells.
    LabeledVector<SphericalHarmonicsL2> coefficients = fixture.coefficients;
    StoredLightProbesLayout layout{"probes", &whole, &coefficients};
    LightProbes* read = New<LightProbes>();
    ReadTransferBytes<StreamReadTransfer>(*read, WriteTransferBytes(layout));
    EXPECT_EQ(5, read->GetTetrahedronCount());
    EXPECT_STREQ("probes", read->GetName());
}

TEST_F(LightProbesTest, TheStoredFormRoundTrips)
{
    LightProbeData data = fixture.data;
    Hash128 hash;
    hash.bytes[0] = 7;
    data.m_NonTetrahedralizedProbeSetIndexMap.push_back({hash, 3});
    Hash128 earlier;
    data.m_NonTetrahedralizedProbeSetIndexMap.push_back({earlier, 1});   // out of key order, kept as stored
    LightProbes* source = NewProbes(data, fixture.coefficients);
    std::vector<uint8_t> bytes = WriteTransferBytes(*source);
    LightProbes* read = New<LightProbes>();
    ReadTransferBytes<StreamReadTransfer>(*read, bytes);
    ASSERT_EQ(5, read->GetTetrahedronCount());
    ASSERT_EQ(4, read->GetProbeCount());
    const auto& cells = read->GetData().m_Tetrahedralization.m_Tetrahedra;
    // Each cell matrix has 12 values, three rows of four, and they must return bit for bit, so
    // they are compared without a tolerance.
    for (size_t i = 0; i < cells.size(); ++i)
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(fixture.data.m_Tetrahedralization.m_Tetrahedra[i].matrix.m_Data[k], cells[i].matrix.m_Data[k]);
    ASSERT_EQ(2u, read->GetData().m_NonTetrahedralizedProbeSetIndexMap.size());
    // The values come back as 3 and then 1, the order in which the pairs were added, so reading
    // does not sort them by key.
    EXPECT_EQ(3, read->GetData().m_NonTetrahedralizedProbeSetIndexMap[0].second);
    EXPECT_EQ(1, read->GetData().m_NonTetrahedralizedProbeSetIndexMap[1].second);
    // The last coefficient of the last probe, 40 + 26 % 9 = 48. A coefficient list cut short would
    // show here.
    EXPECT_EQ(fixture.coefficients[3].sh[26], read->GetBakedCoefficients()[3].sh[26]);
}

TEST_F(LightProbesTest, RealtimeOutputIsAddedAsAnL2ProbeWhenItsCountMatches)
{
    LightProbes* probes = NewProbes(fixture.data, fixture.coefficients);
    // The probes hand back this same pointer later, so they hold the caller's array and not a
    // copy. It must stay alive while it is set as the output.
    std::vector<RealtimeProbeRecord> records(4);
    for (size_t i = 0; i < records.size(); ++i)
        for (int k = 0; k < 12; ++k)
            records[i].coefficients[k] = float(k + 1);
    probes->SetRealtimeProbeOutput(records.data(), 3);
    EXPECT_EQ(nullptr, probes->GetRealtimeProbeOutput()) << "a wrong count is refused";
    probes->SetRealtimeProbeOutput(records.data(), 4);
    ASSERT_EQ(records.data(), probes->GetRealtimeProbeOutput());
    std::vector<RealtimeProbeRecord> other(5);
    probes->SetRealtimeProbeOutput(other.data(), 5);
    EXPECT_EQ(records.data(), probes->GetRealtimeProbeOutput()) << "the previous output stays";

    SphericalHarmonicsL2 result;
    probes->GetProbeCoefficients(1, result, 0.5f);
    const SphericalHarmonicsL2& baked = fixture.coefficients[1];
    for (int channel = 0; channel < 3; ++channel)
    {
        const int base = channel * 9;
        // A record holds four values per channel. Channel 1 has 5, 6, 7 and 8, and probe 1's baked
        // values there start at 20, 21, 22 and 23. With scale 0.5 the results are 22.5, 28, 30 and
        // 29, as the last three terms are doubled and taken in the order c2, c3, c1.
        const float c0 = float(channel * 4 + 1), c1 = c0 + 1.0f, c2 = c0 + 2.0f, c3 = c0 + 3.0f;
        EXPECT_FLOAT_EQ(baked.sh[base + 0] + 0.5f * c0, result.sh[base + 0]);
        EXPECT_FLOAT_EQ(baked.sh[base + 1] + 0.5f * 2.0f * c2, result.sh[base + 1]);
        EXPECT_FLOAT_EQ(baked.sh[base + 2] + 0.5f * 2.0f * c3, result.sh[base + 2]);
        EXPECT_FLOAT_EQ(baked.sh[base + 3] + 0.5f * 2.0f * c1, result.sh[base + 3]);
        // The record has nothing for the remaining five coefficients of a channel, so the baked
        // values must come through unchanged.
        for (int k = 4; k < 9; ++k)
            EXPECT_EQ(baked.sh[base + k], result.sh[base + k]);
    }
    // The result still holds probe 1's values from the call above, so zeros show that a bad index
    // clears it.
    probes->GetProbeCoefficients(9, result, 1.0f);
    for (float value : result.sh)
        EXPECT_EQ(0.0f, value) << "past the coefficients and the output";

    // A null pointer with a count of 0 clears the output, while the wrong counts above left the
    // earlier state in place.
    probes->SetRealtimeProbeOutput(nullptr, 0);
    EXPECT_EQ(nullptr, probes->GetRealtimeProbeOutput());
}

TEST_F(LightProbesTest, ProbeSetsAreFoundByHash)
{
    LightProbeData data = fixture.data;
    Hash128 high;
    high.bytes[15] = 1;   // above every hash whose bytes 0-7 are all that differ
    Hash128 low;
    low.bytes[0] = 9;
    Hash128 absent;
    absent.bytes[3] = 4;
    // The higher hash is added first, so the stored order is not the sorted one and both sets must
    // still be found.
    data.m_ProbeSets.push_back(ProbeSetIndex{high, 0, 2});
    data.m_ProbeSets.push_back(ProbeSetIndex{low, 2, 2});
    LightProbes* probes = NewProbes(data, fixture.coefficients);
    // The lookup is built from the probe sets before the first search.
    probes->RebuildProbeSetLookup();
    EXPECT_EQ(0, probes->FindProbeSetOffset(high));
    EXPECT_EQ(2, probes->FindProbeSetOffset(low));
    // An unknown hash gives -1, since 0 is a valid offset, as the first set shows.
    EXPECT_EQ(-1, probes->FindProbeSetOffset(absent));
}
}  // namespace

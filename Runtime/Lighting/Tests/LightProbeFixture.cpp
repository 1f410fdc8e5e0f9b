/*
 * Builds a small probe mesh whose correct lookup results can be worked out by other means. The
 * constructor derives the hull rays from the positions, adds the inner cell and then the four
 * outer cells, and fills the outer matrices in a second pass, because OuterCoefficients reads a
 * cell's indices back from the stored mesh. OuterCoefficients uses positions, rays and indices but
 * no cell matrix, so tests can also call it to check a lookup. Last come the probe positions, the
 * hull rays in the same order, and easily told apart coefficients.
 */
#include "Runtime/Lighting/Tests/LightProbeFixture.h"

#include <gsl/gsl_linalg.h>

#include <cmath>

namespace
{
using Vec = std::array<double, 3>;

Vec ToVec(const Vector3f& v)
{
    return {double(v.x), double(v.y), double(v.z)};
}

Vec Sub(const Vec& a, const Vec& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec CrossD(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double DotD(const Vec& a, const Vec& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The triple product c0 . (c1 x c2), which is the determinant of the matrix with these three
// columns.
double Det(const Vec& c0, const Vec& c1, const Vec& c2)
{
    return DotD(c0, CrossD(c1, c2));
}
}  // namespace

LightProbeFixture::LightProbeFixture()
{
    // The mean of the four corners, here (0.525, 0.525, 0.55). It lies strictly inside the
    // tetrahedron, so no ray has zero length.
    Vec centre = {0.0, 0.0, 0.0};
    for (const Vector3f& p : positions)
        for (int axis = 0; axis < 3; ++axis)
            centre[axis] += double(p[axis]) / kProbeCount;
    for (int i = 0; i < kProbeCount; ++i)
    {
        const Vec d = Sub(ToVec(positions[size_t(i)]), centre);
        const double length = std::sqrt(DotD(d, d));
        rays[size_t(i)] = Vector3f(float(d[0] / length), float(d[1] / length), float(d[2] / length));
    }

    // Cell 0: inner. Its matrix is the inverse of the columns (p_i - p3), i = 0..2.
    Tetrahedron inner;
    gsl_matrix* edges = gsl_matrix_alloc(3, 3);
    gsl_matrix* inverse = gsl_matrix_alloc(3, 3);
    gsl_permutation* permutation = gsl_permutation_alloc(3);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            gsl_matrix_set(edges, size_t(row), size_t(column), double(positions[size_t(column)][row] - positions[3][row]));
    int sign = 0;
    // The decomposition overwrites the edge matrix with its factors, and the inversion reads those
    // factors and the permutation, so the two calls must stay in this order.
    gsl_linalg_LU_decomp(edges, permutation, &sign);
    gsl_linalg_LU_invert(edges, permutation, inverse);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            inner.matrix.Get(row, column) = float(gsl_matrix_get(inverse, size_t(row), size_t(column)));
        // Probe 3 sits at the origin, so the first three weights are linear in the point and need
        // no offset.
        inner.matrix.Get(row, 3) = 0.0f;
    }
    gsl_permutation_free(permutation);
    gsl_matrix_free(inverse);
    gsl_matrix_free(edges);
    for (int i = 0; i < 4; ++i)
    {
        // Neighbour i lies across the face opposite corner i, the face where weight i is zero.
        inner.indices[i] = i;
        inner.neighbors[i] = OuterCellOpposite(i);
    }
    data.m_Tetrahedralization.m_Tetrahedra.push_back(inner);

    // Cells 1-4: the face opposite probe v, ordered so that (p2 - p0) x (p1 - p0) points out.
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        int face[3];
        int n = 0;
        for (int i = 0; i < 4; ++i)
            if (i != vertex)
                face[n++] = i;
        const Vec a = ToVec(positions[size_t(face[0])]);
        const Vec outward = CrossD(Sub(ToVec(positions[size_t(face[2])]), a), Sub(ToVec(positions[size_t(face[1])]), a));
        // The centre must lie behind the face. For vertex 3 the order 0, 1, 2 gives the normal
        // (-3.82, -3.62, -3.81), whose product with the direction to the centre is about +2.0, so
        // the order becomes 0, 2, 1.
        if (DotD(Sub(centre, a), outward) > 0.0)
            std::swap(face[1], face[2]);
        Tetrahedron outer;
        for (int i = 0; i < 3; ++i)
            outer.indices[i] = face[i];
        outer.indices[3] = -1;
        // Across the side opposite face vertex i lies the outer cell whose face holds the other
        // two face vertices and the probe outside this face: the face opposite face vertex i.
        for (int i = 0; i < 3; ++i)
            outer.neighbors[i] = OuterCellOpposite(face[i]);
        outer.neighbors[3] = 0;
        data.m_Tetrahedralization.m_Tetrahedra.push_back(outer);
    }
    // Each coefficient is affine in the point, because the point is subtracted from all three
    // columns and terms that contain it twice vanish. Its value at the origin is therefore the
    // offset column, and the change along each unit axis is the column for that axis.
    for (int cell = 1; cell <= 4; ++cell)
    {
        Tetrahedron& outer = data.m_Tetrahedralization.m_Tetrahedra[size_t(cell)];
        double origin[3] = {0.0, 0.0, 0.0};
        double at0[3];
        OuterCoefficients(cell, origin, at0);
        for (int row = 0; row < 3; ++row)
            outer.matrix.Get(row, 3) = float(at0[row]);
        for (int column = 0; column < 3; ++column)
        {
            double unit[3] = {0.0, 0.0, 0.0};
            unit[column] = 1.0;
            double atUnit[3];
            OuterCoefficients(cell, unit, atUnit);
            for (int row = 0; row < 3; ++row)
                outer.matrix.Get(row, column) = float(atUnit[row] - at0[row]);
        }
    }

    for (const Vector3f& p : positions)
    {
        data.m_Positions.push_back(p);
        // The index comes from the element's address, so the loop variable has to stay a reference
        // into positions.
        data.m_Tetrahedralization.m_HullRays.push_back(rays[&p - positions.data()]);
    }
    for (int i = 0; i < kProbeCount; ++i)
    {
        SphericalHarmonicsL2 probe;
        // Probe i starts at 10 (i + 1) and the pattern repeats every nine values: the first
        // coefficients are 10, 20, 30 and 40, and coefficient 12 of probe 2 is 33.
        for (int k = 0; k < SphericalHarmonicsL2::kCoefficientCount; ++k)
            probe.sh[k] = float((i + 1) * 10 + k % 9);
        coefficients.push_back(probe);
    }
}

// The roots t are the distances along the rays at which the plane through the three moved corners
// passes through the point.
void LightProbeFixture::OuterCoefficients(int cell, const double P[3], double out[3]) const
{
    const Tetrahedron& outer = data.m_Tetrahedralization.m_Tetrahedra[size_t(cell)];
    Vec A[3];
    Vec B[3];
    const Vec point = {P[0], P[1], P[2]};
    for (int i = 0; i < 3; ++i)
    {
        A[i] = Sub(ToVec(positions[size_t(outer.indices[i])]), point);
        B[i] = ToVec(rays[size_t(outer.indices[i])]);
    }
    // det(A + tB) expanded by columns: t^3 det(B) + t^2 (one A) + t (two A) + det(A).
    const double k3 = Det(B[0], B[1], B[2]);
    const double k2 = Det(A[0], B[1], B[2]) + Det(B[0], A[1], B[2]) + Det(B[0], B[1], A[2]);
    const double k1 = Det(A[0], A[1], B[2]) + Det(A[0], B[1], A[2]) + Det(B[0], A[1], A[2]);
    const double k0 = Det(A[0], A[1], A[2]);
    // Dividing by the cubic term makes the polynomial monic. That term is non-zero because the
    // centre is off the face's plane, which makes the three rays independent.
    out[0] = k2 / k3;
    out[1] = k1 / k3;
    out[2] = k0 / k3;
}

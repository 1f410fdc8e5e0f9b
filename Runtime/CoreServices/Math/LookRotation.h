#pragma once

struct Vector3f;
struct Matrix3x3f;
struct Quaternionf;

// The rotation whose z axis points along view and whose y axis lies in the plane of view and up.
// A near-zero view, or up parallel to view, writes the identity and returns false; a non-unit
// computed up axis (also from non-finite input) returns false and leaves out untouched.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out);
// The same rotation under the name the particle code asks for: third column the normalised
// forward, false for a short forward, a short up x forward or a result that is not orthonormal.
bool MatrixFromForwardAndUp(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
// The same as a quaternion; out is written only on success.
bool LookRotation(const Vector3f& view, const Vector3f& up, Quaternionf& out);

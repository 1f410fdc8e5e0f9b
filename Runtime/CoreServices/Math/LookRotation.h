#pragma once

struct Vector3f;
struct Matrix3x3f;
struct Quaternionf;

// The rotation whose z axis points along view and whose y axis lies in the plane of view and up.
// A near-zero view, or up parallel to view, writes the identity and returns false; a non-unit
// computed up axis (also from non-finite input) returns false and leaves out untouched.
bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out);
// The same as a quaternion; out is written only on success.
bool LookRotation(const Vector3f& view, const Vector3f& up, Quaternionf& out);

#pragma once

struct Vector3f;
struct Matrix3x3f;

// The rotation taking the unit vector from onto the unit vector to; opposite vectors give a half
// turn about an axis perpendicular to from.
void FromToRotation(const Vector3f& from, const Vector3f& to, Matrix3x3f& out);

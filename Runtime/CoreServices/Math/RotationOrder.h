#pragma once

// Euler axis orders, named by the order in which the three axis rotations are applied to a vector.
enum class RotationOrder : int
{
    XYZ = 0,
    XZY = 1,
    YZX = 2,
    YXZ = 3,
    ZXY = 4,
    ZYX = 5,
};

constexpr int kRotationOrderCount = 6;
// The order the managed API, particles and animation always use.
constexpr RotationOrder kDefaultRotationOrder = RotationOrder::ZXY;

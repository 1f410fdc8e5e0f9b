#pragma once

#include <cstdint>

namespace kinetra
{
namespace animation
{
// The curves that drive the runtime itself, bound to the Animator by attribute name: rows 0-6
// motion, 7-13 root, 14-41 the four goals, 42-93 body muscles, 94-133 fingers, 134-154 the
// translation values. A clip's index array has one entry per row.
inline constexpr uint32_t kBuiltInBindingCount = 155;
inline constexpr uint32_t kBuiltInBindingNameCapacity = 128;
inline constexpr uint32_t kMotionCurveRow = 0;
inline constexpr uint32_t kRootCurveRow = 7;
inline constexpr uint32_t kGoalCurveRow = 14;
inline constexpr uint32_t kCurvesPerTransform = 7;
inline constexpr uint32_t kMuscleCurveRow = 42;
inline constexpr uint32_t kLeftHandCurveRow = 94;
inline constexpr uint32_t kRightHandCurveRow = 114;
inline constexpr uint32_t kTDoFCurveRow = 134;

struct BuiltInBindingID
{
    int32_t row;
    uint32_t id;
};

// Fills the name table and the ID table sorted by ID; runs at the animation runtime's start-up.
// Later calls find the tables built and change nothing.
void BuildBuiltInBindingNames();
// The row whose name hashes to id, -1 for none.
int32_t FindBuiltInBindingIndex(uint32_t id);
// The name of a row; empty past the last.
const char* GetBuiltInBindingName(uint32_t row);
// The ID table in its sorted order.
const BuiltInBindingID* GetBuiltInBindingIDs();
}  // namespace animation
}  // namespace kinetra

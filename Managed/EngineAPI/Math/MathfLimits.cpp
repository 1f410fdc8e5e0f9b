/*
 * Fills the float limits in the static constructor and hands them out through readers that first
 * make sure this constructor has run. Writes go through StoreFenced and reads through LoadFenced,
 * so both sides follow the same ordering rules.
 */
#include "Managed/EngineAPI/Math/MathfLimits.h"

#include <atomic>
#include <bit>

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::MathfLimits, OrvexEngine::kEngineImageName, "OrvexEngine", "MathfLimits", System::Object)
{
    using OrvexEngine::MathfLimits;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&MathfLimits::minNormal>("minNormal", kFieldPublic);
    c.StaticField<&MathfLimits::minDenormal>("minDenormal", kFieldPublic);
    c.StaticField<&MathfLimits::flushToZero>("flushToZero", kFieldPublic);
    c.StaticConstructor(&MathfLimits::StaticConstructor);
}

namespace OrvexEngine
{
float MathfLimits::minNormal = 0.0f;
float MathfLimits::minDenormal = 0.0f;
bool MathfLimits::flushToZero = false;

namespace
{
template <typename T>
void StoreFenced(T& field, T value)
{
    // The fences on both sides keep the store from being reordered with memory accesses before or
    // after it, and volatile keeps the compiler from dropping or merging it.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    *static_cast<volatile T*>(&field) = value;
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

template <typename T>
T LoadFenced(const T& field)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    T value = *static_cast<const volatile T*>(&field);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return value;
}
}

void MathfLimits::StaticConstructor()
{
    // Building the values from their bits makes them exact: 2^-126 here and 2^-149 below.
    StoreFenced(minNormal, std::bit_cast<float>(0x00800000u));
    StoreFenced(minDenormal, std::bit_cast<float>(0x00000001u));
    // This makes Mathf choose minNormal for its Epsilon.
    StoreFenced(flushToZero, true);
}

float MathfLimits::ReadMinNormal()
{
    // Skipping this could return the initial 0.
    xelcor::EnsureInitialized<MathfLimits>();
    return LoadFenced(minNormal);
}

float MathfLimits::ReadMinDenormal()
{
    xelcor::EnsureInitialized<MathfLimits>();
    return LoadFenced(minDenormal);
}

bool MathfLimits::ReadFlushToZero()
{
    xelcor::EnsureInitialized<MathfLimits>();
    return LoadFenced(flushToZero);
}
}

#pragma once

// Starts the managed runtime once per test binary with the engine's math classes described and
// the engine's native math and layer calls registered, so the managed side runs against the real natives.

#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

struct Rand;
struct XelcorObject;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

void StartRuntimeWithMathClasses();

// The engine's shared generator behind the Random calls; tests set its state.
Rand& TestRandom();

// The managed exception raised by the call, or null; its class name and message.
XelcorObject* ManagedExceptionOf(const std::function<void()>& call);
std::string ExceptionClassName(XelcorObject* exception);
std::string ExceptionMessage(XelcorObject* exception);

class ManagedMathTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartRuntimeWithMathClasses(); }
};

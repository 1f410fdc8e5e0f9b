#pragma once

// Starts the managed runtime once per test binary with the engine's math classes described,
// and registers stand-ins for the native math calls built on the engine's own math and on a
// random generator whose state the tests set.

#include <functional>
#include <string>

#include <gtest/gtest.h>

struct Rand;
struct XelcorObject;

void StartRuntimeWithMathClasses();

// The generator behind the registered Random calls.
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

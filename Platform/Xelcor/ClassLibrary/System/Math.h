#pragma once

// System.Math: the double-precision functions of the core library (and the float and
// integer overloads of Abs, Min, Max and Sign). Round uses banker's rounding.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct Math : Object
{
    XELCOR_MANAGED_CLASS();

    static constexpr double PI = 3.14159265358979323846;
    static constexpr double E = 2.7182818284590452354;

    static int32_t Abs(int32_t value);  // OverflowException for Int32.MinValue
    static float Abs(float value);
    static double Abs(double value);
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static float Min(float a, float b);
    static double Min(double a, double b);
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Max(float a, float b);
    static double Max(double a, double b);
    static int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }
    static int32_t Sign(double value);  // ArithmeticException for NaN
    static double Sqrt(double value);
    static double Sin(double value);
    static double Cos(double value);
    static double Tan(double value);
    static double Asin(double value);
    static double Acos(double value);
    static double Atan(double value);
    static double Atan2(double y, double x);
    static double Pow(double x, double y);
    static double Exp(double value);
    static double Log(double value);
    static double Log(double value, double newBase);
    static double Log10(double value);
    static double Floor(double value);
    static double Ceiling(double value);
    static double Round(double value);
    static double Round(double value, int32_t digits);
    static double Truncate(double value);
};
}

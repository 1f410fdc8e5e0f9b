#include "Platform/Xelcor/ClassLibrary/System/Math.h"

#include <cmath>

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Math, xelcor::kCorlibImageName, "System", "Math", System::Object)
{
    using System::Math;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<static_cast<int32_t (*)(int32_t)>(&Math::Abs)>("Abs");
    c.Method<static_cast<float (*)(float)>(&Math::Abs)>("Abs");
    c.Method<static_cast<double (*)(double)>(&Math::Abs)>("Abs");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Math::Min)>("Min");
    c.Method<static_cast<float (*)(float, float)>(&Math::Min)>("Min");
    c.Method<static_cast<double (*)(double, double)>(&Math::Min)>("Min");
    c.Method<static_cast<int32_t (*)(int32_t, int32_t)>(&Math::Max)>("Max");
    c.Method<static_cast<float (*)(float, float)>(&Math::Max)>("Max");
    c.Method<static_cast<double (*)(double, double)>(&Math::Max)>("Max");
    c.Method<static_cast<int32_t (*)(int32_t)>(&Math::Sign)>("Sign");
    c.Method<static_cast<int32_t (*)(double)>(&Math::Sign)>("Sign");
    c.Method<&Math::Sqrt>("Sqrt");
    c.Method<&Math::Sin>("Sin");
    c.Method<&Math::Cos>("Cos");
    c.Method<&Math::Tan>("Tan");
    c.Method<&Math::Asin>("Asin");
    c.Method<&Math::Acos>("Acos");
    c.Method<&Math::Atan>("Atan");
    c.Method<&Math::Atan2>("Atan2");
    c.Method<&Math::Pow>("Pow");
    c.Method<&Math::Exp>("Exp");
    c.Method<static_cast<double (*)(double)>(&Math::Log)>("Log");
    c.Method<static_cast<double (*)(double, double)>(&Math::Log)>("Log");
    c.Method<&Math::Log10>("Log10");
    c.Method<&Math::Floor>("Floor");
    c.Method<&Math::Ceiling>("Ceiling");
    c.Method<static_cast<double (*)(double)>(&Math::Round)>("Round");
    c.Method<static_cast<double (*)(double, int32_t)>(&Math::Round)>("Round");
    c.Method<&Math::Truncate>("Truncate");
}

namespace System
{
int32_t Math::Abs(int32_t value)
{
    if (value == INT32_MIN)
        xelcor::RaiseCorlibException("System", "OverflowException", "Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
}

float Math::Abs(float value) { return std::fabs(value); }
double Math::Abs(double value) { return std::fabs(value); }

// NaN wins, as in the core library.
float Math::Min(float a, float b) { return std::isnan(a) ? a : (a < b ? a : b); }
double Math::Min(double a, double b) { return std::isnan(a) ? a : (a < b ? a : b); }
float Math::Max(float a, float b) { return std::isnan(a) ? a : (a > b ? a : b); }
double Math::Max(double a, double b) { return std::isnan(a) ? a : (a > b ? a : b); }

int32_t Math::Sign(double value)
{
    if (std::isnan(value))
        xelcor::RaiseCorlibException("System", "ArithmeticException", "Function does not accept floating point Not-a-Number values.");
    return (value > 0) - (value < 0);
}

double Math::Sqrt(double value) { return std::sqrt(value); }
double Math::Sin(double value) { return std::sin(value); }
double Math::Cos(double value) { return std::cos(value); }
double Math::Tan(double value) { return std::tan(value); }
double Math::Asin(double value) { return std::asin(value); }
double Math::Acos(double value) { return std::acos(value); }
double Math::Atan(double value) { return std::atan(value); }
double Math::Atan2(double y, double x) { return std::atan2(y, x); }
double Math::Pow(double x, double y) { return std::pow(x, y); }
double Math::Exp(double value) { return std::exp(value); }
double Math::Log(double value) { return std::log(value); }
// NaN for a base of 1 and for the bases 0 and +infinity, except that the logarithm of 1 is 0
// in every base that is not NaN.
double Math::Log(double value, double newBase)
{
    if (std::isnan(value))
        return value;
    if (std::isnan(newBase))
        return newBase;
    if (newBase == 1.0)
        return std::nan("");
    if (value != 1.0 && (newBase == 0.0 || std::isinf(newBase)))
        return std::nan("");
    return std::log(value) / std::log(newBase);
}
double Math::Log10(double value) { return std::log10(value); }
double Math::Floor(double value) { return std::floor(value); }
double Math::Ceiling(double value) { return std::ceil(value); }
double Math::Round(double value) { return std::nearbyint(value); }  // the default mode rounds halves to even
double Math::Truncate(double value) { return std::trunc(value); }

double Math::Round(double value, int32_t digits)
{
    if (digits < 0 || digits > 15)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "Rounding digits must be between 0 and 15, inclusive.");
    double scale = std::pow(10.0, digits);
    double scaled = value * scale;
    if (std::fabs(scaled) >= 1e16)
        return value;
    return std::nearbyint(scaled) / scale;
}
}

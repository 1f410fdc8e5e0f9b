/*
 * Converts numbers to and from text, using the C library for integers and a hand-written scan for
 * floats.
 */
#include "Runtime/CoreServices/Strings/NumberText.h"

#include <cstdio>
#include <cstdlib>

long StringToLong(const char* text)
{
    return atol(text);
}

std::string IntToString(int value)
{
    char buffer[256];
    snprintf(buffer, sizeof(buffer), "%i", value);
    return std::string(buffer);
}

namespace
{
bool IsFloatTextDigit(char c)
{
    return c >= '0' && c <= '9';
}
}

// Leading spaces are not skipped. Text without a number gives 0, and a lone sign still counts as
// one character consumed.
float StringToFloat(const char* text, int* consumed)
{
    const char* position = text;
    double sign = 1.0;
    if (*position == '+' || *position == '-')
    {
        sign = *position == '-' ? -1.0 : 1.0;
        ++position;
    }
    double value = 0.0;
    while (IsFloatTextDigit(*position))
        value = value * 10.0 + (*position++ - '0');
    if (*position == '.')
    {
        ++position;
        // For "12.5" the value is 12 here; 5 * 0.1 then makes it 12.5, and the next digit would
        // weigh 0.01.
        double weight = 0.1;
        while (IsFloatTextDigit(*position))
        {
            value += (*position++ - '0') * weight;
            weight *= 0.1;
        }
    }
    if (consumed != nullptr)
        *consumed = static_cast<int>(position - text);
    return static_cast<float>(sign * value);
}

/*
 * Converts through tables held in a function-local static, which the language initialises once
 * even when threads race.
 */
#include "Runtime/GraphicsDevice/Metal/HalfFloatMetal.h"

#include "Runtime/CoreServices/Math/HalfConversion.h"

uint16_t HalfFromFloatMetal(float value)
{
    static const HalfConversionTables tables = [] {
        HalfConversionTables built{};
        BuildHalfConversionTables(built);
        return built;
    }();
    return ConvertFloatToHalf(tables, value);
}

/*
 * Turns a hardware model identifier into a numeric generation code, and that code into a screen
 * density. The model goes through one table per device family, where 0 means "no match" and lets
 * the next table try; after that the bare family prefix picks a catch-all code. The density switch
 * lists the codes the tables return, so a code added to a table needs a case there too, or its
 * density is 0.
 */
#include "Runtime/PlatformIOS/DeviceGeneration.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool Begins(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The number after a prefix, as atoi reads it (0 when none).
int NumberAfter(const char* text, const char* prefix)
{
    return std::atoi(text + std::strlen(prefix));
}

int PhoneGeneration(const char* model)
{
    if (std::strcmp(model, "iPhone2,1") == 0)
        return 3;
    // The comma is part of the prefix, so "iPhone3,1" matches while "iPhone30,1" does not.
    if (Begins(model, "iPhone3,"))
        return 8;
    if (Begins(model, "iPhone4,"))
        return 11;
    // The number after the comma splits this family: "iPhone5,2" gives 13, "iPhone5,3" gives 17.
    if (Begins(model, "iPhone5,"))
        return NumberAfter(model, "iPhone5,") > 2 ? 17 : 13;
    if (Begins(model, "iPhone6,"))
        return 18;
    if (Begins(model, "iPhone7,2"))
        return 21;
    if (Begins(model, "iPhone7,1"))
        return 22;
    if (Begins(model, "iPhone8,1"))
        return 25;
    if (Begins(model, "iPhone8,2"))
        return 26;
    if (Begins(model, "iPhone8,4"))
        return 29;
    return 0;
}

int PlayerGeneration(const char* model)
{
    if (std::strcmp(model, "iPod4,1") == 0)
        return 9;
    if (Begins(model, "iPod5,"))
        return 14;
    return 0;
}

int TabletGeneration(const char* model)
{
    if (Begins(model, "iPad2,"))
        return NumberAfter(model, "iPad2,") > 4 ? 15 : 10;
    if (Begins(model, "iPad3,"))
        return NumberAfter(model, "iPad3,") > 3 ? 16 : 12;
    if (Begins(model, "iPad4,"))
    {
        int number = NumberAfter(model, "iPad4,");
        // "iPad4,3" gives 19, "iPad4,4" to "iPad4,6" give 20, and "iPad4,7" gives 23.
        return number < 4 ? 19 : (number <= 6 ? 20 : 23);
    }
    if (Begins(model, "iPad5,"))
    {
        int number = NumberAfter(model, "iPad5,");
        if (number == 1 || number == 2)
            return 28;
        if (number >= 3)
            return 24;
        // Reached when no positive number follows the comma; the caller's prefix test then answers
        // 10002.
        return 0;
    }
    if (Begins(model, "iPad6,"))
    {
        int number = NumberAfter(model, "iPad6,");
        // A number outside both pairs, as in "iPad6,11", falls through to 0 and so ends as 10002.
        if (number == 7 || number == 8)
            return 27;
        if (number == 3 || number == 4)
            return 30;
    }
    return 0;
}
}  // namespace

int DeviceGenerationFromModel(const char* model)
{
    if (model == nullptr)
        return 0;
    // The known models first, in table order: phones, then players, then tablets.
    if (int code = PhoneGeneration(model))
        return code;
    if (int code = PlayerGeneration(model))
        return code;
    if (int code = TabletGeneration(model))
        return code;
    // These prefixes also match known models, so they must stay behind the tables.
    if (Begins(model, "iPhone"))
        return 10001;
    if (Begins(model, "iPad"))
        return 10002;
    if (Begins(model, "iPod"))
        return 10003;
    return 0;
}

float ScreenDPIForDeviceGeneration(int generation)
{
    switch (generation)
    {
    case 3: case 15:
        return 163.0f;
    case 10:
        return 132.0f;
    case 12: case 16: case 19: case 24: case 27: case 30: case 10002:
        return 264.0f;
    case 8: case 9: case 11: case 13: case 14: case 17: case 18: case 20: case 21: case 23: case 25: case 28:
    case 29: case 10001: case 10003:
        return 326.0f;
    case 22: case 26:
        return 401.0f;
    default:
        return 0.0f;
    }
}

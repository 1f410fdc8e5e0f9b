/*
 * Creates empty notification records by class name and answers whether time zones and calendars
 * exist. One atomic flag decides both whether the class can be made and whether the default sound
 * name is known, so the two switch together. Time zones are checked against the system's database
 * files, calendars against a fixed list.
 */
#include "Platform/Host/LocalNotification.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
std::atomic<bool> gClassAvailable{true};

const char* const kCalendarIdentifiers[] = {
    "gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil", "japanese",
    "roc", "persian", "indian", "iso8601",
};
}  // namespace

HostLocalNotificationRef HostNewObjectOfClass(const char* className)
{
    if (className == nullptr || strcmp(className, "UILocalNotification") != 0 || !gClassAvailable.load())
        return nullptr;
    return std::make_shared<HostLocalNotification>();
}

void HostSetLocalNotificationClassAvailable(bool available)
{
    gClassAvailable.store(available);
}

const char* HostLocalNotificationDefaultSoundName()
{
    return gClassAvailable.load() ? "UILocalNotificationDefaultSoundName" : nullptr;
}

bool HostTimeZoneExists(const std::string& name)
{
    // Names are paths below the database: none may climb out of it or be absolute.
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos)
        return false;
    const std::string path = "/usr/share/zoneinfo/" + name;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // "Europe" opens as a directory but yields no bytes, and tables such as zone.tab lack the TZif
    // signature; both give false.
    char magic[4] = {};
    const bool isZone = fread(magic, 1, 4, file) == 4 && memcmp(magic, "TZif", 4) == 0;
    fclose(file);
    return isZone;
}

bool HostCalendarIdentifierExists(const std::string& identifier)
{
    for (const char* known : kCalendarIdentifiers)
        if (identifier == known)
            return true;
    return false;
}

std::string HostCurrentCalendarIdentifier()
{
    return "gregorian";
}

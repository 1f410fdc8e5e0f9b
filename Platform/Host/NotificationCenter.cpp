/*
 * Keeps one process-wide list of observer, name and handler; a post runs the handlers with a
 * matching name, in list order, on the caller's thread. Observers are only compared by address,
 * neither owned nor dereferenced, so an entry stays until it is removed.
 */
#include "Platform/Host/NotificationCenter.h"

#include <string>
#include <vector>

namespace
{
struct Observation
{
    const void* observer;
    std::string name;
    HostNotificationHandler handler;
};

std::vector<Observation>& Observations()
{
    static std::vector<Observation> observations;
    return observations;
}
}  // namespace

void HostAddObserver(const void* observer, const char* name, HostNotificationHandler handler)
{
    if (observer == nullptr || name == nullptr)
        return;
    // Duplicates are kept: an observer added twice under one name is told twice, and one removal
    // drops both entries.
    Observations().push_back({observer, name, std::move(handler)});
}

void HostRemoveObserver(const void* observer, const char* name)
{
    std::vector<Observation>& observations = Observations();
    std::erase_if(observations, [&](const Observation& o) {
        return o.observer == observer && (name == nullptr || o.name == name);
    });
}

void HostPostNotification(const char* name, void* object)
{
    if (name == nullptr)
        return;
    // A handler may add or remove observers: tell the ones registered when the post began.
    const std::vector<Observation> snapshot = Observations();
    for (const Observation& o : snapshot)
        if (o.name == name)
            o.handler(object);
}

bool HostIsObserving(const void* observer, const char* name)
{
    for (const Observation& o : Observations())
        if (o.observer == observer && name != nullptr && o.name == name)
            return true;
    return false;
}

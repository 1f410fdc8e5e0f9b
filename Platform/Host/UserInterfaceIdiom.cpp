/*
 * Keeps one process-wide idiom, phone at first, that the setter and getter share; being atomic, it
 * may be used from several threads.
 */
#include "Platform/Host/UserInterfaceIdiom.h"

#include <atomic>

namespace
{
std::atomic<HostUserInterfaceIdiom>& HostIdiomSetting()
{
    static std::atomic<HostUserInterfaceIdiom> idiom{HostUserInterfaceIdiom::phone};
    return idiom;
}
}  // namespace

HostUserInterfaceIdiom HostGetUserInterfaceIdiom()
{
    return HostIdiomSetting().load();
}

void HostSetUserInterfaceIdiom(HostUserInterfaceIdiom idiom)
{
    HostIdiomSetting().store(idiom);
}

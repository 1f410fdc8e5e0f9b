/*
 * Registers the trackers' callback types as top-level multicast delegates of the kit assembly. The
 * bodies are alike because DescribeDelegate does the describing, while the parameter and return
 * types are stated in the header's TypedDelegate bases.
 */
#include "Game/Kit/Targeting/TrackerDelegates.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Targeting/TargetTracker.h"

XELCOR_DEFINE_CLASS(Quillomar::OnAcceptTargetDelegate, Quillomar::kKitAssemblyName, "Quillomar", "OnAcceptTargetDelegate",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::OnPostSortDelegate, Quillomar::kKitAssemblyName, "Quillomar", "OnPostSortDelegate",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::OnTargetsChangedDelegate, Quillomar::kKitAssemblyName, "Quillomar", "OnTargetsChangedDelegate",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

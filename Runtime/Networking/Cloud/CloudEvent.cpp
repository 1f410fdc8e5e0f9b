/*
 * Makes reference-counted events and frees them; the creator starts with the one reference and
 * gives it up with Release.
 */
#include "Runtime/Networking/Cloud/CloudEvent.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace OrvexEngine
{
namespace CloudWebService
{
CloudEvent* CloudEvent::Create(const std::string& text, uint32_t flags)
{
    CloudEvent* event = NewLabeled<CloudEvent>(kMemCloudService);
    if (event == nullptr)
        return nullptr;
    event->text = text;
    event->flags = flags;
    return event;
}

void CloudEvent::Release()
{
    // fetch_sub returns the old value, so 1 marks the last holder; acq_rel makes the other
    // holders' writes visible before the delete.
    if (referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteLabeled(this, kMemCloudService);
}
}  // namespace CloudWebService
}  // namespace OrvexEngine

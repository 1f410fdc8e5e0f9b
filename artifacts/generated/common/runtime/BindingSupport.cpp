#include "artifacts/generated/common/runtime/BindingSupport.h"

#include <algorithm>

namespace EngineBindings
{
namespace
{
struct ManagedListLayout : XelcorObject
{
    XelcorArray* items;
    int32_t size;
};
static_assert(sizeof(XelcorObject) == 16, "the list's fields follow the two-pointer header");
}  // namespace

uint32_t UsableElementCount(XelcorArray* array, int32_t requested)
{
    if (array == nullptr || requested <= 0)
        return 0;
    return uint32_t(std::min(requested, ManagedArrayLength(array)));
}

ManagedListElements ReadManagedList(XelcorObject* list)
{
    ManagedListElements elements;
    if (list == nullptr)
        return elements;
    const auto* layout = static_cast<const ManagedListLayout*>(list);
    elements.array = layout->items;
    elements.count = UsableElementCount(layout->items, layout->size);
    if (elements.array != nullptr)
        elements.data = reinterpret_cast<System::Array*>(elements.array)->ElementAddress(0);
    return elements;
}
}

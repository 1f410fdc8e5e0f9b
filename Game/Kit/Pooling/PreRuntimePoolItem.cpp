/*
 * Looks up a spawn pool by name once, at start, and hands it this object under the given prefab
 * name. The component keeps no link to the pool afterwards.
 */
#include "Game/Kit/Pooling/PreRuntimePoolItem.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::PreRuntimePoolItem, Quillomar::kKitAssemblyName, "Quillomar", "PreRuntimePoolItem",
                    OrvexEngine::MonoBehaviour)
{
    using Quillomar::PreRuntimePoolItem;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Pooling/Pre-Runtime Pool Item");
    c.Field<&PreRuntimePoolItem::targetPoolName>("targetPoolName");
    c.Field<&PreRuntimePoolItem::prefabName>("prefabName");
    c.Field<&PreRuntimePoolItem::despawnAtStart>("despawnAtStart");
    c.Field<&PreRuntimePoolItem::keepParent>("keepParent");
    c.Constructor<&PreRuntimePoolItem::_ctor>();
    c.Method<&PreRuntimePoolItem::Start>("Start", kMethodPrivate);
}

namespace Quillomar
{
void PreRuntimePoolItem::_ctor()
{
    targetPoolName = System::String::FromUtf8("");
    prefabName = System::String::FromUtf8("");
    // By default the object joins as a waiting instance; clear this for one that should count as
    // spawned from the start.
    despawnAtStart = true;
}

void PreRuntimePoolItem::Start()
{
    SpawnPool* pool = nullptr;
    // The lookup belongs in Start because pools register as they wake; done in Awake, it would
    // depend on the order in which objects wake.
    if (!PoolRegistry::Pools()->TryGetValue(targetPoolName, &pool))
    {
        PoolTexts::LogError("PreRuntimePoolItem " + PoolTexts::NameOf(get_gameObject()) + ": no spawn pool named '" +
                            PoolTexts::Utf8(targetPoolName) + "' is registered; the object stays as placed");
        // A wrong pool name costs only this object its pooling: it is neither hidden nor moved.
        return;
    }
    // The last argument is the reverse of keepParent, so the default of false passes true.
    pool->AddInstance(get_transform(), prefabName, despawnAtStart, !keepParent);
}
}

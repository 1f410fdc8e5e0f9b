/*
 * Implements the shared teardown of managers, which takes a dying manager out of the global
 * context, and the class boilerplate of the three abstract manager types.
 */
#include "Runtime/ObjectModel/GameManager.h"

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

void GameManager::CleanupBeforeDestroy()
{
    ManagerContext& context = GetManagerContext();
    // Goes through all slots without stopping at a match, as nothing here limits a manager to one;
    // a slot left behind would point to a destroyed object.
    for (Object*& manager : context.managers)
    {
        if (manager == this)
            manager = nullptr;
    }
    Super::CleanupBeforeDestroy();
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(GameManager)
ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(LevelGameManager)
ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(GlobalGameManager)

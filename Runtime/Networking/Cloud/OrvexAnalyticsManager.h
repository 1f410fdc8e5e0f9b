#pragma once

#include "Runtime/ObjectModel/GameManager.h"

// The analytics manager the managed analytics client asks for the device's advertising and
// vendor identity. It stores nothing of its own.
class OrvexAnalyticsManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(OrvexAnalyticsManager, GlobalGameManager, 303)
public:
    OrvexAnalyticsManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
};

OrvexAnalyticsManager* GetOrvexAnalyticsManagerPtr();

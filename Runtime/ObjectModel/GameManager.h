#pragma once

#include "Runtime/ObjectModel/Object.h"

// Base of the engine's settings and singletons; every manager is reachable through its
// ManagerContext slot.
class GameManager : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(GameManager, Object, 9)
public:
    GameManager(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    // Clears every context slot that holds this manager.
    void CleanupBeforeDestroy() override;

    virtual bool IsGameManager() { return true; }
    virtual void NetworkOnApplicationQuit() {}
    virtual void NetworkUpdate() {}
};

// Managers stored in each scene and replaced with the active scene.
class LevelGameManager : public GameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3)
public:
    LevelGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    const char* GetName() const override { return GetClassName(); }
};

// Managers stored in the global managers file, alive for the whole run.
class GlobalGameManager : public GameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6)
public:
    GlobalGameManager(MemoryLabel label, ObjectCreationMode mode) : GameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    const char* GetName() const override { return GetClassName(); }
};

#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Component.h"

// A component that can be switched on and off. It is registered with its update lists exactly
// while it is enabled and its game object is active in the hierarchy; how it links itself into
// those lists is the subclass's business.
class Behaviour : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(Behaviour, Component, 8)
public:
    Behaviour(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Equal values do nothing; a change re-applies the registration rule.
    virtual void SetEnabled(bool enabled);
    virtual void AddToManager() = 0;
    virtual void RemoveFromManager() = 0;

    void AfterLoad(int mode) override;
    void Deactivate(int mode) override;

    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAdded != 0; }
    // The registration rule: registered exactly when enabled and `active`; each transition
    // calls the subclass once.
    void UpdateEnabledState(bool active);

    // Create and destroy the four update managers.
    static void InitializeClass();
    static void CleanupClass();

private:
    bool IsGameObjectActiveInHierarchy() const;

    uint8_t m_Enabled = 1;
    uint8_t m_IsAdded = 0;
};

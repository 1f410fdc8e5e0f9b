#pragma once

#include <utility>
#include <vector>

#include "Runtime/ObjectModel/Component.h"

class GameObject;

// A component that records every "OnParticleCollision" it hears, in the order of all listeners:
// (the game object it sits on, the game object the message names). It also stands in for a
// collider, whose game object the messages name.
class ParticleCollisionListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(ParticleCollisionListener, Component, 54)
public:
    ParticleCollisionListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    static void RegisterHandlers();

    static std::vector<std::pair<GameObject*, GameObject*>>& Heard();
};

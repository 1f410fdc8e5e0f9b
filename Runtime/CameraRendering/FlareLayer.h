#pragma once

#include "Runtime/ObjectModel/Behaviour.h"

// The flare layer of a camera (class 124): while it is enabled the camera draws lens flares.
// It has no fields of its own.
class FlareLayer : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124)
public:
    FlareLayer(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Registers the game object's camera with the flare manager, and takes it out again.
    void AddToManager() override;
    void RemoveFromManager() override;
};

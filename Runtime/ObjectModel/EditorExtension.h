#pragma once

#include "Runtime/ObjectModel/Object.h"

// Common base of game objects, components and named assets; no fields of its own.
class EditorExtension : public Object
{
    ORVEX_DECLARE_OBJECT_CLASS(EditorExtension, Object, 18)
public:
    EditorExtension(MemoryLabel label, ObjectCreationMode mode) : Object(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
};

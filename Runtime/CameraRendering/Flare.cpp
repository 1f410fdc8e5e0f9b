/*
 * Connects the Flare class to the object system and to the light code. While the class is
 * initialised, the light code holds a query that tells whether an instance ID belongs to a flare;
 * clean-up withdraws it.
 */
#include "Runtime/CameraRendering/Flare.h"

#include "Runtime/Lighting/Light.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
bool IsFlareAsset(int instanceID)
{
    // A null pointer or an object of another class fails the cast and answers false.
    return dynamic_cast<Flare*>(Object::IDToPointer(instanceID)) != nullptr;
}
}  // namespace

Flare::Flare(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

template <class TransferFunction>
void Flare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Flare)

void Flare::InitializeClass()
{
    SetFlareAssetQuery(&IsFlareAsset);
}

void Flare::CleanupClass()
{
    SetFlareAssetQuery(nullptr);
}

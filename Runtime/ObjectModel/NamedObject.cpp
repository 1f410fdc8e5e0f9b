/*
 * Changes an asset's name and serialises it after the base class's data.
 */
#include "Runtime/ObjectModel/NamedObject.h"

#include <cstring>

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

void NamedObject::SetName(const char* name)
{
    // Null keeps the current name; clearing it takes an empty string. The comparison also makes
    // passing back GetName() harmless.
    if (name == nullptr || strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name = name;
}

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    // Base fields go first; swapping the calls changes the stream layout.
    Super::Transfer(transfer);
    transfer.Transfer(m_Name, "m_Name", kMetaFlagHidden);
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(NamedObject)

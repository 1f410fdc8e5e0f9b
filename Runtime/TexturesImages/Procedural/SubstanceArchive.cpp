/*
 * Keeps an archive's package bytes in a reference-counted block that is replaced whole and never
 * edited in place. Setting or reading bytes builds a new block and releases the archive's hold on
 * the old one, so another holder keeps the bytes it started with. The pointer is set from
 * construction to destruction, which lets the code use it without null checks.
 */
#include "Runtime/TexturesImages/Procedural/SubstanceArchive.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"

#include <type_traits>
#include <utility>

namespace
{
// Takes the bytes by value and moves them on, so callers that move their vector in avoid another
// copy of the package.
SubstancePackageData* NewPackageData(SubstanceBytes bytes)
{
    return NewLabeled<SubstancePackageData>(kMemSubstance, std::move(bytes));
}
}  // namespace

SubstanceArchive::SubstanceArchive(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_PackageData(NewPackageData(SubstanceBytes()))
{
}

SubstanceArchive::~SubstanceArchive()
{
    m_PackageData->Release(kMemSubstance);
}

void SubstanceArchive::SetPackageBytes(const uint8_t* bytes, size_t size)
{
    // The copy is made before the old block is released, so the source may point into that block.
    // A null pointer gives an empty block, whatever the size.
    SubstanceBytes copy;
    if (bytes != nullptr)
        copy.assign(bytes, bytes + size);
    m_PackageData->Release(kMemSubstance);
    m_PackageData = NewPackageData(std::move(copy));
}

template <class TransferFunction>
void SubstanceArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Package bytes hold no object references, so a remap has nothing to visit.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsReading())
    {
        // A checked read of data without the field keeps the bytes held.
        SubstanceBytes bytes;
        if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
            bytes.assign(m_PackageData->GetBytes(), m_PackageData->GetBytes() + m_PackageData->GetSize());
        transfer.TransferTypelessData(bytes, "m_PackageData");
        m_PackageData->Release(kMemSubstance);
        m_PackageData = NewPackageData(std::move(bytes));
    }
    else
    {
        // The transfer works on a copy, which keeps the shared block out of its reach.
        SubstanceBytes bytes(m_PackageData->GetBytes(), m_PackageData->GetBytes() + m_PackageData->GetSize());
        transfer.TransferTypelessData(bytes, "m_PackageData");
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(SubstanceArchive)

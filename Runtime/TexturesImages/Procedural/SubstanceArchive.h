#pragma once

#include "Runtime/ObjectModel/NamedObject.h"

class SubstancePackageData;

// A package of procedural-material graphs, the object procedural materials generate from. Its
// stored form is the package bytes ("m_PackageData"); they live in a shared block that requests
// on the processing worker hold while the object may be read again or destroyed.
class SubstanceArchive : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(SubstanceArchive, NamedObject, 184)
public:
    SubstanceArchive(MemoryLabel label, ObjectCreationMode mode);
    ~SubstanceArchive() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Never null: an archive read from nothing holds an empty block.
    SubstancePackageData* GetPackageData() const { return m_PackageData; }
    void SetPackageBytes(const uint8_t* bytes, size_t size);

private:
    SubstancePackageData* m_PackageData = nullptr;
};

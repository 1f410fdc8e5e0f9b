/*
 * Moves a text asset's fields through one template that reading and writing share, and gives plain
 * answers for its script.
 */
#include "Runtime/Mono/TextAsset.h"

#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

template <class TransferFunction>
void TextAsset::Transfer(TransferFunction& transfer)
{
    // The base class goes first; reading and writing run the same lines, so a change of order
    // affects both.
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kMetaFlagAlignBytes | kMetaFlagHidden);
    transfer.Transfer(m_PathName, "m_PathName", kMetaFlagHidden);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(TextAsset)

bool TextAsset::SetScript(const std::string& text, bool)
{
    m_Script = text;
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string kNoName;
    return kNoName;
}

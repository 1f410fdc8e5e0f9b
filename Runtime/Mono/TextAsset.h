#pragma once

// Text or raw bytes imported from a file; script and shader assets are text assets too.

#include <string>

#include "Runtime/ObjectModel/NamedObject.h"

class TextAsset : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49)
public:
    TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The flag is not used here.
    virtual bool SetScript(const std::string& text, bool flag);
    bool SetScript(const std::string& text) { return SetScript(text, false); }
    const std::string& GetScript() const { return m_Script; }
    // Subclasses answer the name they stand for; a plain text asset has none.
    virtual const std::string& GetScriptClassName() const;

protected:
    std::string m_PathName;
    std::string m_Script;
};

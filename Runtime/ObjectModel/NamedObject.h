/*
 * Adds a serialised name that asset classes inherit.
 */
#pragma once

#include <string>

#include "Runtime/ObjectModel/EditorExtension.h"

// Base of named assets.
class NamedObject : public EditorExtension
{
    ORVEX_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130)
public:
    NamedObject(MemoryLabel label, ObjectCreationMode mode) : EditorExtension(label, mode) {}

    // Points into m_Name, so it is valid only until the name changes or the object is deleted.
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

protected:
    std::string m_Name;
};

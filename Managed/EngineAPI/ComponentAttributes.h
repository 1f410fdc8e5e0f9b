#pragma once

// Attributes on component classes that the engine reads when it adds components and classifies
// scripts, and the editor's presentation attributes of script fields.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
struct Type;
}

namespace OrvexEngine
{
// The listed component types must be on the same game object.
struct RequiredComponentAttribute : System::Attribute
{
    System::Type* requiredType0;
    System::Type* requiredType1;
    System::Type* requiredType2;
    XELCOR_MANAGED_CLASS();
    void _ctor(System::Type* requiredComponent) { requiredType0 = requiredComponent; }
};

// A game object carries at most one component of the class or its subclasses.
struct SingleInstanceComponentAttribute : System::Attribute
{
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
};

struct RunInEditModeAttribute : System::Attribute
{
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
};

struct ComponentMenuAttribute : System::Attribute
{
    System::String* menuPath;
    int32_t menuOrder;
    XELCOR_MANAGED_CLASS();
    void _ctor(System::String* path) { menuPath = path; }
    void _ctor(System::String* path, int32_t order)
    {
        menuPath = path;
        menuOrder = order;
    }
};

// A static method the engine calls once at start-up.
struct RuntimeInitializeOnLoadAttribute : System::Attribute
{
    int32_t loadType;
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
    int32_t get_loadType() { return loadType; }
    void set_loadType(int32_t value) { loadType = value; }
};

struct InspectorPropertyAttribute : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

struct ValueRangeAttribute : System::Attribute
{
    float min;
    float max;
    XELCOR_MANAGED_CLASS();
    void _ctor(float minimum, float maximum)
    {
        min = minimum;
        max = maximum;
    }
};

struct InspectorSpaceAttribute : InspectorPropertyAttribute
{
    float height;
    XELCOR_MANAGED_CLASS();
    void _ctor() { height = 8.0f; }
    void _ctor(float value) { height = value; }
};

struct TextAreaAttribute : InspectorPropertyAttribute
{
    int32_t minLines;
    int32_t maxLines;
    XELCOR_MANAGED_CLASS();
    void _ctor(int32_t minimum, int32_t maximum)
    {
        minLines = minimum;
        maxLines = maximum;
    }
};

struct InspectorTooltipAttribute : InspectorPropertyAttribute
{
    System::String* tooltip;
    XELCOR_MANAGED_CLASS();
    void _ctor(System::String* text) { tooltip = text; }
};
}

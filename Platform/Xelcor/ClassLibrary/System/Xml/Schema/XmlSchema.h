#pragma once

// System.Xml.Schema.XmlSchema: the type of an XML-serializable class's schema. Nothing here
// describes schemas; the class exists so that the serializable contract has its shape.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System::Xml::Schema
{
struct XmlSchema : Object
{
    XELCOR_MANAGED_CLASS();
};
}

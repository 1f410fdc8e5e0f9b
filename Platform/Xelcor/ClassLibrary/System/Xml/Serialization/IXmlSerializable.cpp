/*
 * Defines a managed interface of three abstract methods and gives each a native body that raises
 * NotImplementedException. A call meant for an implementing class has to go through virtual
 * dispatch, since calling one of these members directly lands in its raising body.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/IXmlSerializable.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Xml::Serialization::IXmlSerializable, xelcor::kCorlibImageName, "System.Xml.Serialization",
                    "IXmlSerializable", void)
{
    using System::Xml::Serialization::IXmlSerializable;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&IXmlSerializable::GetSchema>("GetSchema");
    c.Abstract<&IXmlSerializable::ReadXml>("ReadXml");
    c.Abstract<&IXmlSerializable::WriteXml>("WriteXml");
}

namespace System::Xml::Serialization
{
namespace
{
// Being noreturn lets GetSchema, which has a pointer result, end without a return statement.
[[noreturn]] void RaiseNotImplementedXmlSerialization()
{
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}

Schema::XmlSchema* IXmlSerializable::GetSchema() { RaiseNotImplementedXmlSerialization(); }
void IXmlSerializable::ReadXml(XmlReader*) { RaiseNotImplementedXmlSerialization(); }
void IXmlSerializable::WriteXml(XmlTextWriter*) { RaiseNotImplementedXmlSerialization(); }
}

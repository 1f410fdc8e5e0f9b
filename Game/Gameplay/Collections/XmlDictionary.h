#pragma once

// XmlDictionary`2: the platform's dictionary that writes itself into an XML document and reads
// itself back, so that a dictionary can be a member of data saved as XML. Inside the element its
// owner opens for it, each entry (in the dictionary's order) is an "item" element holding a "key"
// and a "value" element, in which the XML serializers of the key type and of the value type
// write the key and the value (XmlSerializer.h). An empty dictionary is the owner's element alone.
// Reading adds the entries one by one: at a node that does not fit, the reader's
// InvalidOperationException (and at a key already present, the dictionary's ArgumentException)
// leaves the entries added before it.

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/IXmlSerializable.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
template <typename K, typename V>
struct XmlDictionary : System::Collections::Generic::Dictionary<K, V>
{
    using Base = System::Collections::Generic::Dictionary<K, V>;
    using XmlReader = System::Xml::XmlReader;
    using XmlTextWriter = System::Xml::XmlTextWriter;
    using XmlSerializer = System::Xml::Serialization::XmlSerializer;

    static XelcorClass* Record()
    {
        return xelcor::InflatedRecordOf<XmlDictionary, K, V>(GameScripts::kGameAssemblyName, "", "XmlDictionary`2");
    }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<XmlDictionary, Base>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<XmlDictionary>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
        c.template Implements<System::Xml::Serialization::IXmlSerializable>();
        c.template Constructor<&XmlDictionary::_ctor>();
        c.template Virtual<&XmlDictionary::GetSchema>("GetSchema");
        c.template Virtual<&XmlDictionary::ReadXml>("ReadXml");
        c.template Virtual<&XmlDictionary::WriteXml>("WriteXml");
    }

    static XmlDictionary* New() { return xelcor::New<XmlDictionary>(); }
    void _ctor() { Base::_ctor(); }

    System::Xml::Schema::XmlSchema* GetSchema() { return nullptr; }

    void WriteXml(XmlTextWriter* writer)
    {
        xelcor::NullCheck(writer);
        auto* keySerializer = xelcor::New<XmlSerializer>(System::Type::Of<K>());
        auto* valueSerializer = xelcor::New<XmlSerializer>(System::Type::Of<V>());
        this->ForEachEntry([&](const typename Base::Entry& entry) {
            writer->WriteStartElement(ElementName("item"));
            writer->WriteStartElement(ElementName("key"));
            keySerializer->Serialize(writer, AsObject(entry.key));
            writer->WriteEndElement();
            writer->WriteStartElement(ElementName("value"));
            valueSerializer->Serialize(writer, AsObject(entry.value));
            writer->WriteEndElement();
            writer->WriteEndElement();
        });
    }

    // The reader is on the dictionary's own element; it ends past that element.
    void ReadXml(XmlReader* reader)
    {
        xelcor::NullCheck(reader);
        auto* keySerializer = xelcor::New<XmlSerializer>(System::Type::Of<K>());
        auto* valueSerializer = xelcor::New<XmlSerializer>(System::Type::Of<V>());
        const bool wasEmpty = reader->get_IsEmptyElement();
        reader->Read();
        if (wasEmpty)
            return;
        // White space alone inside the element (a hand-edited empty dictionary) is no entry.
        reader->MoveToContent();
        while (reader->get_NodeType() != System::Xml::XmlNodeType::EndElement)
        {
            reader->ReadStartElement(ElementName("item"));
            reader->ReadStartElement(ElementName("key"));
            K key = FromObject<K>(keySerializer->Deserialize(reader));
            reader->ReadEndElement();
            reader->ReadStartElement(ElementName("value"));
            V value = FromObject<V>(valueSerializer->Deserialize(reader));
            reader->ReadEndElement();
            this->Add(key, value);
            reader->ReadEndElement();
            reader->MoveToContent();
        }
        reader->ReadEndElement();
    }

private:
    static System::String* ElementName(const char* name) { return System::String::FromUtf8(name); }

    template <typename T>
    static System::Object* AsObject(T value)
    {
        if constexpr (xelcor::kIsManagedReference<T>)
            return reinterpret_cast<System::Object*>(value);
        else
            return System::Boxed(value);
    }

    // InvalidCastException for an object of another type.
    template <typename T>
    static T FromObject(System::Object* o)
    {
        if constexpr (xelcor::kIsManagedReference<T>)
            return xelcor::CastClass<std::remove_pointer_t<T>>(o);
        else
            return xelcor::Unbox<T>(o);
    }
};
}

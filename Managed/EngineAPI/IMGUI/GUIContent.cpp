/*
 * Builds GUI contents and manages the shared ones. The static constructor creates three scratch
 * contents and the empty one behind `none`; the accessors first make sure it has run. Each Temp
 * overload fills and returns its own scratch object, and ClearStaticCache later drops what was put
 * there.
 */
#include "Managed/EngineAPI/IMGUI/GUIContent.h"

#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUIContent, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIContent", System::Object)
{
    using OrvexEngine::GUIContent;
    using OrvexEngine::Texture;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&GUIContent::text>("text", kFieldPublic);
    c.Field<&GUIContent::image>("image", kFieldPublic);
    c.Field<&GUIContent::tooltip>("tooltip", kFieldPublic);
    c.StaticField<&GUIContent::s_Text>("s_Text", kFieldPrivate);
    c.StaticField<&GUIContent::s_Image>("s_Image", kFieldPrivate);
    c.StaticField<&GUIContent::s_TextImage>("s_TextImage", kFieldPrivate);
    // The managed name is `none`, unlike the C++ member's name.
    c.StaticField<&GUIContent::s_None>("none", kFieldPublic);
    c.StaticConstructor(&GUIContent::StaticConstructor);
    c.Constructor<static_cast<void (GUIContent::*)()>(&GUIContent::_ctor)>();
    c.Constructor<static_cast<void (GUIContent::*)(System::String*)>(&GUIContent::_ctor)>();
    c.Method<static_cast<GUIContent* (*)(System::String*)>(&GUIContent::Temp)>("Temp");
    c.Method<static_cast<GUIContent* (*)(Texture*)>(&GUIContent::Temp)>("Temp");
    c.Method<&GUIContent::ClearStaticCache>("ClearStaticCache");
}

namespace OrvexEngine
{
namespace
{
// The shared empty string is set up by System::String's own type initialization, so that has to
// run before the static is read.
System::String* EmptyContentText()
{
    xelcor::EnsureInitialized<System::String>();
    return System::String::s_Empty;
}
}  // namespace

GUIContent* GUIContent::s_Text = nullptr;
GUIContent* GUIContent::s_Image = nullptr;
GUIContent* GUIContent::s_TextImage = nullptr;
GUIContent* GUIContent::s_None = nullptr;

void GUIContent::StaticConstructor()
{
    s_Text = xelcor::New<GUIContent>();
    s_Image = xelcor::New<GUIContent>();
    s_TextImage = xelcor::New<GUIContent>();
    s_None = xelcor::New<GUIContent>(EmptyContentText());
}

void GUIContent::_ctor()
{
    text = EmptyContentText();
    image = nullptr;
    tooltip = EmptyContentText();
}

// Runs the parameterless constructor first, so the image is null and the tooltip empty; only the
// text is replaced, and a null value is stored as it is.
void GUIContent::_ctor(System::String* value)
{
    _ctor();
    text = value;
}

GUIContent* GUIContent::get_none()
{
    xelcor::EnsureInitialized<GUIContent>();
    return s_None;
}

// Returns the same object each time: after Temp("A") and then Temp("B"), both results show "B".
// Use the result before the next call and don't store it. The tooltip is reset so that one set by
// an earlier user doesn't show up again.
GUIContent* GUIContent::Temp(System::String* text)
{
    // On the first use of the class the statics are still null until this call has run the static
    // constructor.
    xelcor::EnsureInitialized<GUIContent>();
    s_Text->text = text;
    s_Text->tooltip = EmptyContentText();
    return s_Text;
}

// Uses a different scratch object from the text overload, so one text and one image content can be
// in use together.
GUIContent* GUIContent::Temp(Texture* image)
{
    xelcor::EnsureInitialized<GUIContent>();
    s_Image->image = image;
    s_Image->tooltip = EmptyContentText();
    return s_Image;
}

// Drops the references to strings and textures, which the statics would otherwise keep reachable.
// Contents obtained from Temp earlier lose their text or image here.
void GUIContent::ClearStaticCache()
{
    xelcor::EnsureInitialized<GUIContent>();
    s_Text->text = nullptr;
    s_Text->tooltip = EmptyContentText();
    s_Image->image = nullptr;
    s_Image->tooltip = EmptyContentText();
    s_TextImage->text = nullptr;
    s_TextImage->image = nullptr;
}
}

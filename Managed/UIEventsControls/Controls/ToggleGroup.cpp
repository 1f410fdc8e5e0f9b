/*
 * Keeps a list of registered toggles and enforces that one being on turns the rest off. A toggle
 * calls TurnOthersOff after storing its own on state, and the group answers by calling SetOn on
 * the other members, which in turn ask AnyOn whether they may go off. The rule therefore depends
 * on the state being written before the group is called.
 */
#include "Managed/UIEventsControls/Controls/ToggleGroup.h"

#include <string>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::ToggleGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "ToggleGroup",
                    OrvexEngine::EventSystems::UIBehaviour)
{
    using G = OrvexEngine::UI::ToggleGroup;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Toggle Group", 32);
    c.Field<&G::m_AllowAllOff>("m_AllowAllOff", kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    c.Field<&G::m_Toggles>("m_Toggles", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&G::_ctor>();
    c.Method<&G::AddMember>("AddMember");
    c.Method<&G::RemoveMember>("RemoveMember");
    c.Method<&G::RequireMember>("RequireMember", kMethodPrivate);
    c.Method<&G::TurnOthersOff>("TurnOthersOff");
    c.Method<&G::AnyOn>("AnyOn");
    c.Method<&G::OnToggles>("OnToggles");
    c.Method<&G::TurnAllOff>("TurnAllOff");
    c.Property<&G::get_allowAllOff, &G::set_allowAllOff>("allowAllOff");
}

namespace OrvexEngine::UI
{
namespace
{
std::string DescribeObject(OrvexEngine::Object* object)
{
    // Tested first so that get_name is not called on a null object; an object without a name gives
    // an empty string.
    if (!OrvexEngine::Object::op_Implicit(object))
        return "null";
    System::String* name = object->get_name();
    return name == nullptr ? std::string() : name->ToUtf8();
}
}

void ToggleGroup::_ctor() { m_Toggles = xelcor::New<ToggleList>(); }

void ToggleGroup::AddMember(Toggle* toggle)
{
    // Keeps each toggle in the list once however often it registers, so a single removal is enough
    // to take it out.
    if (!m_Toggles->Contains(toggle))
        m_Toggles->Add(toggle);
}

void ToggleGroup::RemoveMember(Toggle* toggle)
{
    if (m_Toggles->Contains(toggle))
        m_Toggles->Remove(toggle);
}

void ToggleGroup::RequireMember(Toggle* toggle)
{
    if (toggle != nullptr && m_Toggles->Contains(toggle))
        return;
    const std::string message = "Toggle " + DescribeObject(toggle) + " is not part of ToggleGroup " + DescribeObject(this);
    xelcor::RaiseCorlibException("System", "ArgumentException", message.c_str());
}

void ToggleGroup::TurnOthersOff(Toggle* toggle)
{
    // Checked before the loop, so a toggle from elsewhere raises the error before any member has
    // been switched.
    RequireMember(toggle);
    // SetOn runs listeners that may add or remove members, so the count is read again on each pass
    // and the index stays within the list.
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
    {
        Toggle* member = m_Toggles->get_Item(i);
        if (OrvexEngine::Object::op_Equality(member, toggle))
            continue;
        member->SetOn(false, true);
    }
}

bool ToggleGroup::AnyOn()
{
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
        if (m_Toggles->get_Item(i)->get_isOn())
            return true;
    return false;
}

// State is tested as each member is reached, so one turned off before its turn is left out. An
// empty group yields nothing.
XELCOR_ITERATOR xelcor::Iterator ToggleGroup::MembersThatAreOn(ToggleGroup* group)
{
    for (int32_t i = 0; i < group->m_Toggles->get_Count(); ++i)
    {
        Toggle* member = group->m_Toggles->get_Item(i);
        if (member->get_isOn())
            co_yield reinterpret_cast<XelcorObject*>(member);
    }
}

System::Collections::IEnumerator* ToggleGroup::OnToggles()
{
    return reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(MembersThatAreOn(this)));
}

void ToggleGroup::TurnAllOff()
{
    // Without raising the flag, the last member to go off would find AnyOn false and switch itself
    // back on. The saved setting returns after the loop, and each member that was on raises its
    // event.
    const bool savedAllowAllOff = m_AllowAllOff;
    m_AllowAllOff = true;
    for (int32_t i = 0; i < m_Toggles->get_Count(); ++i)
        m_Toggles->get_Item(i)->SetOn(false, true);
    m_AllowAllOff = savedAllowAllOff;
}
}

/*
 * Describes the playable handle, its frame record and its play state to the managed runtime, and
 * carries out the handle's members by forwarding them to the engine's internal calls. The members
 * share nativePlayable: construction starts it at null and may ask the engine for a native
 * playable, Dispose releases that and clears the field, and validity and equality read it.
 * Connect, Disconnect and the two weight methods check their port indices first, and a failed
 * check raises a managed exception, so the edit never reaches the engine.
 */
#include "Managed/EngineAPI/Platform/Playable.h"

#include <string>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Platform/PlayableInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace OrvexEngine::InternalCalls
{
// Expands the shared list once, giving each internal call a named wrapper with the Invoke used
// below. The wrappers land in this namespace, which the Director namespace opens further down.
ORVEX_PLAYABLE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

using OrvexEngine::Experimental::Director::FrameData;
using OrvexEngine::Experimental::Director::Playable;
using OrvexEngine::Experimental::Director::PlayState;

// The names and numbers are written out again here, so a change to the enum in the header has to
// be repeated by hand.
XELCOR_DEFINE_ENUM(PlayState, OrvexEngine::kEngineImageName, "OrvexEngine.Experimental.Director", "PlayState")
{
    c.EnumValue("Paused", 0);
    c.EnumValue("Playing", 1);
}

XELCOR_DEFINE_CLASS(FrameData, OrvexEngine::kEngineImageName, "OrvexEngine.Experimental.Director", "FrameData",
                    System::ValueType)
{
    // The id takes bytes 0 to 3 and four bytes of padding bring m_Time to 8. m_LastTime follows at
    // 16 and m_TimeScale at 24, and tail padding rounds the size up to 32.
    c.Field<&FrameData::m_UpdateId>("m_UpdateId", kFieldPrivate);
    c.Field<&FrameData::m_Time>("m_Time", kFieldPrivate);
    c.Field<&FrameData::m_LastTime>("m_LastTime", kFieldPrivate);
    c.Field<&FrameData::m_TimeScale>("m_TimeScale", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(Playable, OrvexEngine::kEngineImageName, "OrvexEngine.Experimental.Director", "Playable",
                    System::Object)
{
    c.Field<&Playable::nativePlayable>("nativePlayable", kFieldPrivate);
    c.Field<&Playable::uniqueId>("uniqueId", kFieldPrivate);
    // The constructor, Dispose, Connect, GetInputs and GetOutputs are overloaded, so a cast to the
    // exact member type has to pick which one each registration means.
    c.Constructor<static_cast<void (Playable::*)()>(&Playable::_ctor)>();
    c.Constructor<static_cast<void (Playable::*)(bool)>(&Playable::_ctor)>();
    c.Method<static_cast<void (Playable::*)()>(&Playable::Dispose)>("Dispose");
    c.Method<static_cast<void (Playable::*)(bool)>(&Playable::Dispose)>("Dispose", kMethodFamily);
    c.Virtual<&Playable::Finalize>("Finalize", kMethodFamily);
    c.Method<static_cast<bool (*)(Playable*, Playable*)>(&Playable::Connect)>("Connect", kMethodPublic | kMethodStatic);
    c.Method<static_cast<bool (*)(Playable*, Playable*, int32_t, int32_t)>(&Playable::Connect)>(
        "Connect", kMethodPublic | kMethodStatic);
    c.Method<&Playable::Disconnect>("Disconnect", kMethodPublic | kMethodStatic);
    c.Method<&Playable::GetInputWeight>("GetInputWeight");
    c.Method<&Playable::SetInputWeight>("SetInputWeight");
    c.Method<static_cast<void (Playable::*)(Playable::PlayableList*)>(&Playable::GetInputs)>("GetInputs");
    c.Method<static_cast<void (Playable::*)(Playable::PlayableList*)>(&Playable::GetOutputs)>("GetOutputs");
    c.Method<static_cast<System::SZArray<Playable*>* (Playable::*)()>(&Playable::GetInputs)>("GetInputs");
    c.Method<static_cast<System::SZArray<Playable*>* (Playable::*)()>(&Playable::GetOutputs)>("GetOutputs");
    c.Method<&Playable::GetInput>("GetInput");
    c.Method<&Playable::GetOutput>("GetOutput");
    // With no setter given, the two counts are read-only to scripts, unlike time and state below.
    c.Property<&Playable::get_inputCount>("inputCount");
    c.Property<&Playable::get_outputCount>("outputCount");
    c.Method<&Playable::ClearInputs>("ClearInputs");
    c.Property<&Playable::get_time, &Playable::set_time>("time");
    c.Property<&Playable::get_state, &Playable::set_state>("state");
    c.Method<&Playable::Equivalent>("Equivalent", kMethodPublic | kMethodStatic);
    // The op_ names are the ones under which .NET languages look up ==, != and implicit
    // conversions, so they must keep this spelling.
    c.Method<&Playable::op_Equality>("op_Equality", kMethodPublic | kMethodStatic);
    c.Method<&Playable::op_Inequality>("op_Inequality", kMethodPublic | kMethodStatic);
    c.Method<&Playable::op_Implicit>("op_Implicit", kMethodPublic | kMethodStatic);
    c.Virtual<&Playable::Equals>("Equals");
    c.Virtual<&Playable::GetHashCode>("GetHashCode");
    c.Method<&Playable::IsValid>("IsValid");
    c.Virtual<&Playable::PrepareFrame>("PrepareFrame");
    c.Virtual<&Playable::ProcessFrame>("ProcessFrame");
    c.Virtual<&Playable::OnSetTime>("OnSetTime");
    c.Virtual<&Playable::OnSetPlayState>("OnSetPlayState");
    c.Method<&Playable::RequireValid>("RequireValid", kMethodPrivate | kMethodStatic);
    c.Method<&Playable::CheckInputIndex>("CheckInputIndex", kMethodPrivate);
    c.Method<&Playable::CheckOutputIndex>("CheckOutputIndex", kMethodPrivate);
}

// The director writes this layout for the frame callbacks, and reads the native playable from
// the first field after the object header.
static_assert(sizeof(FrameData) == 32 && offsetof(FrameData, m_Time) == 8 && offsetof(FrameData, m_LastTime) == 16 &&
              offsetof(FrameData, m_TimeScale) == 24);
// Declaring another field ahead of nativePlayable stops the build here.
static_assert(XELCOR_OFFSETOF(Playable, nativePlayable) == xelcor::kObjectHeaderSize);

namespace OrvexEngine::Experimental::Director
{
using namespace OrvexEngine::InternalCalls;

namespace
{
auto* AsObject(Playable* playable) { return reinterpret_cast<XelcorObject*>(playable); }

[[noreturn]] void RaiseWithMessage(XelcorClass* klass, const std::string& message)
{
    xelcor::Raise(reinterpret_cast<XelcorObject*>(System::Exception::Create(klass, System::String::FromUtf8(message))));
}

// The port count comes from the engine's count rather than from a fetched array of the ports:
// the same number, without building a managed array of every port on each checked edit.
bool CheckIndex(int32_t index, bool anyPortAllowed, int32_t (*countPorts)(Playable*), Playable* self, const char* ports)
{
    // The wildcard is accepted before the ports are counted, so -1 costs no engine call. Where it
    // is not allowed, as in Disconnect, -1 falls through to the negative test and raises.
    if (index == -1 && anyPortAllowed)
        return true;
    if (index < 0)
        RaiseWithMessage(xelcor::ClassOf<System::IndexOutOfRangeException*>(),
                         std::string("Index must be non-negative, or -1 for any free port"));
    // Valid indices run from 0 to count - 1. With two inputs, index 1 passes and index 2 raises
    // "Index 2 is out of range: the playable has 2 inputs"; with no ports, no index from 0 up
    // passes.
    const int32_t count = countPorts(self);
    if (index < count)
        return true;
    RaiseWithMessage(xelcor::ClassOf<System::IndexOutOfRangeException*>(),
                     "Index " + std::to_string(index) + " is out of range: the playable has " + std::to_string(count) +
                         " " + ports);
}
}  // namespace

void Playable::_ctor() { _ctor(true); }

// With createNative false the handle keeps a null native playable and IsValid answers false,
// though it still gets a unique id.
void Playable::_ctor(bool createNative)
{
    // Cleared before the engine is asked for a native playable, because clearing afterwards would
    // wipe a pointer stored by that call.
    nativePlayable = nullptr;
    uniqueId = Playable_GenerateUniqueId::Invoke();
    if (createNative)
        Playable_InstantiateEnginePlayable::Invoke(AsObject(this));
}

void Playable::Dispose()
{
    // A later finalizer finds no native playable and releases nothing.
    Dispose(true);
}

void Playable::Dispose(bool)
{
    // The engine is handed the managed object and finds the native playable through its first
    // field, so the release has to come before the field is cleared.
    Playable_ReleaseEnginePlayable::Invoke(AsObject(this));
    nativePlayable = nullptr;
}

void Playable::Finalize()
{
    // The destructor runs when Finalize returns and also when a C++ exception unwinds out of
    // Dispose, so the base finalizer runs on both paths, much like a finally block.
    struct BaseFinalizer
    {
        Playable* self;
        // The qualified name selects the base version; a plain Finalize call would come straight
        // back into this method.
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{this};
    Dispose(false);
}

// Passes -1 for both ports, which the index checks accept as any free port.
bool Playable::Connect(Playable* source, Playable* target) { return Connect(source, target, -1, -1); }

bool Playable::Connect(Playable* source, Playable* target, int32_t sourceOutputPort, int32_t targetInputPort)
{
    // The source is checked before its ports are counted. A null or released source raises
    // NullReferenceException with the message "The playable passed as source is not valid".
    RequireValid(source, System::String::FromUtf8("source"));
    source->CheckOutputIndex(sourceOutputPort, true);
    // Refuses a null target before CheckInputIndex is called on it.
    if (target == nullptr)
        xelcor::RaiseNullReference();
    target->CheckInputIndex(targetInputPort, true);
    return Playable_ConnectInternal::Invoke(AsObject(source), AsObject(target), sourceOutputPort, targetInputPort);
}

void Playable::Disconnect(Playable* target, int32_t inputPort)
{
    RequireValid(target, System::String::FromUtf8("target"));
    // Needs one existing port: unlike Connect, it does not accept -1.
    target->CheckInputIndex(inputPort, false);
    Playable_DisconnectInternal::Invoke(AsObject(target), inputPort);
}

float Playable::GetInputWeight(int32_t index)
{
    CheckInputIndex(index, false);
    return Playable_GetInputWeightInternal::Invoke(AsObject(this), index);
}

// The result is true whenever the method returns; a bad index raises instead of giving false.
bool Playable::SetInputWeight(int32_t index, float weight)
{
    CheckInputIndex(index, false);
    Playable_SetInputWeightInternal::Invoke(AsObject(this), index, weight);
    return true;
}

void Playable::GetInputs(PlayableList* list)
{
    if (list == nullptr)
        xelcor::RaiseNullReference();
    // Emptied before the engine receives it, so a caller can reuse one list without keeping
    // entries from an earlier call.
    list->Clear();
    Playable_GetInputsInternal::Invoke(AsObject(this), reinterpret_cast<XelcorObject*>(list));
}

void Playable::GetOutputs(PlayableList* list)
{
    if (list == nullptr)
        xelcor::RaiseNullReference();
    list->Clear();
    Playable_GetOutputsInternal::Invoke(AsObject(this), reinterpret_cast<XelcorObject*>(list));
}

System::SZArray<Playable*>* Playable::GetInputs()
{
    // The wrapper returns an untyped array pointer; the cast only gives it its element type and
    // copies nothing.
    return reinterpret_cast<System::SZArray<Playable*>*>(Playable_GetInputs::Invoke(AsObject(this)));
}

System::SZArray<Playable*>* Playable::GetOutputs()
{
    return reinterpret_cast<System::SZArray<Playable*>*>(Playable_GetOutputs::Invoke(AsObject(this)));
}

Playable* Playable::GetInput(int32_t index)
{
    return reinterpret_cast<Playable*>(Playable_GetInput::Invoke(AsObject(this), index));
}

Playable* Playable::GetOutput(int32_t index)
{
    return reinterpret_cast<Playable*>(Playable_GetOutput::Invoke(AsObject(this), index));
}

int32_t Playable::get_inputCount() { return Playable_get_inputCount::Invoke(AsObject(this)); }
int32_t Playable::get_outputCount() { return Playable_get_outputCount::Invoke(AsObject(this)); }
void Playable::ClearInputs() { Playable_ClearInputs::Invoke(AsObject(this)); }
double Playable::get_time() { return Playable_get_time::Invoke(AsObject(this)); }
void Playable::set_time(double time) { Playable_set_time::Invoke(AsObject(this), time); }
// The cast keeps the engine's number as it is, even one that has no PlayState name.
PlayState Playable::get_state() { return PlayState(Playable_get_state::Invoke(AsObject(this))); }
void Playable::set_state(PlayState state) { Playable_set_state::Invoke(AsObject(this), int32_t(state)); }

bool Playable::Equivalent(Playable* lhs, Playable* rhs)
{
    const bool lhsValid = lhs != nullptr && lhs->nativePlayable != nullptr;
    const bool rhsValid = rhs != nullptr && rhs->nativePlayable != nullptr;
    // Two handles without a native playable are equal, whether null or released, and one with and
    // one without are not. This is why a released playable compares equal to null.
    if (!lhsValid || !rhsValid)
        return lhsValid == rhsValid;
    // Two distinct managed handles can be equal here, because the ids come from the engine rather
    // than from the uniqueId field or the object addresses.
    return Playable_GetUniqueIDInternal::Invoke(AsObject(lhs)) == Playable_GetUniqueIDInternal::Invoke(AsObject(rhs));
}

bool Playable::Equals(System::Object* other)
{
    XelcorObject* object = reinterpret_cast<XelcorObject*>(other);
    // The null test comes first, so the type test only sees a real object. Classes derived from
    // Playable pass it too.
    const bool isPlayable = object != nullptr && xelcor_api_object_isinst(object, Playable::Class()) != nullptr;
    return Equivalent(this, isPlayable ? reinterpret_cast<Playable*>(other) : nullptr);
}

// A null receiver is refused by the call boundary with NullReferenceException.
bool Playable::IsValid() { return nativePlayable != nullptr; }

// Either returns true or raises, so callers ignore the result. argumentName only serves the
// message.
bool Playable::RequireValid(Playable* playable, System::String* argumentName)
{
    if (playable != nullptr && playable->nativePlayable != nullptr)
        return true;
    RaiseWithMessage(xelcor::ClassOf<System::NullReferenceException*>(),
                     "The playable passed as " + System::String::ToUtf8(argumentName) + " is not valid");
}

bool Playable::CheckInputIndex(int32_t index, bool anyPortAllowed)
{
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // CheckIndex takes; the receiver travels separately as self.
    return CheckIndex(index, anyPortAllowed, [](Playable* self) { return self->get_inputCount(); }, this, "inputs");
}

bool Playable::CheckOutputIndex(int32_t index, bool anyPortAllowed)
{
    return CheckIndex(index, anyPortAllowed, [](Playable* self) { return self->get_outputCount(); }, this, "outputs");
}
}  // namespace OrvexEngine::Experimental::Director

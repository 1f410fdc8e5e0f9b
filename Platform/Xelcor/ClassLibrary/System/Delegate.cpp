/*
 * Creates, joins, splits and compares delegates. A single delegate holds a target, a method and
 * the function to call; a joined one also holds a flat list of at least two singles. AppendSingles
 * flattens either form into a vector, and FromSingles turns a vector back into a delegate, so
 * Combine and Remove leave their arguments unchanged. The collector cannot see the vectors, so
 * they must not hold the only reference to a single while something managed is allocated.
 */
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::Delegate, xelcor::kCorlibImageName, "System", "Delegate", System::Object)
{
    using System::Delegate;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Field<&Delegate::m_target>("m_target", kFieldPrivate);
    c.Field<&Delegate::m_method>("method", kFieldPrivate);
    c.Field<&Delegate::m_entry>("method_ptr", kFieldPrivate);
    c.Virtual<&Delegate::Equals>("Equals");
    c.Virtual<&Delegate::GetHashCode>("GetHashCode");
    c.Method<&Delegate::get_Target>("get_Target");
    c.Method<&Delegate::Combine>("Combine");
    c.Method<&Delegate::Remove>("Remove");
    c.Method<&Delegate::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&Delegate::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
}

XELCOR_DEFINE_CLASS(System::MulticastDelegate, xelcor::kCorlibImageName, "System", "MulticastDelegate", System::Delegate)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Field<&System::MulticastDelegate::m_invocationList>("delegates", kFieldPrivate);
    c.Method<&System::MulticastDelegate::GetInvocationList>("GetInvocationList");
}

namespace System
{
namespace
{
// The single delegates of a delegate, in call order. Kept on the stack only.
void AppendSingles(Delegate* source, std::vector<Delegate*>& singles)
{
    // The cast is unchecked, so each delegate that gets here must really be a MulticastDelegate.
    auto* multicast = static_cast<MulticastDelegate*>(source);
    if (multicast->m_invocationList == nullptr)
    {
        singles.push_back(source);
        return;
    }
    // One level is enough, since FromSingles puts only singles in a list.
    for (int32_t i = 0; i < multicast->m_invocationList->Length(); ++i)
        singles.push_back(multicast->m_invocationList->Data()[i]);
}

bool SameSingle(Delegate* a, Delegate* b)
{
    // The target is compared by identity and the method by its record. m_entry is left out because
    // CreateForMethod derives it from these two.
    return a->m_target == b->m_target && a->m_method == b->m_method;
}

// The collector does not see std::vector storage; the singles are copied into a managed
// array before anything else allocates.
Delegate* FromSingles(XelcorClass* klass, const std::vector<Delegate*>& singles)
{
    if (singles.empty())
        return nullptr;
    // A lone single is returned as it is, which keeps a non-null list at two entries or more.
    if (singles.size() == 1)
        return singles[0];
    auto* list = reinterpret_cast<SZArray<Delegate*>*>(xelcor::NewArray(Delegate::Class(), static_cast<int64_t>(singles.size())));
    for (size_t i = 0; i < singles.size(); ++i)
        list->Data()[i] = singles[i];
    auto* combined = reinterpret_cast<MulticastDelegate*>(xelcor::AllocateObject(klass));
    // The joined object carries the last single's fields, so get_Target answers for the method
    // called last.
    Delegate* last = singles.back();
    combined->m_target = last->m_target;
    combined->m_method = last->m_method;
    combined->m_entry = last->m_entry;
    combined->m_invocationList = list;
    return combined;
}
}

namespace
{
bool ParameterFits(const XelcorType* delegateParameter, const XelcorType* methodParameter)
{
    if (delegateParameter->byRef != methodParameter->byRef)
        return false;
    if (delegateParameter->klass == methodParameter->klass)
        return true;
    // A delegate that passes a derived class can call a method taking its base, since each
    // argument is also an instance of the base. Value types must match exactly, and so must
    // by-reference parameters, through which the method could store another kind of object.
    return !delegateParameter->klass->IsValueType() && !methodParameter->byRef &&
           xelcor::ClassIsSubclassOf(delegateParameter->klass, methodParameter->klass, true);
}

bool SignatureFits(const XelcorMethod* invoke, const XelcorMethod* method)
{
    // The result class has to match exactly; only parameters have leeway.
    if (invoke->ParameterCount() != method->ParameterCount() || invoke->returnType->klass != method->returnType->klass)
        return false;
    for (size_t i = 0; i < invoke->parameterTypes.size(); ++i)
        if (!ParameterFits(invoke->parameterTypes[i], method->parameterTypes[i]))
            return false;
    return true;
}
}

Delegate* Delegate::CreateDelegate(Type* type, Object* target, XelcorMethod* method)
{
    XelcorClass* klass = xelcor::NullCheck(type)->TypeClass();
    xelcor::NullCheck(method);
    XelcorMethod* invoke = xelcor::FindMethodInClass(klass, "Invoke", -1);
    // The order matters: SignatureFits reads invoke, so the null test has to come before it.
    if (invoke == nullptr || !SignatureFits(invoke, method) || (!method->IsStatic() && target == nullptr) ||
        (target != nullptr && !method->IsStatic() && !xelcor::IsInstanceOfClass(target, method->klass)))
        xelcor::RaiseCorlibException("System", "ArgumentException", "Error binding to target method.");
    return CreateForMethod(klass, target, method);
}

Delegate* Delegate::CreateForMethod(XelcorClass* klass, Object* target, XelcorMethod* method)
{
    xelcor::NullCheck(method);
    if (!method->IsStatic())
        xelcor::NullCheck(target);
    auto* created = reinterpret_cast<Delegate*>(xelcor::NewObject(klass));
    created->m_target = target;
    created->m_method = method;
    // For a base method overridden in the target's class, m_method keeps the base record, which
    // comparisons use, and m_entry gets the override, which is called.
    XelcorMethod* called = method->IsStatic() ? method : xelcor::ResolveVirtualMethod(target->klass, method);
    created->m_entry = called->function;
    return created;
}

bool Delegate::Equals(Object* other)
{
    auto* otherDelegate = xelcor::IsInstance<Delegate>(other);
    if (otherDelegate == nullptr || otherDelegate->klass != klass)
        return false;
    std::vector<Delegate*> mine, theirs;
    AppendSingles(this, mine);
    AppendSingles(otherDelegate, theirs);
    if (mine.size() != theirs.size())
        return false;
    // Order counts: A then B is not equal to B then A.
    for (size_t i = 0; i < mine.size(); ++i)
        if (!SameSingle(mine[i], theirs[i]))
            return false;
    return true;
}

int32_t Delegate::GetHashCode()
{
    // Equal lists end in equal singles, whose fields a joined delegate carries, so equal delegates
    // hash alike.
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_method) >> 4) ^
           (m_target != nullptr ? m_target->GetHashCodeVirtual() : 0);
}

bool Delegate::op_Equality(Delegate* a, Delegate* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return a->Equals(b);
}

Delegate* Delegate::Combine(Delegate* a, Delegate* b)
{
    if (a == nullptr)
        return b;
    if (b == nullptr)
        return a;
    // The result is allocated with a's class, so both have to share it.
    if (a->klass != b->klass)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Delegates must be of the same type.");
    std::vector<Delegate*> singles;
    AppendSingles(a, singles);
    AppendSingles(b, singles);
    return FromSingles(a->klass, singles);
}

Delegate* Delegate::Remove(Delegate* source, Delegate* value)
{
    if (source == nullptr || value == nullptr)
        return source;
    std::vector<Delegate*> singles, removed;
    AppendSingles(source, singles);
    AppendSingles(value, removed);
    // The last occurrence of value's whole invocation list is taken out.
    for (size_t start = singles.size() >= removed.size() ? singles.size() - removed.size() + 1 : 0; start-- > 0;)
    {
        // With source A, B, A, B and value A, B, start begins at 3 and the first test is at 2, so
        // the second pair goes and A, B stays. For a value longer than the source, start begins at
        // 0, no test runs and source is returned.
        bool match = true;
        for (size_t i = 0; i < removed.size() && match; ++i)
            match = SameSingle(singles[start + i], removed[i]);
        if (match)
        {
            singles.erase(singles.begin() + static_cast<std::ptrdiff_t>(start),
                          singles.begin() + static_cast<std::ptrdiff_t>(start + removed.size()));
            // Taking out every single gives null, and leaving one gives back that very object.
            return FromSingles(source->klass, singles);
        }
    }
    return source;
}

SZArray<Delegate*>* MulticastDelegate::GetInvocationList()
{
    std::vector<Delegate*> singles;
    AppendSingles(this, singles);
    // The array is new on each call, so a caller that changes it does not alter this delegate.
    auto* list = reinterpret_cast<SZArray<Delegate*>*>(xelcor::NewArray(Delegate::Class(), static_cast<int64_t>(singles.size())));
    for (size_t i = 0; i < singles.size(); ++i)
        list->Data()[i] = singles[i];
    return list;
}
}

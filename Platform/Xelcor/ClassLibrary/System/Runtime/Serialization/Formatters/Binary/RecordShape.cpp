#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/Formatters/Binary/RecordShape.h"

#include <algorithm>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/Runtime/Serialization/SerializationException.h"

namespace System::Runtime::Serialization::Formatters::Binary
{
namespace
{
using Int32List = Collections::Generic::List<int32_t>;

bool IsRecordField(const XelcorField* field)
{
    return (field->flags & (kFieldStatic | kFieldLiteral)) == 0;
}

RecordMemberKind MemberKindOf(const XelcorClass* owner, const XelcorField* field)
{
    const XelcorType* type = field->type;
    if (!type->byRef && type->typeCode == kTypeInt32)
        return RecordMemberKind::kInt32;
    if (!type->byRef && type->typeCode == kTypeBoolean)
        return RecordMemberKind::kBoolean;
    if (!type->byRef && type->klass == Int32List::Class())
        return RecordMemberKind::kInt32List;
    RaiseSerializationException("The member '" + std::string(field->name) + "' of '" + xelcor::FullName(owner) + "' is of type '" +
                                xelcor::TypeName(type) + "'; a saved record holds only Int32, Boolean and List<Int32> members.");
}

template <typename T>
T& FieldAt(Object* record, int32_t offset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(record) + offset);
}

// The index of the item in the list of those met so far, adding it when new: a graph keeps
// the identity of shared objects, as the format does.
template <typename T>
int32_t IndexOfMet(std::vector<T*>& met, T* item)
{
    auto found = std::find(met.begin(), met.end(), item);
    if (found != met.end())
        return int32_t(found - met.begin());
    met.push_back(item);
    return int32_t(met.size() - 1);
}
}

const std::string& Int32ListClassName()
{
    static const std::string name = [] {
        const XelcorClass* element = Int32::Class();
        return xelcor::FullName(Int32List::Class()) + "[[" + xelcor::FullName(element) + ", " +
               xelcor::AssemblyDisplayName(element) + "]]";
    }();
    return name;
}

RecordShape RecordShape::Of(XelcorClass* klass)
{
    const std::string name = xelcor::FullName(klass);
    if ((klass->flags & kTypeAttributeSerializable) == 0)
        RaiseSerializationException("Type '" + name + "' in assembly '" + xelcor::AssemblyDisplayName(klass) +
                                    "' is not marked as serializable.");
    if (klass->kind != XelcorClassKind::kReference || klass->parent != Object::Class() || klass->isInflated)
        RaiseSerializationException("Type '" + name + "' is not a plain record class derived from System.Object.");
    RecordShape shape{klass, name, xelcor::AssemblyDisplayName(klass), {}};
    for (const XelcorField* field : klass->fields)
        if (IsRecordField(field))
            shape.members.push_back({field->name, MemberKindOf(klass, field), field->offset});
    return shape;
}

RecordGraph RecordShape::GraphOf(Object* record) const
{
    RecordGraph graph;
    std::vector<Int32List*> lists;
    std::vector<SZArray<int32_t>*> arrays;
    for (const RecordMember& member : members)
    {
        switch (member.kind)
        {
            case RecordMemberKind::kInt32:
                graph.memberValues.push_back(FieldAt<int32_t>(record, member.offset));
                break;
            case RecordMemberKind::kBoolean:
                graph.memberValues.push_back(FieldAt<bool>(record, member.offset) ? 1 : 0);
                break;
            case RecordMemberKind::kInt32List:
            {
                Int32List* list = FieldAt<Int32List*>(record, member.offset);
                if (list == nullptr)
                    RaiseSerializationException("The list member '" + member.name + "' of '" + className + "' is null.");
                graph.memberValues.push_back(IndexOfMet(lists, list));
                break;
            }
        }
    }
    for (Int32List* list : lists)
    {
        int32_t arrayIndex;
        if (list->_items != nullptr)
            arrayIndex = IndexOfMet(arrays, list->_items);
        else
        {
            arrays.push_back(nullptr);
            arrayIndex = int32_t(arrays.size() - 1);
        }
        graph.lists.push_back({arrayIndex, list->_size, list->_version});
    }
    for (SZArray<int32_t>* array : arrays)
        graph.arrays.emplace_back(array != nullptr ? array->Data() : nullptr,
                                  array != nullptr ? array->Data() + array->Length() : nullptr);
    return graph;
}

Object* RecordShape::Create(const RecordGraph& graph) const
{
    // Locals keep the new objects alive while later allocations may collect.
    Object* record = reinterpret_cast<Object*>(xelcor::NewObject(klass));
    std::vector<int32_t> createdListMembers(graph.lists.size(), -1);
    for (size_t m = 0; m < members.size(); ++m)
    {
        const RecordMember& member = members[m];
        const int32_t value = graph.memberValues[m];
        switch (member.kind)
        {
            case RecordMemberKind::kInt32:
                FieldAt<int32_t>(record, member.offset) = value;
                break;
            case RecordMemberKind::kBoolean:
                FieldAt<bool>(record, member.offset) = value != 0;
                break;
            case RecordMemberKind::kInt32List:
            {
                // A list two members share stays one object; the record holds the first, so
                // it needs no native reference that the collector cannot see.
                const int32_t firstHolder = createdListMembers[size_t(value)];
                if (firstHolder >= 0)
                {
                    FieldAt<Int32List*>(record, member.offset) = FieldAt<Int32List*>(record, members[size_t(firstHolder)].offset);
                    break;
                }
                const RecordList& stored = graph.lists[size_t(value)];
                const std::vector<int32_t>& items = graph.arrays[size_t(stored.arrayIndex)];
                auto* list = reinterpret_cast<Int32List*>(xelcor::NewObject(Int32List::Class()));
                FieldAt<Int32List*>(record, member.offset) = list;
                list->_items = SZArray<int32_t>::New(int32_t(items.size()));
                std::copy(items.begin(), items.end(), list->_items->Data());
                list->_size = stored.size;
                list->_version = stored.version;
                createdListMembers[size_t(value)] = int32_t(m);
                break;
            }
        }
    }
    return record;
}
}

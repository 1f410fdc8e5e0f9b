#pragma once

// The authored form of every node type: each type uses its own subset of the fields (the
// table below), the others keep their defaults. outputs hold node indices, -1 unconnected.
//   Line, Choice: text, extra1..5, extraNumber, extraRect, closeAfter (Choice: options, one per
//   output); Wait: waitMode, waitDuration; SetVariable: scope, valueType, variableIndex,
//   operation, setValue; Condition: scope, valueType, variableIndex, comparison, compareValue;
//   Event: eventName and extra4 (its argument); End: nothing.
// The spare fields keep the stored layout; nothing reads them.

#include <cstdint>

#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct NodeRecord : System::Object
{
    using OutputList = System::Collections::Generic::List<int32_t>;
    using TextList = System::Collections::Generic::List<System::String*>;

    int32_t id;
    int32_t type;
    int64_t spare;
    System::String* extra1;
    OrvexEngine::Vector2 position;
    OutputList* outputs;
    bool spareFlag;
    System::String* extra4;
    System::String* text;
    System::String* extra2;
    System::String* extra3;
    System::String* extra5;
    float extraNumber;
    OrvexEngine::Rect extraRect;
    bool closeAfter;
    TextList* options;
    int32_t waitMode;
    float waitDuration;
    int32_t scope;
    int32_t valueType;
    int32_t variableIndex;
    int64_t spareValue;
    int32_t operation;
    System::String* setValue;
    int32_t comparison;
    System::String* compareValue;
    System::String* eventName;

    XELCOR_MANAGED_CLASS();

    // Type None, empty text, outputs and options.
    void _ctor();

    // The node of the type (0 to 6) with that type's defaults; null for any other type.
    static NodeRecord* NewNodeOfType(int32_t nodeType, int32_t nodeId);
    static NodeRecord* NewLine(int32_t nodeId);
    static NodeRecord* NewChoice(int32_t nodeId);
    static NodeRecord* NewWait(int32_t nodeId);
    static NodeRecord* NewSetVariable(int32_t nodeId);
    static NodeRecord* NewCondition(int32_t nodeId);
    static NodeRecord* NewEvent(int32_t nodeId);
    static NodeRecord* NewEnd(int32_t nodeId);

    void AddOutput();
    // IndexOutOfRangeException when there is none.
    void RemoveLastOutput();
    // An output and an empty answer text.
    void AddOption();
    void RemoveLastOption();
};
}

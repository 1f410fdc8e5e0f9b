/*
 * Keeps the playable's internal calls in one macro list, so that each call's C++ types and managed
 * signature stand side by side. The list generates nothing until a file passes it a macro:
 * Playable.cpp passes the wrapper macro and then calls the resulting names through Invoke. The two
 * helper macros spell the managed type name for the entries.
 */
#pragma once

// The internal calls of OrvexEngine.Experimental.Director.Playable: instance calls on the
// managed playable, whose first field holds the native playable, and the static connection,
// disconnection and id calls.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// Adjacent string literals are joined at compile time, so name has to be a literal: "GetInput"
// becomes "OrvexEngine.Experimental.Director.Playable::GetInput".
#define ORVEX_PLAYABLE_CALL(name) "OrvexEngine.Experimental.Director.Playable::" name
// Used inside signatures where a playable is itself a listed parameter, as in ConnectInternal and
// DisconnectInternal.
#define ORVEX_PLAYABLE_TYPE "OrvexEngine.Experimental.Director.Playable"

// An entry gives the wrapper name, return type, parenthesized C++ parameters, full managed name
// and managed signature. Instance calls leave the receiver out of the signature:
// SetInputWeightInternal takes (XelcorObject*, int32_t, float) but reads
// "(System.Int32,System.Single)". Static ConnectInternal lists both playables. The two columns
// must be changed together; set_state shows they can differ in form, an int32_t against the enum's
// managed name. Lines are spliced before comments are removed, so a line comment inside the list
// would swallow the entries after it.
#define ORVEX_PLAYABLE_INTERNAL_CALLS(X)                                                                            \
    X(Playable_InstantiateEnginePlayable, void, (XelcorObject*), ORVEX_PLAYABLE_CALL("InstantiateEnginePlayable"),  \
      "()")                                                                                                         \
    X(Playable_ReleaseEnginePlayable, void, (XelcorObject*), ORVEX_PLAYABLE_CALL("ReleaseEnginePlayable"), "()")    \
    X(Playable_GetUniqueIDInternal, int32_t, (XelcorObject*), ORVEX_PLAYABLE_CALL("GetUniqueIDInternal"), "()")     \
    X(Playable_GenerateUniqueId, int32_t, (), ORVEX_PLAYABLE_CALL("GenerateUniqueId"), "()")                        \
    X(Playable_SetInputWeightInternal, void, (XelcorObject*, int32_t, float),                                       \
      ORVEX_PLAYABLE_CALL("SetInputWeightInternal"), "(System.Int32,System.Single)")                                \
    X(Playable_GetInputWeightInternal, float, (XelcorObject*, int32_t), ORVEX_PLAYABLE_CALL("GetInputWeightInternal"), \
      "(System.Int32)")                                                                                             \
    X(Playable_get_time, double, (XelcorObject*), ORVEX_PLAYABLE_CALL("get_time"), "()")                            \
    X(Playable_set_time, void, (XelcorObject*, double), ORVEX_PLAYABLE_CALL("set_time"), "(System.Double)")         \
    X(Playable_get_state, int32_t, (XelcorObject*), ORVEX_PLAYABLE_CALL("get_state"), "()")                         \
    X(Playable_set_state, void, (XelcorObject*, int32_t), ORVEX_PLAYABLE_CALL("set_state"),                         \
      "(OrvexEngine.Experimental.Director.PlayState)")                                                              \
    X(Playable_ConnectInternal, bool, (XelcorObject*, XelcorObject*, int32_t, int32_t),                              \
      ORVEX_PLAYABLE_CALL("ConnectInternal"),                                                                       \
      "(" ORVEX_PLAYABLE_TYPE "," ORVEX_PLAYABLE_TYPE ",System.Int32,System.Int32)")                                \
    X(Playable_DisconnectInternal, void, (XelcorObject*, int32_t), ORVEX_PLAYABLE_CALL("DisconnectInternal"),       \
      "(" ORVEX_PLAYABLE_TYPE ",System.Int32)")                                                                     \
    X(Playable_GetInput, XelcorObject*, (XelcorObject*, int32_t), ORVEX_PLAYABLE_CALL("GetInput"), "(System.Int32)") \
    X(Playable_GetInputs, XelcorArray*, (XelcorObject*), ORVEX_PLAYABLE_CALL("GetInputs"), "()")                     \
    X(Playable_get_inputCount, int32_t, (XelcorObject*), ORVEX_PLAYABLE_CALL("get_inputCount"), "()")               \
    X(Playable_get_outputCount, int32_t, (XelcorObject*), ORVEX_PLAYABLE_CALL("get_outputCount"), "()")             \
    X(Playable_ClearInputs, void, (XelcorObject*), ORVEX_PLAYABLE_CALL("ClearInputs"), "()")                        \
    X(Playable_GetOutput, XelcorObject*, (XelcorObject*, int32_t), ORVEX_PLAYABLE_CALL("GetOutput"),                \
      "(System.Int32)")                                                                                             \
    X(Playable_GetOutputs, XelcorArray*, (XelcorObject*), ORVEX_PLAYABLE_CALL("GetOutputs"), "()")                   \
    X(Playable_GetInputsInternal, void, (XelcorObject*, XelcorObject*), ORVEX_PLAYABLE_CALL("GetInputsInternal"),   \
      "(System.Object)")                                                                                            \
    X(Playable_GetOutputsInternal, void, (XelcorObject*, XelcorObject*), ORVEX_PLAYABLE_CALL("GetOutputsInternal"), \
      "(System.Object)")

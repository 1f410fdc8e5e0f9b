/*
 * Lists each internal call once as a macro row, so that the managed wrappers and the engine's
 * table are expanded from the same text and cannot drift apart. The including file passes a macro
 * as X, and that macro decides what a row turns into.
 */
#pragma once

// The internal calls of OrvexEngine.Application, all static. The managed side instantiates the
// wrappers; the engine builds its registration table from the same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// A row holds the wrapper's name, the return type, the parenthesised C++ parameter types, the
// managed method's full name and its managed signature. The parentheses keep a parameter list with
// commas a single macro argument. The C++ types and the signature text describe the same
// parameters and must change together: set_targetFrameRate pairs (int32_t) with "(System.Int32)".
// Enums cross as int32_t and are cast by the managed side.
#define ORVEX_APPLICATION_INTERNAL_CALLS(X)                                                                         \
    X(Application_get_isPlaying, bool, (), "OrvexEngine.Application::get_isPlaying", "()")                           \
    X(Application_get_isEditor, bool, (), "OrvexEngine.Application::get_isEditor", "()")                             \
    X(Application_get_isWebPlayer, bool, (), "OrvexEngine.Application::get_isWebPlayer", "()")                       \
    X(Application_get_platform, int32_t, (), "OrvexEngine.Application::get_platform", "()")                          \
    X(Application_get_isHumanControllingUs, bool, (), "OrvexEngine.Application::get_isHumanControllingUs", "()")     \
    X(Application_get_persistentDataPath, XelcorString*, (), "OrvexEngine.Application::get_persistentDataPath", "()") \
    X(Application_get_orvexVersion, XelcorString*, (), "OrvexEngine.Application::get_orvexVersion", "()")            \
    X(Application_get_version, XelcorString*, (), "OrvexEngine.Application::get_version", "()")                      \
    X(Application_get_bundleIdentifier, XelcorString*, (), "OrvexEngine.Application::get_bundleIdentifier", "()")    \
    X(Application_get_installMode, int32_t, (), "OrvexEngine.Application::get_installMode", "()")                    \
    X(Application_get_cloudProjectId, XelcorString*, (), "OrvexEngine.Application::get_cloudProjectId", "()")        \
    X(Application_get_internetReachability, int32_t, (), "OrvexEngine.Application::get_internetReachability", "()")  \
    X(Application_set_targetFrameRate, void, (int32_t), "OrvexEngine.Application::set_targetFrameRate",              \
      "(System.Int32)")                                                                                             \
    X(Application_RequestAdvertisingIdentifierAsync, bool, (XelcorObject*),                                          \
      "OrvexEngine.Application::RequestAdvertisingIdentifierAsync",                                                 \
      "(OrvexEngine.Application/AdvertisingIdentifierCallback)")

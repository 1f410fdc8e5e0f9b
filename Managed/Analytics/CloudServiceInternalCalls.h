#pragma once

// The internal calls of OrvexEngine.Cloud.Service.CloudService, receiver first. The managed side
// instantiates the wrappers; the engine builds its registration table from the same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace System
{
struct String;
}

// The header arrays are managed System.String[] (or null) holding name, value, name, value ...
#define ORVEX_CLOUD_SERVICE_INTERNAL_CALLS(X)                                                                         \
    X(CloudService_InternalCreate, void, (XelcorObject*, int32_t),                                                    \
      "OrvexEngine.Cloud.Service.CloudService::InternalCreate", "(OrvexEngine.Cloud.Service.CloudServiceType)")        \
    X(CloudService_InternalDestroy, void, (XelcorObject*), "OrvexEngine.Cloud.Service.CloudService::InternalDestroy",  \
      "()")                                                                                                           \
    X(CloudService_Initialize, bool, (XelcorObject*, System::String*),                                                \
      "OrvexEngine.Cloud.Service.CloudService::Initialize", "(System.String)")                                         \
    X(CloudService_StartEventHandler, bool, (XelcorObject*, System::String*, int32_t, int32_t),                        \
      "OrvexEngine.Cloud.Service.CloudService::StartEventHandler", "(System.String,System.Int32,System.Int32)")        \
    X(CloudService_PauseEventHandler, bool, (XelcorObject*, bool),                                                    \
      "OrvexEngine.Cloud.Service.CloudService::PauseEventHandler", "(System.Boolean)")                                 \
    X(CloudService_StopEventHandler, bool, (XelcorObject*), "OrvexEngine.Cloud.Service.CloudService::StopEventHandler", \
      "()")                                                                                                           \
    X(CloudService_InternalStartEventDispatcher, bool, (XelcorObject*, XelcorObject*, XelcorArray*),                  \
      "OrvexEngine.Cloud.Service.CloudService::InternalStartEventDispatcher",                                         \
      "(OrvexEngine.Cloud.Service.CloudServiceConfig,System.String[])")                                               \
    X(CloudService_PauseEventDispatcher, bool, (XelcorObject*),                                                       \
      "OrvexEngine.Cloud.Service.CloudService::PauseEventDispatcher", "()")                                            \
    X(CloudService_StopEventDispatcher, bool, (XelcorObject*),                                                        \
      "OrvexEngine.Cloud.Service.CloudService::StopEventDispatcher", "()")                                             \
    X(CloudService_ResetNetworkRetryIndex, void, (XelcorObject*),                                                     \
      "OrvexEngine.Cloud.Service.CloudService::ResetNetworkRetryIndex", "()")                                          \
    X(CloudService_QueueEvent, bool, (XelcorObject*, System::String*, int32_t),                                       \
      "OrvexEngine.Cloud.Service.CloudService::QueueEvent", "(System.String,OrvexEngine.Cloud.Service.CloudEventFlags)") \
    X(CloudService_InternalSaveFileFromServer, bool,                                                                  \
      (XelcorObject*, System::String*, System::String*, XelcorArray*, XelcorObject*, System::String*),                \
      "OrvexEngine.Cloud.Service.CloudService::InternalSaveFileFromServer",                                           \
      "(System.String,System.String,System.String[],System.Object,System.String)")                                    \
    X(CloudService_SaveFile, bool, (XelcorObject*, System::String*, System::String*),                                  \
      "OrvexEngine.Cloud.Service.CloudService::SaveFile", "(System.String,System.String)")                             \
    X(CloudService_RestoreFile, System::String*, (XelcorObject*, System::String*),                                    \
      "OrvexEngine.Cloud.Service.CloudService::RestoreFile", "(System.String)")                                        \
    X(CloudService_get_serviceFolderName, System::String*, (XelcorObject*),                                           \
      "OrvexEngine.Cloud.Service.CloudService::get_serviceFolderName", "()")

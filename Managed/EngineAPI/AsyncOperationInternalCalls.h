/*
 * Declares the engine functions behind asynchronous operations and asset bundle requests as a
 * single X-macro. A consumer passes a macro of five arguments, which receives for each row the
 * identifier, the native return type, the native parameter list, the full managed name and the
 * managed parameter signature. The list produces no code until it is expanded that way.
 */
#pragma once

// The internal calls of OrvexEngine.AsyncOperation and its requests, receiver first. The
// managed side instantiates the wrappers; the engine builds its registration table from the
// same list.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// References cross as XelcorObject* even where the managed getter returns a narrower type, so the
// caller has to convert the result. The signature string leaves out the receiver: set_priority
// takes (XelcorObject*, int32_t) natively but is listed with "(System.Int32)". Both halves of a
// row must change together.
#define ORVEX_ASYNC_OPERATION_INTERNAL_CALLS(X)                                                                     \
    X(AsyncOperation_InternalDestroy, void, (XelcorObject*), "OrvexEngine.AsyncOperation::InternalDestroy", "()")     \
    X(AsyncOperation_get_isDone, bool, (XelcorObject*), "OrvexEngine.AsyncOperation::get_isDone", "()")               \
    X(AsyncOperation_get_progress, float, (XelcorObject*), "OrvexEngine.AsyncOperation::get_progress", "()")          \
    X(AsyncOperation_get_priority, int32_t, (XelcorObject*), "OrvexEngine.AsyncOperation::get_priority", "()")        \
    X(AsyncOperation_set_priority, void, (XelcorObject*, int32_t), "OrvexEngine.AsyncOperation::set_priority",        \
      "(System.Int32)")                                                                                             \
    X(AsyncOperation_get_allowSceneActivation, bool, (XelcorObject*),                                                 \
      "OrvexEngine.AsyncOperation::get_allowSceneActivation", "()")                                                 \
    X(AsyncOperation_set_allowSceneActivation, void, (XelcorObject*, bool),                                           \
      "OrvexEngine.AsyncOperation::set_allowSceneActivation", "(System.Boolean)") \
    X(AssetBundleCreateRequest_get_assetBundle, XelcorObject*, (XelcorObject*),                                       \
      "OrvexEngine.AssetBundleCreateRequest::get_assetBundle", "()")                                                \
    X(AssetBundleCreateRequest_DisableCompatibilityChecks, void, (XelcorObject*),                                     \
      "OrvexEngine.AssetBundleCreateRequest::DisableCompatibilityChecks", "()")                                     \
    X(AssetBundleRequest_get_asset, XelcorObject*, (XelcorObject*), "OrvexEngine.AssetBundleRequest::get_asset", "()") \
    X(AssetBundleRequest_get_allAssets, XelcorObject*, (XelcorObject*), "OrvexEngine.AssetBundleRequest::get_allAssets", \
      "()")

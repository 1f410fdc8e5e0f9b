/*
 * Lists internal calls as macros that apply a caller-supplied macro X to each entry. An entry
 * gives X the wrapper name, the native return type, the native parameter list, the full managed
 * method name and the managed signature. The native and managed signatures describe the same call
 * twice, so they have to be changed together.
 */
#pragma once

// The internal calls of OrvexEngine.SceneManagement.Scene and SceneManager and of
// OrvexEngine.Screen, all static. The managed side instantiates the wrappers; the engine builds
// its registration tables from the same lists.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace OrvexEngine::SceneManagement
{
// A forward declaration is enough because the lists only mention a pointer to Scene.
struct Scene;
}

// Both calls take the bare handle as an int32_t, not a Scene, so the managed signature is
// System.Int32.
#define ORVEX_SCENE_INTERNAL_CALLS(X)                                                                                \
    X(Scene_GetNameInternal, XelcorString*, (int32_t), "OrvexEngine.SceneManagement.Scene::GetNameInternal",         \
      "(System.Int32)")                                                                                             \
    X(Scene_GetBuildIndexInternal, int32_t, (int32_t), "OrvexEngine.SceneManagement.Scene::GetBuildIndexInternal",   \
      "(System.Int32)")

// The Scene& in the managed signature is a by-reference parameter and pairs with the native Scene
// pointer, through which GetSceneAt returns its result. The load entry takes name and index
// together, so one call serves both ways of choosing a scene.
#define ORVEX_SCENE_MANAGER_INTERNAL_CALLS(X)                                                                        \
    X(SceneManager_get_sceneCountInBuildSettings, int32_t, (),                                                       \
      "OrvexEngine.SceneManagement.SceneManager::get_sceneCountInBuildSettings", "()")                              \
    X(SceneManager_INTERNAL_CALL_GetSceneAt, void, (int32_t, OrvexEngine::SceneManagement::Scene*),                  \
      "OrvexEngine.SceneManagement.SceneManager::INTERNAL_CALL_GetSceneAt",                                         \
      "(System.Int32,OrvexEngine.SceneManagement.Scene&)")                                                          \
    X(SceneManager_LoadSceneAsyncNameIndexInternal, XelcorObject*, (XelcorString*, int32_t, bool, bool),             \
      "OrvexEngine.SceneManagement.SceneManager::LoadSceneAsyncNameIndexInternal",                                  \
      "(System.String,System.Int32,System.Boolean,System.Boolean)")

// The orientation is an int32_t on the native side but keeps its enum type in the managed
// signature; the two agree because the enum is declared with int32_t as its underlying type.
#define ORVEX_SCREEN_INTERNAL_CALLS(X)                                                                               \
    X(Screen_get_width, int32_t, (), "OrvexEngine.Screen::get_width", "()")                                          \
    X(Screen_get_height, int32_t, (), "OrvexEngine.Screen::get_height", "()")                                        \
    X(Screen_get_dpi, float, (), "OrvexEngine.Screen::get_dpi", "()")                                                \
    X(Screen_set_orientation, void, (int32_t), "OrvexEngine.Screen::set_orientation", "(OrvexEngine.ScreenOrientation)")

#pragma once

// What the control factory's tests share: the hierarchies the factory made (managed roots the
// test world does not know of), destroyed after each test; lookups of a created object by its
// path of names below a root; and the scripts the engine made at run time for the components
// the factory added, deleted when the program's tests end.

#include <string>
#include <vector>

#include "Managed/EngineAPI/GameObject.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace DefaultControlsFixtures
{
// The object at the path ("Template/Viewport/Content") below the root; the root for ""; null
// when a name is missing.
OrvexEngine::GameObject* ObjectAt(OrvexEngine::GameObject* root, const std::string& path);
// The root and every object below it, depth first, inactive ones included.
std::vector<OrvexEngine::GameObject*> SubtreeOf(OrvexEngine::GameObject* root);
std::string NameOf(OrvexEngine::Object* object);
std::string TextOf(System::String* text);

// Destroys the recorded roots that still exist, with their subtrees, before the world's own
// objects; their texts' generators release their native halves now, not whenever the collector
// finds them.
void DestroyFactoryRoots(std::vector<int32_t>& rootIDs);
// Destroys the recorded native objects (sprites, textures, fonts, materials), last made first.
void DestroyNatives(std::vector<int32_t>& ids);
}

#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"

class Texture;

// One sprite of a lens flare: an image of the flare texture placed along the line from the
// light (0) through the centre of the view (1).
struct FlareElement
{
    int32_t imageIndex = 0;
    float position = 0.0f;
    float size = 10.0f;
    ColorRGBA color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    bool useLightColor = true;
    bool rotate = false;
    bool zoom = false;
    bool fade = true;
};

// A lens flare asset (class 121): its elements, the texture their images come from and how the
// images are laid out on it. Made in code; it has no stored fields, so content refers to it
// only at run time.
class Flare : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(Flare, NamedObject, 121)
public:
    Flare(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    std::vector<FlareElement> elements;
    PPtr<Texture> texture;
    int32_t textureLayout = 0;
    bool useFog = true;

    // Lights ask which objects are flares.
    static void InitializeClass();
    static void CleanupClass();
};

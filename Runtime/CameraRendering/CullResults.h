#pragma once

// A camera's culling output for one render. Culling fills it and the render loops read it;
// the camera registry only makes a fresh one per camera and destroys it afterwards.
struct CullResults
{
};

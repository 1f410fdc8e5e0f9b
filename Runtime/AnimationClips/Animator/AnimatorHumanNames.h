#pragma once

#include <string>
#include <vector>

// The humanoid muscle (92) and bone (54) names in their fixed order, the hand and finger names
// composed from their parts. Built by the Animator class's initialisation, released by its
// clean-up; empty outside that span.
void BuildAnimatorHumanNames();
void ReleaseAnimatorHumanNames();
const std::vector<std::string>& GetAnimatorMuscleNames();
const std::vector<std::string>& GetAnimatorBoneNames();

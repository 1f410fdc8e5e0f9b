#pragma once

// The game's script components whose stored bytes the stored-components fuzz target reads, in
// the order of its class byte (its seeds name them by that index). A new component is one line
// at the end; the indices of those before it stay.

#include <vector>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureHitBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/LoggingMotion.h"
#include "Game/Gameplay/Creatures/PlaceholderAnimations.h"
#include "Game/Gameplay/Creatures/PlaceholderMotions.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/Level/EmptyBehaviours.h"
#include "Game/Gameplay/Level/FrameRateSetter.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/IconRow.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Gameplay/Level/LogLines.h"
#include "Game/Gameplay/Level/Markers.h"
#include "Game/Gameplay/Level/RotationEaser.h"
#include "Game/Gameplay/Level/SimpleCounter.h"
#include "Game/Gameplay/Level/TargetSensor.h"

inline std::vector<XelcorClass*> GameStoredComponentClasses()
{
    return {
        Game::HealthRecord::Class(),
        Game::IconRow::Class(),
        Game::FrameRateSetter::Class(),
        Game::RotationEaser::Class(),
        Game::SimpleCounter::Class(),
        Game::TargetSensor::Class(),
        Game::LogLines::Class(),
        Game::EmptyBehaviour::Class(),
        Game::EmptyBehaviourB::Class(),
        Game::MarkerA::Class(),
        Game::DirectionalMover::Class(),
        Game::CreatureReward::Class(),
        Game::CreatureMotionBase::Class(),
        Game::CreatureHitBase::Class(),
        Game::CreatureAnimationBase::Class(),
        Game::PlaceholderMotionA::Class(),
        Game::LoggingMotion::Class(),
        Game::PlaceholderAnimationA::Class(),
        Game::LevelLayout::Class(),
        Game::LevelController::Class(),
        Game::SpawnWeightTable::Class(),
        Game::CreatureSpawner::Class(),
    };
}

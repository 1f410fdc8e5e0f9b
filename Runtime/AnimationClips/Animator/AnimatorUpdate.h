#pragma once

#include "Runtime/AnimationClips/Director/DirectorPlayerRecord.h"

class Animator;

// The two stage batches every playing Animator asks for: the evaluate batch (input, the
// evaluation jobs, events, state-machine messages, root motion) and the write batch (the write
// jobs, value writes with their notifications).
void UpdateAnimatorsInJobs(dynamic_array<StageEntry>& entries, bool evaluate, bool write, bool forced);
void EvaluateAnimatorBatch(dynamic_array<StageEntry>& entries);
void WriteAnimatorBatch(dynamic_array<StageEntry>& entries);

// Job functions; userData is the Animator.
void EvaluateAnimatorJob(void* animator);
void WriteAnimatorJob(void* animator);

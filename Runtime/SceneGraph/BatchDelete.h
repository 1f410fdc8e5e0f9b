#pragma once

#include <cstdint>

class Object;

// Hands objects that are already out of the registry to the "BatchDeleteObjects" thread, which
// runs their destructors and frees their memory while the main thread goes on.

constexpr int kMaxBatchDeleteObjects = 256;

struct BatchDelete
{
    int capacity = 0;
    int length = 0;
    Object** objects = nullptr;   // the first slot, inside the stream
};

void CreateBatchDeleteThread();
void ShutdownBatchDeleteThread();
bool IsBatchDeleteThreadRunning();
// Returns once the worker has freed every batch committed so far.
void WaitForBatchDeleteQueue();

// Reserves min(count, 256) slots in the stream.
void BeginBatchDelete(BatchDelete& batch, int count);
// Starts a new batch of 256 slots when this one is full.
void AddToBatchDelete(Object* object, BatchDelete& batch);
// Prepares the stored objects for deletion under the registry lock and wakes the worker.
void CommitBatchDelete(BatchDelete& batch);

// Deletes the objects still registered under the IDs, in batches of at most 256; every one is
// prepared before the first batch goes, so none is freed while another one's clean-up may reach it.
void DestroyObjectsByInstanceIDs(const int32_t* instanceIDs, int count);

// Observes each committed batch's object count (0 uninstalls); lets tests see the batching.
using BatchCommittedFunction = void (*)(int objectCount);
void SetBatchCommittedFunction(BatchCommittedFunction function);

#pragma once

// A node of the lock-free stack and queue: the link first, then three words of payload.
// Nodes are the caller's memory; a node handed to a container belongs to it until it comes
// back out. Containers read links of nodes that other threads may be reusing, so nodes must
// come from pools that keep them allocated while any container may still see them. A queue
// consumer may read the payload of a node another thread is already reusing (it then
// discards what it read), so payload written into a node that has been in a queue before
// goes through StoreData.
struct AtomicNode
{
    AtomicNode* next;
    void* data[3];

    AtomicNode* LoadNext() const { return __atomic_load_n(&next, __ATOMIC_ACQUIRE); }
    void StoreNext(AtomicNode* node) { __atomic_store_n(&next, node, __ATOMIC_RELEASE); }
    void* LoadData(int index) const { return __atomic_load_n(&data[index], __ATOMIC_RELAXED); }
    void StoreData(int index, void* value) { __atomic_store_n(&data[index], value, __ATOMIC_RELAXED); }
};

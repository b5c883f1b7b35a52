/*
 * Keeps entries in a vector laid out as a binary tree, ordered by priority through a comparer.
 * Enqueue appends an entry and lifts it towards the root; Dequeue takes the root out, puts the
 * last entry in its place and sinks it. Values play no part in the order, and entries of equal
 * priority come out in no promised sequence.
 */
#pragma once

#include "engine/core/Errors.h"

#include <functional>
#include <utility>
#include <vector>

namespace Tech::General {

/// A min-heap of (priority, value) pairs in array form: the lowest priority is at the root.
template <class TPriority, class TValue>
class PriorityQueue {
public:
    using Entry = std::pair<TPriority, TValue>;
    using Comparer = std::function<int(const TPriority&, const TPriority&)>;

    // The default comparer uses only operator<, so a priority type needs no other comparison. A
    // comparer with the signs reversed would put the highest priority at the root.
    PriorityQueue()
        : _comparer([](const TPriority& a, const TPriority& b) { return a < b ? -1 : (b < a ? 1 : 0); }) {}
    explicit PriorityQueue(Comparer comparer) : _comparer(std::move(comparer)) {
        // An empty std::function is refused here, as it would otherwise throw only later, at the
        // first comparison inside a sift.
        if (!_comparer)
            throw Engine::InvalidArgumentError("Value cannot be null. (Parameter 'comparer')");
    }
    /// A new queue with the same comparer, filled by enqueueing every entry in slot order.
    PriorityQueue(const PriorityQueue& other) : _comparer(other._comparer) {
        for (const auto& entry : other._heap)
            Enqueue(entry.first, entry.second);
    }
    // With a copy constructor declared there is no implicit move, so constructing from
    // std::move(queue) copies as well.
    PriorityQueue& operator=(const PriorityQueue&) = delete;

    bool IsEmpty() const noexcept { return _heap.empty(); }
    size_t Count() const noexcept { return _heap.size(); }

    void Enqueue(TPriority priority, TValue value) {
        _heap.emplace_back(std::move(priority), std::move(value));
        SiftUp(_heap.size() - 1);
    }
    Entry Dequeue() {
        // The root is copied out because removal overwrites slot 0. On an empty queue Peek throws
        // before anything changes.
        Entry root = Peek();
        RemoveAt(0);
        return root;
    }
    TValue DequeueValue() { return Dequeue().second; }
    // The reference points into the vector, so it must not be used after the queue next changes.
    const Entry& Peek() const {
        if (_heap.empty())
            throw Engine::InvalidOperationError("Priority Queue is empty");
        return _heap.front();
    }
    const TValue& PeekValue() const { return Peek().second; }

    bool Contains(const TValue& value) const {
        for (const auto& entry : _heap)
            if (entry.second == value)
                return true;
        return false;
    }
    /// Removes the entries holding `value`, scanning slots in ascending order.
    void Remove(const TValue& value) {
        for (size_t slot = 0; slot < _heap.size(); ++slot)
            if (_heap[slot].second == value)
                RemoveAt(slot);
    }

private:
    void SiftUp(size_t p) {
        while (p > 0) {
            // The children of slot p are 2p + 1 and 2p + 2, so slots 3 and 4 both lead back to
            // slot 1.
            size_t parent = (p - 1) / 2;
            if (_comparer(_heap[parent].first, _heap[p].first) <= 0)
                return;
            std::swap(_heap[parent], _heap[p]);
            p = parent;
        }
    }
    void SiftDown(size_t p) {
        for (;;) {
            size_t smallest = p;
            size_t left = 2 * p + 1;
            size_t right = left + 1;
            if (left < _heap.size()) {
                size_t child = left;
                // The smaller child must be the one to rise: with 5 above 3 and 2, lifting 3 would
                // leave it above 2. A tie takes the left child.
                if (right < _heap.size() && _comparer(_heap[right].first, _heap[left].first) < 0)
                    child = right;
                if (_comparer(_heap[child].first, _heap[p].first) < 0)
                    smallest = child;
            }
            if (smallest == p)
                return;
            std::swap(_heap[smallest], _heap[p]);
            p = smallest;
        }
    }
    void RemoveAt(size_t p) {
        if (_heap.size() <= 1) {
            _heap.clear();
            return;
        }
        _heap[p] = std::move(_heap.back());
        _heap.pop_back();
        if (p < _heap.size())
            SiftDown(p);
    }

    std::vector<Entry> _heap;
    Comparer _comparer;
};

} // namespace Tech::General

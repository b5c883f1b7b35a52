/*
 * Joins several transients into one that ends when the last of them does. Each added block is
 * watched through its deletion and cancellation events, which drive `Remove` and
 * `OnBlockCanceled`. An empty barrier is not deleted by itself on creation; being yielded on
 * settles that case.
 */
#include "framework/flow/Barrier.h"

#include "framework/flow/Coroutine.h"

#include <memory>

namespace Tech::Flow {

Barrier::Barrier(bool onlyDeleteOnceYieldedOn)
    : Transient("barrier"), _onlyDeleteOnceYieldedOn(onlyDeleteOnceYieldedOn) {}

Barrier::Barrier(std::string name) : Transient(std::move(name)) {}

Barrier::Barrier(std::vector<Block> blocks) : Transient("barrier"), _pending(std::move(blocks)) {}

void Barrier::OnConstructed() {
    // Blocks are added once the barrier is held by New, since routines may run at once.
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& block : pending) {
        if (block._transient) {
            Add(block._transient);
        } else if (block._factory) {
            Add(std::move(block._factory));
        } else if (block._isRoutine) {
            // The shared pointer lets the factory be copied while the routine is moved out of it,
            // which works once.
            auto routine = std::make_shared<Routine>(std::move(block._routine));
            Add(NewCoroutine([routine]() { return std::move(*routine); }));
        }
    }
}

bool Barrier::Add(const Ref<Transient>& block) {
    if (IsDeleted())
        throw Engine::InvalidOperationError("Can't add blocks to a deleted barrier");
    if (!block)
        throw Engine::InvalidArgumentError("Adding invalid block");
    // A block that has already ended is not held. A barrier given only such blocks stays empty
    // until `YieldedOn` or `DeleteIfEmpty` deletes it.
    if (block->IsDeleted())
        return false;
    if (auto* nested = dynamic_cast<Barrier*>(block.Get()); nested && nested->NotAny())
        throw Engine::InvalidArgumentError(
            "Can't use an empty barrier as a block because the barrier may never delete");
    for (const auto& existing : _blocks)
        if (existing == block)
            return false;
    _blocks.push_back(block);
    block->Deleted.Add(this, &Barrier::Remove);
    block->Canceled.Add(this, &Barrier::OnBlockCanceled);
    return true;
}

bool Barrier::Add(std::function<Routine()> routine) {
    return Add(Ref<Transient>(Engine::New<Coroutine>(std::move(routine))));
}

void Barrier::Remove(Transient& block) {
    for (auto it = _blocks.begin(); it != _blocks.end(); ++it) {
        if (it->Get() == &block) {
            _blocks.erase(it);
            break;
        }
    }
    // With the flag set, a barrier that runs empty before anyone yields on it stays open for
    // further blocks.
    if (_blocks.empty() && (!_onlyDeleteOnceYieldedOn || _hasBeenYieldedOn))
        Delete();
}

void Barrier::OnBlockCanceled(Transient&) {
    // Only blocks still held count: with two cancelled and a third not, the barrier goes on.
    for (const auto& block : _blocks)
        if (!block->IsCanceled())
            return;
    Cancel();
}

void Barrier::DeleteIfEmpty() {
    if (_blocks.empty())
        Delete();
}

void Barrier::YieldedOn() {
    // The flag is set even while blocks remain, so that the last `Remove` may delete the barrier.
    // A coroutine calls this before it starts waiting, and an empty barrier is then already
    // deleted and does not suspend it.
    _hasBeenYieldedOn = true;
    DeleteIfEmpty();
}

std::string Barrier::ToString() const {
    return Transient::ToString() + " no. of blocks: " + std::to_string(_blocks.size());
}

Ref<Barrier> Barrier::DeletedBarrier() {
    auto barrier = Engine::New<Barrier>(false);
    barrier->Delete();
    return barrier;
}

} // namespace Tech::Flow

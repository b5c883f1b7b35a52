#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include <functional>
#include <vector>

namespace Tech::Flow {

/// A join: deletes itself when the last of its blocks has been deleted, so a routine that
/// yields it goes on after that. Cancelled when every block is cancelled.
class Barrier : public Transient {
public:
    /// One element of the list constructor: a transient, a routine or a routine factory.
    class Block {
    public:
        template <class T>
            requires std::derived_from<T, Transient>
        Block(const Ref<T>& transient) : _transient(transient) {}
        Block(Routine&& routine) : _routine(std::move(routine)), _isRoutine(true) {}
        Block(std::function<Routine()> factory) : _factory(std::move(factory)) {}
        Block(std::nullptr_t) {}

    private:
        friend class Barrier;
        Ref<Transient> _transient;
        Routine _routine;
        bool _isRoutine = false;
        std::function<Routine()> _factory;
    };

    explicit Barrier(bool onlyDeleteOnceYieldedOn = false);
    explicit Barrier(std::string name);
    explicit Barrier(std::vector<Block> blocks);

    /// Adds a block; false when it is deleted already or already held.
    virtual bool Add(const Ref<Transient>& block);
    /// Runs the routine as a coroutine of no owner and adds that.
    bool Add(std::function<Routine()> routine);
    template <class T>
    void AddRange(const std::vector<Ref<T>>& blocks) {
        for (const auto& block : blocks)
            Add(block);
    }
    void Remove(Transient& block);
    void DeleteIfEmpty();
    void YieldedOn();

    const std::vector<Ref<Transient>>& Blocks() const noexcept { return _blocks; }
    bool IsBlocked() const noexcept { return !_blocks.empty(); }
    bool Any() const noexcept { return !_blocks.empty(); }
    bool NotAny() const noexcept { return _blocks.empty(); }

    std::string ToString() const override;
    static Ref<Barrier> DeletedBarrier();

protected:
    void OnConstructed() override;

private:
    void OnBlockCanceled(Transient&);

    std::vector<Ref<Transient>> _blocks;
    std::vector<Block> _pending;
    bool _onlyDeleteOnceYieldedOn = false;
    bool _hasBeenYieldedOn = false;
};

template <class... B>
Ref<Barrier> Transient::NewBarrier(B&&... blocks) {
    std::vector<Barrier::Block> list;
    list.reserve(sizeof...(B));
    (list.emplace_back(std::forward<B>(blocks)), ...);
    auto barrier = Engine::New<Barrier>(std::move(list));
    return SetDependant(barrier);
}

} // namespace Tech::Flow

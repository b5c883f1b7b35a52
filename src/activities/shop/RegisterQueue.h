#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace Client::Activities::OrvaneMart {

/// The order of the customers lined up at the register, front first, and the one paying.
/// Customers who want to leave are served from the front; an angry customer pushes in ahead of
/// them and blocks the register until it goes. A payment in progress is never pushed behind:
/// an angry customer goes in after the payer, and the payer is the one that a finished payment
/// takes out of the line.
template <class Customer>
class RegisterQueue {
public:
    using WantsToLeave = std::function<bool(const Customer&)>;

    explicit RegisterQueue(WantsToLeave wantsToLeave) : _wantsToLeave(std::move(wantsToLeave)) {}

    const std::vector<Customer>& Customers() const noexcept { return _customers; }
    const std::optional<Customer>& Paying() const noexcept { return _paying; }
    bool Contains(const Customer& customer) const {
        return std::find(_customers.begin(), _customers.end(), customer) != _customers.end();
    }

    /// The slot the customer walks to: the end of the line.
    size_t JoinQueue(const Customer& customer) {
        _customers.push_back(customer);
        return _customers.size() - 1;
    }

    /// The front customer starts paying when it wants to leave; none when the line is empty,
    /// blocked by an angry customer, or already paying.
    std::optional<Customer> ServeFront() {
        if (_customers.empty() || _paying || !_wantsToLeave(_customers.front()))
            return std::nullopt;
        _paying = _customers.front();
        return _paying;
    }

    /// A payment has ended: the payer leaves the line (the front customer when nobody was
    /// paying). True while customers remain.
    bool AdvanceQueue() {
        if (_paying) {
            std::erase(_customers, *_paying);
            _paying.reset();
        } else if (!_customers.empty()) {
            _customers.erase(_customers.begin());
        }
        return !_customers.empty();
    }

    /// An angry customer pushes in before the first customer waiting to pay, behind a payment in
    /// progress and behind angry customers who pushed in before it.
    void ShoveToFrontOfQueue(const Customer& customer) {
        std::erase(_customers, customer);
        auto waiting = std::find_if(_customers.begin(), _customers.end(), [&](const Customer& queued) {
            return !(_paying && queued == *_paying) && _wantsToLeave(queued);
        });
        if (waiting != _customers.end())
            _customers.insert(waiting, customer);
        else if (_paying)
            _customers.push_back(customer);
        else
            _customers.insert(_customers.begin(), customer);
    }

    /// True when the customer was in the line.
    bool RemoveIfInQueue(const Customer& customer) {
        if (!Contains(customer))
            return false;
        std::erase(_customers, customer);
        if (_paying && *_paying == customer)
            _paying.reset();
        return true;
    }

private:
    WantsToLeave _wantsToLeave;
    std::vector<Customer> _customers;
    std::optional<Customer> _paying;
};

} // namespace Client::Activities::OrvaneMart

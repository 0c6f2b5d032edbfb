// Observable values: a property notifies its subscribers when it is set.
// A subscription ends when its Subscription object goes; a property that
// goes first leaves its subscriptions harmlessly empty.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tralmek::platform {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (cancel_)
            std::exchange(cancel_, nullptr)();
    }

private:
    std::function<void()> cancel_;
};

// One value with subscribers. `set` stores the value, calls every subscriber
// with it, then runs the owner's after-change action (if any). Used from one
// thread at a time (the owner's); subscribing is safe from any thread.
template <typename T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;

    explicit Observable(T initial = T{}) : value_(std::move(initial)) {}
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& get() const { return value_; }
    operator const T&() const { return value_; }

    void set(T value)
    {
        value_ = std::move(value);
        for (const auto& observer : state_->snapshot())
            observer(value_);
        if (afterChange_)
            afterChange_(value_);
    }
    Observable& operator=(T value)
    {
        set(std::move(value));
        return *this;
    }

    [[nodiscard]] Subscription subscribe(Observer observer)
    {
        std::weak_ptr<State> weak = state_;
        const auto id = state_->add(std::move(observer));
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->remove(id);
        });
    }

    // The owner's action after each change and its notifications.
    void setAfterChange(std::function<void(const T&)> action) { afterChange_ = std::move(action); }

private:
    struct State {
        std::mutex mutex;
        std::map<unsigned long, Observer> observers;
        unsigned long next = 0;

        unsigned long add(Observer observer)
        {
            std::lock_guard lock(mutex);
            observers.emplace(next, std::move(observer));
            return next++;
        }
        void remove(unsigned long id)
        {
            std::lock_guard lock(mutex);
            observers.erase(id);
        }
        std::vector<Observer> snapshot()
        {
            std::lock_guard lock(mutex);
            std::vector<Observer> list;
            for (const auto& [id, observer] : observers)
                list.push_back(observer);
            return list;
        }
    };

    T value_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::function<void(const T&)> afterChange_;
};

}  // namespace tralmek::platform

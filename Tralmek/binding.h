// A two-way binding: how a control reads and writes its caller's storage.
#pragma once

#include <functional>

namespace tralmek::app {

template <typename T>
struct Binding {
    std::function<T()> get;
    std::function<void(T)> set;
};

}  // namespace tralmek::app

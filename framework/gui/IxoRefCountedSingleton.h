#pragma once
#include <cstdint>

// The counted set-up of the framework's singletons: the first Initialize makes the object,
// the last matching Uninitialize deletes it. Main thread only.

/// Makes instance with make() when count is 0; counts the call. True when instance exists.
template <class T, class Make> bool IxoRefInitialize(T*& instance, int32_t& count, Make make) {
    if (count == 0)
        instance = make();
    ++count;
    return instance != nullptr;
}

/// Uncounts one call and deletes instance at 0. False only when no call was left to match.
template <class T> bool IxoRefUninitialize(T*& instance, int32_t& count) {
    if (count <= 0)
        return false;
    if (--count == 0) {
        delete instance;
        instance = nullptr;
    }
    return true;
}

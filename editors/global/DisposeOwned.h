#pragma once
#include <memory>

/// Destroys a control (or menu) a page owns and lets it go; nothing when there is none. The
/// pages call it when they are destroyed; their destructors only free what is left.
template <class T> void DisposeOwned(std::unique_ptr<T>& owned) {
    if (owned) {
        owned->Destroy();
        owned.reset();
    }
}

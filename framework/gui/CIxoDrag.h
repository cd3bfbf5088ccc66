#pragma once
#include <cstdint>

/// The drag token: while it exists windows take drags; it is the sender of every drag callback.
///
/// Threads: main thread only.
class CIxoDrag {
public:
    static CIxoDrag* sm_pInstance;
    static int32_t sm_iRefCount;

    /// The first call makes the token; calls are counted.
    static bool Initialize();
    /// The last matching call deletes the token; false only when nothing was left to match.
    static bool Uninitialize();

private:
    CIxoDrag() = default;
};

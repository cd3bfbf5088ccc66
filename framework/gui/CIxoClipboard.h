#pragma once
#include <cstdint>
#include <string>

/// Typed byte blocks on the system clipboard, and the registry of type names that clipboard
/// and drags share.
///
/// Only blocks this process put there are read back, and only with their exact size.
/// Threads: main thread only (RegisterType and GetTypeName may be called from any thread).
class CIxoClipboard {
public:
    CIxoClipboard() = default;
    virtual ~CIxoClipboard() = default;

    /// No effect; true.
    bool Open(void* owner) {
        (void)owner;
        return true;
    }
    bool Close() { return true; }
    /// Empties the clipboard and puts a copy of size bytes under type.
    bool SetData(uint32_t type, const void* data, int32_t size);
    /// Copies the block of that type into buffer. False unless the clipboard holds a block of
    /// that type from this process of exactly size bytes.
    bool GetData(uint32_t type, void* buffer, int32_t size);
    /// True when the clipboard holds a block of that type from this process.
    static bool IsFormatAvailable(uint32_t type);

    /// The code of a type name: one non-zero code per distinct name, the same for the whole run.
    static uint32_t RegisterType(const char* name);
    /// The name registered under code; empty for an unknown code.
    static std::string GetTypeName(uint32_t type);
};

#pragma once
#include <memory>

/// Per-user preference store of one application: 32-bit integers and strings read by name with
/// a default and written by name.
///
/// The application id is "<organisation> <application>" (for example "Vesk Q7 Viziz Editor"):
/// the store is the INI file of that organisation and application in the user's configuration
/// folder. Values written become permanent with Synchronize or Close. Strings are UTF-8.
/// Threads: main thread only.
class CIxoPreferences {
public:
    CIxoPreferences();
    virtual ~CIxoPreferences();
    CIxoPreferences(const CIxoPreferences&) = delete;
    CIxoPreferences& operator=(const CIxoPreferences&) = delete;

    /// False for a null or empty id. Opening an open object reopens it under the new id.
    bool Open(const char* applicationId);
    bool IsOpen() const;

    /// The stored integer; the default when not open, nothing is stored, or what is stored is
    /// not an integer that fits 32 bits.
    int ReadInteger(const char* name, int defaultValue) const;
    /// Copies the stored string (size bytes with the terminator). When not open, nothing is
    /// stored, it is not a string or it does not fit, copies defaultValue cut to size - 1.
    void ReadString(const char* name, char* destination, int size, const char* defaultValue) const;
    void WriteInteger(const char* name, int value);
    void WriteString(const char* name, const char* value);
    void Synchronize();
    /// Synchronises and closes; nothing when not open.
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

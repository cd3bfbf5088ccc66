#pragma once
#include <cstdint>
#include <memory>

class CIxoKeyListener;

/// The keyboard focus: the one key listener that receives the keys windows pass on, and the
/// widget that holds the toolkit's focus for it.
///
/// The target is a QWidget* seen as void* (public headers carry no toolkit types). A target that
/// is deleted is forgotten with it, so a later ReleaseFocus never touches a dead widget.
///
/// Threads: main thread only.
class CIxoKey {
public:
    static CIxoKey* sm_pInstance;
    static int32_t sm_iRefCount;

    static bool Initialize();
    static bool Uninitialize();

    virtual ~CIxoKey();

    /// Nothing when listener already has the focus; otherwise releases the old holder silently,
    /// focuses target (may be null) and tells listener OnIxoKeyGetFocus.
    void SetFocus(CIxoKeyListener* listener, void* target);
    /// Forgets the listener without telling it and takes the toolkit focus off the target.
    void ReleaseFocus();
    CIxoKeyListener* GetFocus() const { return m_pFocus; }
    /// The stored target, null once it was deleted.
    void* GetFocusTarget() const;

    /// Hand the key to the focused listener; false when nobody has the focus.
    virtual bool OnKeyDown(int32_t code, int32_t modifiers);
    virtual bool OnKeyUp(int32_t code, int32_t modifiers);
    virtual bool OnKeyChar(int32_t code, int32_t modifiers);
    /// Tells the focused listener it lost the focus, then forgets listener and target.
    virtual void OnKeyLostFocus();

protected:
    CIxoKey();

private:
    struct Impl;
    CIxoKeyListener* m_pFocus = nullptr;
    std::unique_ptr<Impl> m_pImpl;
};

#pragma once
#include <cstdint>

class CIxoKey;

/// What receives key events while it holds the keyboard focus: layers and controls.
///
/// Every default does nothing and returns false; true means consumed. Main thread only.
class CIxoKeyListener {
public:
    virtual ~CIxoKeyListener() = default;

    virtual bool OnIxoKeyDown(CIxoKey*, int32_t, int32_t) { return false; }
    virtual bool OnIxoKeyUp(CIxoKey*, int32_t, int32_t) { return false; }
    virtual bool OnIxoKeyChar(CIxoKey*, int32_t, int32_t) { return false; }
    virtual bool OnIxoKeyGetFocus(CIxoKey*) { return false; }
    virtual bool OnIxoKeyLostFocus(CIxoKey*) { return false; }
};

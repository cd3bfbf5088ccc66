#pragma once
#include "CIxoWindowLayer.h"
#include <cstdint>

class CIxoBmp;
class CIxoControl;

/// Creation record of a window's message window (eight words). The editors pass
/// {5, 164, 0, 0, 1, 1, 0, null}.
struct tagMessageWindowParam {
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iWidth;        ///< 0: 170
    int32_t m_iHeight;       ///< 0: 30
    int32_t m_bBeside;       ///< non-zero: beside the current control
    int32_t m_bAutoWidth;    ///< non-zero: width from the longer line
    int32_t m_iTimeOut;      ///< ms, 0: 200
    CIxoControl* m_pControl; ///< initial current control, may be null
};

/// The two-line box that names a control and shows its value, beside the control under the
/// pointer or at a fixed place, fading out after it is hidden.
///
/// The window's 30 ms timer does all drawing (OnTimer). Main thread only; text changes and
/// drawing take "Semaphore".
class CMessageWindowLayer : public CIxoWindowLayer {
public:
    static constexpr int32_t kDefaultWidth = 170;
    static constexpr int32_t kDefaultHeight = 30;
    static constexpr int32_t kDefaultTimeOut = 200;
    static constexpr int32_t kTickMs = 30;
    static constexpr int kTextSize = 32;

    CMessageWindowLayer() = default;

    /// A w x h layer over the window's client area, configured from param (may be null).
    bool Create(CIxoWindow* window, int32_t w, int32_t h, const tagMessageWindowParam* param);
    using CIxoWindowLayer::Create;
    bool OnCreate() override { return true; }
    bool OnDestroy() override { return true; }

    void SetMessage(const char* caption, const char* value);
    void ShowMessage() { m_bShowing = true; }
    void HideMessage() { m_bShowing = false; }
    void SetWindowControl(CIxoControl* control) { m_pControl = control; }
    void SetWindowPosition(int32_t x, int32_t y, int32_t w, int32_t h);
    void SetModePosition(int32_t mode) { m_bBeside = mode != 0; }
    void SetModeWidth(int32_t mode) { m_bAutoWidth = mode != 0; }
    void SetTimeOut(int32_t ms) { m_iTimeOut = ms == 0 ? kDefaultTimeOut : ms; }
    /// One tick: full box while showing, fading after HideMessage, then erased.
    void OnTimer();

    int32_t CalcWindowWidth() const;
    void CalcWindowPosition(int32_t w, int32_t* x, int32_t* y) const;
    bool IsShowing() const { return m_bShowing; }
    bool IsDrawn() const { return m_bDrawn; }
    int32_t GetCountdown() const { return m_iCountdown; }
    /// The opacity of the box last drawn (0..255).
    int32_t GetLastOpacity() const { return m_iLastOpacity; }
    const tagIxoRect& GetLastRect() const { return m_sLastRect; }
    const char* GetCaption() const { return m_acCaption; }
    const char* GetValue() const { return m_acValue; }

private:
    void DrawMessageWindow(int32_t opacity);
    void ClearLastBox(bool copy);

    CIxoBmp** m_ppBmp = nullptr;
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    int32_t m_iWidth = kDefaultWidth;
    int32_t m_iHeight = kDefaultHeight;
    bool m_bBeside = false;
    bool m_bAutoWidth = false;
    CIxoControl* m_pControl = nullptr;
    int32_t m_iTimeOut = kDefaultTimeOut;
    int32_t m_iLayerWidth = 0;
    int32_t m_iLayerHeight = 0;
    bool m_bShowing = false;
    bool m_bDrawn = false;
    int32_t m_iCountdown = 0;
    int32_t m_iLastOpacity = 0;
    char m_acCaption[kTextSize] = {};
    char m_acValue[kTextSize] = {};
    tagIxoRect m_sLastRect{0, 0, 0, 0};
};

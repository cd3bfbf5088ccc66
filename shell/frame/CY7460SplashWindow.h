#pragma once
#include "CIxoWindow.h"

class CY7460SplashLayer;

/// The 400 x 300 picture in the middle of the desktop while the application starts.
class CY7460SplashWindow : public CIxoWindow {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    CY7460SplashWindow() = default;
    ~CY7460SplashWindow() override;

    /// Centred on the desktop, no menu bar and no parent.
    bool Create(CIxoApp* app);
    bool OnCreate() override;
    void OnDestroy() override;

    /// Top-left corner on a desktop (left, top, right, bottom).
    static tagIxoPoint PlaceOnDesktop(const tagIxoRect& desktop);
    CY7460SplashLayer* GetLayer() const { return m_pLayer; }

private:
    CY7460SplashLayer* m_pLayer = nullptr;
};

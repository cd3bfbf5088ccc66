#pragma once
#include "CToolLayer.h"

/// The version window's layer: the picture and the version text. No controls. Main thread
/// only.
class CVersionInfoLayer : public CToolLayer {
public:
    static constexpr const char* kVersion = "1.0.2";

    CVersionInfoLayer() : CToolLayer("BG_VersionInfo") {}

    bool Create(CBaseWindow* window);
    using CBaseLayer::Create;
    bool OnIxoMouseLButtonDown(CIxoMouse*, int32_t, int32_t, int32_t) override { return false; }

private:
    void DrawContent() override;
};

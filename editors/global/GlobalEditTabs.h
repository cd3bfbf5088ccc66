#pragma once
#include <cstdint>
#include <memory>

class CBaseLayer;
class CCustomPageButton;
class CIxoBmp;
class CIxoControlListener;

/// Where a row of the global editor's page tabs stands; the tabs' look is the same everywhere.
struct tagGlobalEditTabsPlace {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t backX;
    int32_t backY;
    uint32_t frameColor;
    bool dragSwitch; ///< a drag resting over a tab selects it
};

/// Makes the tab row over back, reporting to listener, and adds it to the layer (framework and
/// custom control lists alike). It starts hidden.
std::unique_ptr<CCustomPageButton> MakeGlobalEditTabs(CBaseLayer* layer,
                                                      const tagGlobalEditTabsPlace& place,
                                                      CIxoBmp* back, int32_t id,
                                                      CIxoControlListener* listener);

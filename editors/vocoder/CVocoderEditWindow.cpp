#include "CVocoderEditWindow.h"
#include "CVocoderEditLayer.h"
#include "CWindowManager.h"
#include <cstdio>

namespace {

using V = CBaseValueLayer;
constexpr tagValueParameter kNoBadge{0, nullptr, 0, 0};
constexpr tagValueParameter kDirect{1, V::GetDirectValue, 9, 0};
constexpr tagValueParameter kCentred{1, V::GetDirectValue, 9, -63};
constexpr tagValueParameter kPan{1, V::GetPanValue, 10, 0};
constexpr tagValueParameter kLevel{1, V::GetDirectValue, 11, 0};
constexpr tagValueParameter kHoldOdd{1, V::GetFormantHoldValue, 12, 0};
constexpr tagValueParameter kHoldEven{1, V::GetFormantHoldValue, 13, 0};

#define Q7_16(x) x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x
#define Q7_HOLDS                                                                                   \
    kHoldOdd, kHoldEven, kHoldOdd, kHoldEven, kHoldOdd, kHoldEven, kHoldOdd, kHoldEven, kHoldOdd,  \
        kHoldEven, kHoldOdd, kHoldEven, kHoldOdd, kHoldEven, kHoldOdd, kHoldEven

} // namespace

const tagValueParameter CVocoderEditValueLayer::sm_mValueParameter[73] = {
    kDirect,       kDirect,  kDirect,  kDirect,  kCentred,    kDirect,  kDirect,
    kDirect,       kDirect,  kDirect,  kCentred, Q7_16(kPan), kNoBadge, kNoBadge,
    kNoBadge,      kNoBadge, kNoBadge, kNoBadge, kNoBadge,    kNoBadge, kNoBadge,
    Q7_16(kLevel), Q7_HOLDS, kNoBadge, kNoBadge, kNoBadge,    kNoBadge, kNoBadge,
};

#undef Q7_16
#undef Q7_HOLDS

bool CVocoderEditValueLayer::Create(CBaseWindow* window, CBaseLayer* target) {
    SetValueParameter(sm_mValueParameter, 73);
    return CBaseValueLayer::Create(window, target);
}

bool CVocoderEditWindow::Create(const char* title, int32_t x, int32_t y,
                                const tagWindowParam& param, int32_t program) {
    return CreateChild(title, x, y, param, program, -1, WINKIND_VOCODER_EDIT, kWidth, kHeight);
}

bool CVocoderEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate() || !MakeMainLayer(new CVocoderEditLayer()))
        return false;
    MakeValueLayer<CVocoderEditValueLayer>();
    FinishLayers(380, 57, kRecord);
    return true;
}

void CVocoderEditWindow::GetTitleSuffix(char* buffer, int size) {
    std::snprintf(buffer, size_t(size), " Vocoder");
}

CVocoderEditLayer* CVocoderEditWindow::Layer() const {
    return static_cast<CVocoderEditLayer*>(m_pMainLayer);
}

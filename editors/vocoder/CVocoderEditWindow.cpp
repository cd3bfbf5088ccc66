#include "CVocoderEditWindow.h"
#include "CMessageWindowLayer.h"
#include "CProgram.h"
#include "CVocoderEditLayer.h"
#include "CWindowManager.h"
#include "ProgramWindowCommon.h"
#include "SGlobal.h"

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
    m_sWindowParam = param;
    m_iX = x;
    m_iY = y;
    m_iProgram = program;
    m_iSub = -1;
    const tagWindowId parent =
        param.m_pParent ? param.m_pParent->GetWindowId() : SetWindowId(0, 1, 0, 0, 0, 0);
    m_sWindowId = SetWindowId(parent.m_uLibrary, parent.m_uBank, uint32_t(program), uint32_t(-1),
                              WINKIND_VOCODER_EDIT, 0);
    if (!CBaseWindow::Create(title, x, y, kWidth, kHeight, kChildAttributes,
                             g_sGlobal.m_apMenuBar[1], param.m_pFrame))
        return false;
    SetWindowTitle();
    m_bEnabled = true;
    RegistToWindowManager();
    m_bReady = true;
    return true;
}

bool CVocoderEditWindow::OnCreate() {
    if (!CBaseWindow::OnCreate())
        return false;
    auto* layer = new CVocoderEditLayer();
    m_pMainLayer = layer;
    if (!layer->Create(this)) {
        m_pMainLayer = nullptr;
        RemoveLayer(layer, false);
        layer->Destroy();
        delete layer;
        return false;
    }
    layer->Show(true);
    auto* values = new CVocoderEditValueLayer();
    if (values->Create(this, layer))
        m_pValueLayer = values;
    else
        delete values;
    tagMessageWindowParam message{380, 57, 0, 0, 1, 1, 0, nullptr};
    CreateMessageWindow(&message);
    if (CProgram* program = layer->GetProgramRecord())
        SetWindowInfo(&program->m_sData.m_asWindowInfo[kRecord]);
    return true;
}

void CVocoderEditWindow::OnDestroy() {
    WaitInitializing();
    m_bEnabled = false;
    DeleteFromWindowManager();
    SetWindowInfo(nullptr);
    if (m_pValueLayer)
        m_pValueLayer->ClearTargetLayer();
    CBaseWindow::OnDestroy();
}

bool CVocoderEditWindow::OnClose() {
    if (m_sWindowParam.m_pParent)
        m_sWindowParam.m_pParent->OnChildClose(this);
    return CBaseWindow::OnClose();
}

void CVocoderEditWindow::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                           CWindowManagerListener* sender) {
    CBaseWindow::OnMessageReceived(bus, message, sender);
    OnProgramWindowMessage(*this, message);
}

void CVocoderEditWindow::SetWindowTitle() {
    FormatProgramWindowTitle(*this, " Vocoder", m_acTitle, sizeof(m_acTitle));
    SetTitle(m_acTitle);
}

CVocoderEditLayer* CVocoderEditWindow::Layer() const {
    return static_cast<CVocoderEditLayer*>(m_pMainLayer);
}

/*
 * Shows the newest log lines and a light that flares up and fades. A WINMSG_ADD_LOG message runs
 * UpdateLog, which refills the lines and sets the light to full; BeforeDraw then dims it by one
 * step per tick. A full redraw runs UpdateLog too, so it also relights the light.
 */
#include "CStatusLogLayer.h"
#include "AppBitmaps.h"

#include "CCustomAnalogLed.h"
#include "CCustomStaticText.h"
#include "CIxoOffscreenContext.h"
#include "CLogManager.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"

namespace {
constexpr int32_t kWidth = 594;
constexpr int32_t kHeight = 175;
constexpr int32_t kLogLineSize = 256;
} // namespace

bool CStatusLogLayer::Create(CBaseWindow* window) {
    return CreateToolLayer(kWidth, kHeight, LAYERKIND_LAYER, true, window);
}

bool CStatusLogLayer::MakeControls() {
    int32_t id = 0;
    for (int32_t i = 0; i < kLineCount; ++i) {
        // The lines are ten pixels apart, from y 65 for the first to 145 for the ninth.
        tagCustomStaticTextParam param{19,
                                       65 + 10 * i,
                                       92,
                                       AppBitmap("LcdCharWhite"),
                                       m_pBackground,
                                       AppBitmap("LcdCharWhiteDim")};
        auto* line = new CCustomStaticText();
        // Kept in the array before Create, so that DestroyControls also frees a line whose Create
        // failed.
        m_apLine[i] = line;
        if (!line->Create(&param, id++, 0))
            return false;
        AddControl(line, false);
        AddCustomControl(line);
        line->Show(false);
        line->m_pListener = this;
    }
    // The light takes the values 0 to kLightFull, hence kLightFull + 1 steps.
    tagIxoCtrlLedParam led{571,           49,  0,  0, AppBitmap("LedStepRed"),
                           m_pBackground, 568, 54, 0, kLightFull + 1};
    m_pLight = new CCustomAnalogLed();
    if (!m_pLight->Create(&led, id++, 0))
        return false;
    AddControl(m_pLight, false);
    AddCustomControl(m_pLight);
    m_pLight->Show(false);
    m_pLight->m_pListener = this;
    m_iLightStep = 0;
    m_pLight->SetIntValue(0, false);
    return true;
}

void CStatusLogLayer::DestroyControls() {
    // Off the layer's list first, so that it holds no deleted control.
    RemoveAllCustomControls();
    if (m_pLight) {
        m_pLight->Destroy();
        delete m_pLight;
        m_pLight = nullptr;
    }
    for (auto*& line : m_apLine) {
        if (!line)
            continue;
        line->Destroy();
        delete line;
        line = nullptr;
    }
}

void CStatusLogLayer::UpdateLog() {
    if (g_sGlobal.m_pLogManager) {
        char text[kLogLineSize];
        int32_t next = 0;
        for (int32_t age = kLineCount - 1; age >= 0; --age)
            if (g_sGlobal.m_pLogManager->GetLog(text, sizeof text, age) && m_apLine[next])
                m_apLine[next++]->SetPtrValue(text, true);
    }
    m_iLightStep = kLightFull;
    if (m_pLight)
        m_pLight->SetIntValue(m_iLightStep, true);
}

void CStatusLogLayer::OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                                        CWindowManagerListener* sender) {
    CBaseLayer::OnMessageReceived(bus, message, sender);
    if (message.m_iId == WINMSG_ADD_LOG)
        UpdateLog();
}

bool CStatusLogLayer::BeforeDraw() {
    // From 15 the light needs 15 ticks to reach 0 and is then left alone.
    if (m_iLightStep > 0) {
        --m_iLightStep;
        if (m_pLight)
            m_pLight->SetIntValue(m_iLightStep, true);
    }
    return true;
}

void CStatusLogLayer::DrawContent() {
    DrawLogo(GetOffscreenContext(), GetWidth());
    // Fills the lines on the first draw, before any log message has arrived.
    UpdateLog();
}

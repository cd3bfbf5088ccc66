/*
 * Feeds the two MIDI text fields of a tool layer. On each tick CToolLayer::OnTimer calls
 * BeforeDraw, which compares the window's texts with the copies last shown and hands over the
 * changed ones. MakeControls and DestroyControls build and free the fields.
 */
#include "CMidiMonitorLayer.h"
#include "AppBitmaps.h"

#include "CCustomEditText.h"
#include "CIxoOffscreenContext.h"
#include "CSemaphoreLock.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include <cstring>

namespace {
constexpr int32_t kWidth = 594;
constexpr int32_t kHeight = 175;
constexpr int32_t kFieldY[2] = {88, 130};
} // namespace

bool CMidiMonitorLayer::Create(CBaseWindow* window, const CMidiMonitorText* texts) {
    m_pTexts = texts;
    return CreateToolLayer(kWidth, kHeight, LAYERKIND_LAYER, true, window);
}

bool CMidiMonitorLayer::MakeControls() {
    CCustomEditText** fields[2] = {&m_pIn, &m_pOut};
    for (int32_t i = 0; i < 2; ++i) {
        tagCustomEditTextParam param{
            20,      kFieldY[i], AppBitmap("LcdCharWhite"),   m_pBackground, 94, 0, 127,
            nullptr, 0,          AppBitmap("LcdCharWhiteDim")};
        // Stored before Create, so that DestroyControls can find the field even when Create fails.
        auto* field = new CCustomEditText();
        *fields[i] = field;
        if (!field->Create(&param, i, 0))
            return false;
        AddControl(field, false);
        AddCustomControl(field);
        field->Show(false);
        field->m_pListener = this;
    }
    return true;
}

void CMidiMonitorLayer::DestroyControls() {
    // The controls are taken off the layer's list before they are deleted.
    RemoveAllCustomControls();
    for (CCustomEditText** field : {&m_pIn, &m_pOut}) {
        if (!*field)
            continue;
        (*field)->Destroy();
        delete *field;
        *field = nullptr;
    }
}

void CMidiMonitorLayer::ShowIfChanged(int32_t which, const char* text, char* shown,
                                      CCustomEditText* field) {
    // Compares the whole buffer, bytes after the terminator included, so both must be kTextSize
    // long. The field is given the layer's own copy, not the buffer that other threads write.
    if (std::memcmp(text, shown, CMidiMonitorText::kTextSize) == 0)
        return;
    std::memcpy(shown, text, CMidiMonitorText::kTextSize);
    ++m_aiFieldSets[which];
    if (field)
        field->SetPtrValue(shown, true);
}

bool CMidiMonitorLayer::BeforeDraw() {
    if (!m_pTexts)
        return true;
    CSemaphoreLock lock(g_sGlobal.m_pMidiMonitorSemaphore);
    // False makes OnTimer drop this tick; a pending full redraw stays pending for the next one.
    if (!lock.IsHeld())
        return false;
    ShowIfChanged(0, m_pTexts->GetMidiInText(), m_acInShown, m_pIn);
    ShowIfChanged(1, m_pTexts->GetMidiOutText(), m_acOutShown, m_pOut);
    return true;
}

void CMidiMonitorLayer::DrawContent() {
    DrawLogo(GetOffscreenContext(), GetWidth());
}

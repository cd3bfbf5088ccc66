/*
 * Shows one picture of a strip per value and reports presses without changing the value itself.
 * Create ties the value range to the frame count, while the parameter calls read and write the
 * creation record by word index. A press captures the mouse and opens an edit; release or loss of
 * capture reports its end.
 */
#include "CIxoCtrlLed.h"
#include "CIxoControlListener.h"
#include "IxoCtrlShared.h"
#include <iterator>

namespace {
using Record = tagIxoCtrlLedParam;

// The record's words by index; the two bitmap words are pointers.
int32_t Record::*const kWords[] = {
    &Record::x, &Record::y,     &Record::width, &Record::height,   nullptr,
    nullptr,    &Record::backX, &Record::backY, &Record::reserved, &Record::frames};
constexpr int32_t kBmpWord = 4;
constexpr int32_t kBackBmpWord = 5;

// Null for an index outside the table and for both bitmap words, so GetParameter answers 0 for
// these.
int32_t Record::*WordOf(int32_t index) {
    return index >= 0 && index < int32_t(std::size(kWords)) ? kWords[index] : nullptr;
}
} // namespace

CIxoCtrlLed::CIxoCtrlLed() : CIxoCtrlBitmapStrip(tagIxoCtrlLedParam{}) {}

bool CIxoCtrlLed::Create(const tagIxoCtrlLedParam* param, int32_t id, int32_t extra) {
    if (!param || !param->bmp || !CreateStrip(param, param->frames, 1, id, extra))
        return false;
    SetMinIntValue(0);
    // Values are frame numbers: four frames give 0..3.
    SetMaxIntValue(param->frames - 1);
    return true;
}

void CIxoCtrlLed::Destroy() {
    CIxoControl::Destroy();
    m_sParam = {};
}

void CIxoCtrlLed::DrawUnderStrip(CIxoDrawContext* context) {
    CIxoCtrlBitmapStrip::DrawUnderStrip(context);
    // Colour 0 means no fill; any other is painted over the base class's background.
    if (m_uBackColor) {
        context->SetBrushColor(m_uBackColor);
        context->FillRect(m_sRect.left, m_sRect.top, IxoGetRectWidth(&m_sRect),
                          IxoGetRectHeight(&m_sRect));
    }
}

int32_t CIxoCtrlLed::GetParameter(int32_t index) const {
    const auto word = WordOf(index);
    return word ? m_sParam.*word : 0;
}

// Bitmap words take the pointer, the others the value. Only the record changes: a new frame count
// leaves the maximum from Create as it was, and no redraw is flagged.
void CIxoCtrlLed::SetParameter(int32_t index, int32_t value, void* pointer, bool) {
    if (index == kBmpWord)
        m_sParam.bmp = static_cast<CIxoBmp*>(pointer);
    else if (index == kBackBmpWord)
        m_sParam.backBmp = static_cast<CIxoBmp*>(pointer);
    else if (const auto word = WordOf(index))
        m_sParam.*word = value;
}

bool CIxoCtrlLed::OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlReleaseKeyFocus();
    IxoCtrlSetCapture(this);
    // The press bit is added to the report only, so the listener must mask it off to get the
    // value.
    IxoCtrlReportBeginEdit(this, m_iValue | kIxoCtrlPressBit);
    return true;
}

bool CIxoCtrlLed::OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int x, int y, int32_t modifiers) {
    return OnIxoMouseLButtonDown(mouse, x, y, modifiers);
}

bool CIxoCtrlLed::OnIxoMouseLButtonUp(CIxoMouse*, int, int, int32_t) {
    // Reported while the capture is still held, and without the press bit.
    IxoCtrlReportEndEdit(this, m_iValue);
    IxoCtrlReleaseCapture(this);
    return true;
}

bool CIxoCtrlLed::OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) {
    return IxoCtrlPassMouseMove(this, x, y, modifiers);
}

bool CIxoCtrlLed::OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) {
    return IxoCtrlPassRButtonDown(this, x, y, modifiers);
}

bool CIxoCtrlLed::OnIxoMouseLostCapture(CIxoMouse*) {
    IxoCtrlReportEndEdit(this, m_iValue);
    return true;
}

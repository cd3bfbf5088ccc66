/*
 * Changes an item's caption and selected flag, setting the redraw mark only when they differ from
 * before; copying a whole item always sets it.
 */
#include "CIxoCtrlListItem.h"
#include <cstring>

void CIxoCtrlListItem::SetCaption(const char* text) {
    const char* source = text ? text : "";
    // The cut comes before the comparison, so setting the same 300-character text twice marks
    // nothing the second time.
    const size_t n = strnlen(source, kMaxCaption);
    if (m_sCaption.size() == n && m_sCaption.compare(0, n, source, n) == 0)
        return;
    m_sCaption.assign(source, n);
    m_bNeedDraw = true;
}

void CIxoCtrlListItem::SetSelected(bool on) {
    if (m_bSelected != on)
        m_bNeedDraw = true;
    m_bSelected = on;
}

void CIxoCtrlListItem::Assign(const CIxoCtrlListItem& other) {
    m_bEnabled = other.m_bEnabled;
    m_bVisible = other.m_bVisible;
    SetCaption(other.GetCaption());
    m_bSelected = other.m_bSelected;
    m_iUserValue = other.m_iUserValue;
    m_pUserData = other.m_pUserData;
    m_pIcon = other.m_pIcon;
    m_iIndex = other.m_iIndex;
    m_bHold = other.m_bHold;
    m_bDropTarget = other.m_bDropTarget;
    m_iReserved = other.m_iReserved;
    m_bNeedDraw = true;
}

#pragma once
#include <cstdint>
#include <string>

class CIxoBmp;

/// One cell of a CIxoCtrlList: a one-line caption with its flags and the owner's data.
///
/// The list owns its items; the owner sets the selected flag when the list asks it to.
/// Main thread only.
class CIxoCtrlListItem {
public:
    static constexpr size_t kMaxCaption = 256;

    /// Replaces the caption (cut to 256 characters) and marks the item when it differs.
    void SetCaption(const char* text);
    const char* GetCaption() const { return m_sCaption.c_str(); }
    /// Marks the item when the flag changes.
    void SetSelected(bool on);
    bool IsSelected() const { return m_bSelected; }
    /// Copies every field of other and marks the item.
    void Assign(const CIxoCtrlListItem& other);

    bool m_bEnabled = true;
    bool m_bVisible = true;
    bool m_bSelected = false;
    int32_t m_iUserValue = 0;
    void* m_pUserData = nullptr;
    CIxoBmp* m_pIcon = nullptr;
    bool m_bNeedDraw = true;
    int32_t m_iIndex = 0;
    bool m_bHold = false;
    bool m_bDropTarget = false;
    int32_t m_iReserved = 0;

private:
    std::string m_sCaption;
};

#pragma once
#include "CChildEditLayer.h"
#include "CChildEditWindow.h"
#include "CCustomEditText.h"
#include "CIxoPopupMenu.h"
#include "placement/KnobAssignPlacement.h"
#include <array>

/// Four destination fields for the synthesizer's assignable knobs: what the timbre and the
/// vocoder strips share. A subclass says where the knobs are stored and how a destination is
/// named.
class CKnobAssignLayer : public CChildEditLayer {
public:
    static constexpr int kKnobCount = 4;
    static constexpr int32_t kWidth = q7::placement::knob_assign::kWidth;
    static constexpr int32_t kHeight = q7::placement::knob_assign::kHeight;

    bool Create(CIxoWindow* window);
    using CChildEditLayer::Create;
    bool OnCreate() override;
    bool OnIxoCtrlMouseLButtonDown(CIxoControl* control, int32_t x, int32_t y,
                                   int32_t modifiers) override;
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t x, int32_t y, int32_t modifiers) override;
    void ShowEditMessage(int32_t i, CIxoControl* control, int32_t value) override;

    /// The name of destination index; false outside the list.
    virtual bool GetDestinationText(int index, char* buffer, int size) = 0;
    int32_t GetDestinationCount() const { return m_iDestinationCount; }
    CCustomEditText* Field(int knob) { return &m_fields[knob]; }

protected:
    /// The bindings of the four knobs (row, first index), the destination count, the
    /// background, the message caption ("KNOB %d ASSIGN") and the selected-character font.
    void Configure(int32_t row, int32_t firstIndex, int32_t destinations, const char* background,
                   const char* caption, const char* selectedFont);
    /// The menu a click opens; the timbre strip makes it anew so it follows the LFO names.
    virtual CIxoPopupMenu* OpenMenu() = 0;
    virtual void CloseMenu(CIxoPopupMenu*) {}
    void FillMenu(CIxoPopupMenu* menu);

    static void OnKnobAssignChanged(CIxoControl* control, int32_t value, CBaseLayer* layer);

    /// A stored destination outside the list shows clipped (true) or leaves the field as it
    /// was (false).
    bool m_bClipDestination = true;

private:
    static const std::array<ChangedProc, kKnobCount> sm_pChangedProc;
    tagControlParameter m_aBinding[kKnobCount] = {};
    int32_t m_iDestinationCount = 0;
    const char* m_pCaption = nullptr;
    const char* m_pSelectedFont = nullptr;
    CCustomEditText m_fields[kKnobCount];
};

/// The timbre strip: 46 destinations at (kRowTimb1Composed + timbre, 0..3); the two LFO
/// frequency entries read as sync notes while their LFO follows the tempo.
class CDetailEditLayer : public CKnobAssignLayer {
public:
    explicit CDetailEditLayer(int32_t timbre);
    bool GetKnobAssignText(int index, char* buffer, int size);
    bool GetDestinationText(int index, char* buffer, int size) override {
        return GetKnobAssignText(index, buffer, size);
    }
    /// Every field again: an LFO's sync switch renames destinations without changing them.
    void CheckParameter() override { ValueInitialize(); }

protected:
    CIxoPopupMenu* OpenMenu() override;
    void CloseMenu(CIxoPopupMenu* menu) override { delete menu; }

private:
    int32_t m_iTimbre;
};

/// The vocoder strip: 11 destinations at the four kCombVocoderKnobAssign fields, one menu for the
/// window's life.
class CProgramDetailEditLayer : public CKnobAssignLayer {
public:
    CProgramDetailEditLayer();
    ~CProgramDetailEditLayer() override;
    bool GetDestinationText(int index, char* buffer, int size) override;

protected:
    CIxoPopupMenu* OpenMenu() override;

private:
    CIxoPopupMenu m_menu;
    bool m_bMenuFilled = false;
};

/// Window kind 9, one per timbre 0 or 1, record 5 + timbre.
class CDetailEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kRecord = 5;
    bool Create(const char* title, int32_t x, int32_t y, tagWindowParam param, int32_t program,
                int32_t timbre);
    bool OnCreate() override;
    CDetailEditLayer* Layer() const { return static_cast<CDetailEditLayer*>(m_pMainLayer); }

protected:
    void GetTitleSuffix(char* buffer, int size) override;
};

/// Window kind 14, one per program, record 22.
class CProgramDetailEditWindow : public CChildEditWindow {
public:
    static constexpr int32_t kRecord = 22;
    bool Create(const char* title, int32_t x, int32_t y, tagWindowParam param, int32_t program);
    bool OnCreate() override;
    CProgramDetailEditLayer* Layer() const {
        return static_cast<CProgramDetailEditLayer*>(m_pMainLayer);
    }

protected:
    void GetTitleSuffix(char* buffer, int size) override;
};

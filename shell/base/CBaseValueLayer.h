#pragma once
#include "CBaseLayer.h"
#include <cstdint>

/// Writes the badge text of a value into out, which holds CBaseValueLayer::kBadgeTextSize
/// bytes; user is the record's last word.
using ValueFormatter = void (*)(char* out, int value, int user);

/// One badge of a value layer (four words), indexed by the target control's creation number.
struct tagValueParameter {
    int32_t m_iEnabled; ///< 0: no badge
    ValueFormatter m_pFormatter;
    int32_t m_iPosition; ///< placement code (see CBaseValueLayer::CalcBadgePosition)
    int32_t m_iUser;
};

/// An overlay that draws a small value badge beside each control of its target layer and
/// redraws the badges whose values changed when message 7 or 14 arrives for its program.
///
/// Locks: "ValueLayerSemaphore" (the target and the arrays) is always taken before
/// "Semaphore" (drawing); nothing takes them in the other order. Main thread only.
class CBaseValueLayer : public CBaseLayer {
public:
    static constexpr int kBadgeTextSize = 32;
    static constexpr int32_t kBadgeHeight = 11;
    static constexpr uint32_t kFillColor = 0xCC000066u;
    static constexpr uint32_t kFrameColor = 0xFFFFFFFFu;

    CBaseValueLayer() = default;
    ~CBaseValueLayer() override;

    /// Lays the layer over target in window; false (and ready) without a target or when the
    /// layer cannot be made.
    bool Create(CBaseWindow* window, CBaseLayer* target);
    using CBaseLayer::Create;
    bool OnCreate() override;
    bool OnDestroy() override;
    int32_t GetEditType() override { return kEditTypeValueLayer; }
    void OnMessageReceived(CWindowManager* bus, tagWindowMessage message,
                           CWindowManagerListener* sender) override;

    /// The subclass's badge table; controls past its count have no badge.
    void SetValueParameter(const tagValueParameter* table, int32_t count);
    void ClearTargetLayer();
    void SetValuesDirty(bool dirty);
    void UpdateParameter();
    CBaseLayer* GetTargetLayer() const { return m_pTarget; }
    int32_t GetCount() const { return m_iCount; }
    const tagIxoRect* GetBadgeRect(int32_t i) const;
    /// The badge's top-left corner for a control rectangle, a badge width and a placement code.
    static tagIxoPoint CalcBadgePosition(const tagIxoRect& control, int32_t w, int32_t code);

    static void GetDirectValue(char* out, int value, int user);
    static void GetPanValue(char* out, int value, int user);
    static void GetPercentValue(char* out, int value, int user);
    static void GetFilterBalanceValue(char* out, int value, int user);
    static void GetArpGateTimeValue(char* out, int value, int user);
    static void GetArpStepVelocityValue(char* out, int value, int user);
    static void GetLfoFrequencyValue(char* out, int value, int user);
    static void GetVibratoIntValue(char* out, int value, int user);
    static void GetFilterKeyTrkValue(char* out, int value, int user);
    static void GetFormantHoldValue(char* out, int value, int user);

protected:
    void DrawValue(int32_t i, int32_t x, int32_t y, const char* text);

private:
    void FreeArrays();

    int32_t m_iCount = 0;
    int32_t* m_piLastValue = nullptr;
    bool* m_pbDirty = nullptr;
    tagIxoRect* m_psRect = nullptr;
    const tagValueParameter* m_pValueParameter = nullptr;
    int32_t m_iValueParameterCount = 0;
    CBaseLayer* m_pTarget = nullptr;
};

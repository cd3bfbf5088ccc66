#pragma once
#include "CIxoDragForwardingControl.h"

/// Creation record of a drag receiver (seven words).
struct tagIxoCtrlDragReceiverParam {
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iWidth;  ///< > 0
    int32_t m_iHeight; ///< > 0
    int32_t m_iType;   ///< the three last words only tell areas apart to the listener
    int32_t m_iNumber;
    int32_t m_iValue;
};

/// An invisible area that hands mouse moves and drags to its listener, offering the move
/// effect. Main thread only.
class CIxoCtrlDragReceiver : public CIxoDragForwardingControl {
public:
    CIxoCtrlDragReceiver() = default;

    bool Create(const tagIxoCtrlDragReceiverParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    void Draw(CIxoDrawContext*) override {}
    void Erase(CIxoDrawContext*) override {}

    int32_t GetReceiverType() const { return m_sParam.m_iType; }
    int32_t GetReceiverNumber() const { return m_sParam.m_iNumber; }
    int32_t GetReceiverValue() const { return m_sParam.m_iValue; }

    bool OnIxoMouseMove(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;

protected:
    void BeforeForwardDrag(EIxoDragMessage message, int x, int y, int* effect) override;

private:
    tagIxoCtrlDragReceiverParam m_sParam{};
};

#pragma once
#include "CIxoControl.h"
#include "IxoCtrlShared.h"

/// The first words of every graph's creation record: its box and the background under it. The
/// records extend it; their tables still give every word in order.
struct tagIxoCtrlGraphBox {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    CIxoBmp* backBmp; ///< null: the rectangle is cleared instead
    int32_t backX;
    int32_t backY;
};

/// Base of the graphs that draw into their box over its background (formant, LFO, envelope).
///
/// tParam is the graph's creation record, a tagIxoCtrlGraphBox extended. Each graph computes its
/// points in CalcPoints and draws them in DrawGraph; presses and moves go to the listener unless
/// the graph takes them. Main thread only.
template <class tParam> class CIxoCtrlGraph : public CIxoControl {
public:
    /// Back to the default record.
    void Destroy() override {
        m_sParam = *m_pInitParam;
        CIxoControl::Destroy();
    }
    void Draw(CIxoDrawContext* context) override {
        if (!context || !m_bVisible)
            return;
        IxoCtrlDrawBackground(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY);
        // Nothing a graph draws may reach the controls around it.
        context->SetClipRect(m_sRect);
        DrawGraph(context);
        context->ClearClipRect();
    }
    /// Puts the background back; without one nothing is drawn.
    void Erase(CIxoDrawContext* context) override {
        if (context)
            IxoCtrlDrawFrame(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY,
                             nullptr, 0);
    }
    /// Recomputes the points from what the setters stored.
    void Calc(bool redraw) {
        CalcPoints();
        if (redraw)
            m_bNeedDraw = true;
    }

    bool OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t modifiers) override {
        return m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers);
    }
    bool OnIxoMouseLButtonUp(CIxoMouse*, int x, int y, int32_t modifiers) override {
        return m_pListener && m_pListener->OnIxoCtrlMouseLButtonUp(this, x, y, modifiers);
    }
    bool OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) override {
        return m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers);
    }

    const tParam& GetParam() const { return m_sParam; }

protected:
    /// initParam (a static record) is what a destroyed graph goes back to.
    explicit CIxoCtrlGraph(const tParam& initParam)
        : m_sParam(initParam), m_pInitParam(&initParam) {}

    /// Copies the record, places the graph in its box and marks it created.
    void PlaceGraph(const tParam* param, int32_t id, int32_t extra) {
        m_sParam = *param;
        m_sRect = {param->x, param->y, param->x + param->width, param->y + param->height};
        m_iId = id;
        m_iExtraValue = extra;
        m_bCreated = true;
    }

    virtual void CalcPoints() = 0;
    virtual void DrawGraph(CIxoDrawContext* context) const = 0;

    tParam m_sParam;

private:
    const tParam* m_pInitParam;
};

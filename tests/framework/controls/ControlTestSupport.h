#pragma once
// Shared pieces of the control tests: strips whose frames are told apart by colour, a layer to
// draw into, and a listener that logs what a control reports.
#include "CIxoBmp.h"
#include "CIxoControl.h"
#include "CIxoControlListener.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindow.h"
#include "CIxoWindowLayer.h"
#include "QtInput.h"
#include <QCoreApplication>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using ReportLog = std::vector<std::string>;

/// Opaque colour of frame f of a test strip.
inline uint32_t FrameColour(int f) {
    return 0xFF000000u | (uint32_t(f + 1) * 0x010305u & 0x00FFFFFFu);
}

inline void FillBmp(CIxoBmp* bmp, int x, int y, int w, int h, uint32_t colour) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            std::memcpy(bmp->GetPixelPtr() + row * bmp->GetRowBytes() + col * 4, &colour, 4);
}

/// frames frames of w x h, frame f filled with FrameColour(f).
inline std::unique_ptr<CIxoBmp> MakeStrip(int w, int h, int frames) {
    auto bmp = std::make_unique<CIxoBmp>();
    EXPECT_TRUE(bmp->Create(w, h * frames));
    for (int f = 0; f < frames; ++f)
        FillBmp(bmp.get(), 0, f * h, w, h, FrameColour(f));
    return bmp;
}

inline std::unique_ptr<CIxoBmp> MakeFilled(int w, int h, uint32_t colour) {
    auto bmp = std::make_unique<CIxoBmp>();
    EXPECT_TRUE(bmp->Create(w, h));
    FillBmp(bmp.get(), 0, 0, w, h, colour);
    return bmp;
}

/// Logs reports as "begin", "end", "value N" (N as signed), "down x,y", "move x,y", "rdown x,y".
class CReportListener : public CIxoControlListener {
public:
    void OnIxoCtrlIntValueChanged(CIxoControl*, int32_t value) override {
        m_log.push_back("value " + std::to_string(value));
    }
    void OnIxoCtrlBeginEdit(CIxoControl*) override { m_log.push_back("begin"); }
    void OnIxoCtrlEndEdit(CIxoControl*) override { m_log.push_back("end"); }
    bool OnIxoCtrlDefaultIntValueRequired(CIxoControl*, int32_t* value) override {
        if (!m_bHasDefault)
            return false;
        *value = m_iDefault;
        return true;
    }
    bool OnIxoCtrlMouseLButtonDown(CIxoControl*, int32_t x, int32_t y, int32_t) override {
        m_log.push_back(At("down", x, y));
        return m_bTakeDown;
    }
    bool OnIxoCtrlMouseLButtonDoubleClick(CIxoControl*, int32_t x, int32_t y, int32_t) override {
        m_log.push_back(At("double", x, y));
        return m_bTakeDouble;
    }
    bool OnIxoCtrlMouseMove(CIxoControl*, int32_t x, int32_t y, int32_t) override {
        if (m_bLogMoves)
            m_log.push_back(At("move", x, y));
        return false;
    }
    bool OnIxoCtrlMouseRButtonDown(CIxoControl*, int32_t x, int32_t y, int32_t) override {
        m_log.push_back(At("rdown", x, y));
        return false;
    }

    /// The reports since the last call, without the listener's own mouse entries.
    ReportLog Take(bool keepMouse = false) {
        ReportLog out;
        for (auto& entry : m_log)
            if (keepMouse || entry.rfind("value", 0) == 0 || entry == "begin" || entry == "end")
                out.push_back(entry);
        m_log.clear();
        return out;
    }

    ReportLog m_log;
    bool m_bTakeDown = false;
    bool m_bTakeDouble = false;
    bool m_bLogMoves = false;
    bool m_bHasDefault = false;
    int32_t m_iDefault = 0;

private:
    static std::string At(const char* what, int x, int y) {
        return std::string(what) + " " + std::to_string(x) + "," + std::to_string(y);
    }
};

/// A shown 200 x 200 layer with the mouse and key singletons; controls are added to it.
class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        ASSERT_TRUE(m_layer.Create(0, 0, 200, 200, nullptr));
        m_layer.Show(false);
    }
    void TearDown() override {
        m_layer.RemoveAllControls();
        if (CIxoMouse::sm_pInstance->GetCapture())
            CIxoMouse::sm_pInstance->ReleaseCapture();
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    /// Adds (once), shows and paints control; ends any press left over.
    void Place(CIxoControl* control) {
        if (Mouse()->GetCapture())
            Mouse()->ReleaseCapture();
        m_listener.m_log.clear();
        control->m_bCreated = true;
        if (!control->m_pLayer) {
            ASSERT_TRUE(m_layer.AddControl(control, false));
        }
        control->Show(false);
        control->m_pListener = &m_listener;
        control->Update(true, false);
    }

    uint32_t Pixel(int x, int y) const {
        CIxoBmp* bmp = m_layer.GetOffscreenContext()->GetBmp();
        uint32_t p;
        std::memcpy(&p, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
        return p;
    }

    CIxoMouse* Mouse() const { return CIxoMouse::sm_pInstance; }
    bool Holds(CIxoControl* control) const {
        return Mouse()->GetCapture() == static_cast<CIxoMouseListener*>(control);
    }

    CIxoWindowLayer m_layer;
    CReportListener m_listener;
};

/// A shown, active top-level window of w x h that holds layer (made anew at 0, 0 over the whole
/// window), so that input reaches the controls through the toolkit (QtInput). The layer's
/// controls must be removed before the window goes.
class CControlWindow {
public:
    CControlWindow(CIxoWindowLayer* layer, int w, int h) : m_pLayer(layer) {
        m_pLayer->Destroy();
        m_pWindow = new CIxoWindow();
        EXPECT_TRUE(m_pWindow->Create("Controls", 20, 20, w, h, 9, nullptr, nullptr, nullptr));
        EXPECT_TRUE(m_pLayer->Create(0, 0, w, h, m_pWindow));
        m_pLayer->Show(false);
        EXPECT_NE(QtInput::Prepare(m_pWindow), nullptr);
    }
    ~CControlWindow() {
        m_pWindow->RemoveAllLayers(false);
        m_pLayer->Destroy();
        m_pWindow->Destroy(); // deletes itself
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    CControlWindow(const CControlWindow&) = delete;
    CControlWindow& operator=(const CControlWindow&) = delete;
    CIxoWindow* Get() const { return m_pWindow; }

private:
    CIxoWindowLayer* m_pLayer;
    CIxoWindow* m_pWindow = nullptr;
};

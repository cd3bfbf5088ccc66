#pragma once
// What the tool windows need of a running application, made by hand: the semaphores, the bus,
// the timer (ticked by the test), the log, the shared images and the start-up's openers.
#include "CAppMain.h"
#include "CIxoBmp.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoSemaphore.h"
#include "CIxoWindow.h"
#include "CIxoWindowLayer.h"
#include "CLogManager.h"
#include "CMMTimer.h"
#include "CMdiFrameWindow.h"
#include "CMidiMonitorWindow.h"
#include "CStatusLogWindow.h"
#include "CVersionInfoWindow.h"
#include "CWindowManager.h"
#include "SGlobal.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline CAppMain& TestApp() {
    static CAppMain app;
    return app;
}

class ToolWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        CIxoDrawContext::Initialize();
        g_sGlobal.m_pSemaphore = &m_lock;
        g_sGlobal.m_pMidiMonitorSemaphore = &m_monitorLock;
        g_sGlobal.m_pMessageSemaphore = &m_messageLock;
        ASSERT_TRUE(m_bus.Create());
        g_sGlobal.m_pWindowManager = &m_bus;
        g_sGlobal.m_bMessageEnabled = true;
        ASSERT_TRUE(m_timer.Create());
        g_sGlobal.m_pMMTimer = &m_timer;
        CLogManager::SetClock([](int& h, int& m, int& s) { h = 12, m = 34, s = 56; });
        g_sGlobal.m_pLogManager = &m_log;
        TestApp().LoadImages();
        m_frame.SetApplication(&TestApp());
        ASSERT_TRUE(m_frame.Create("Q7", 0, 0, 1024, 768, 0, nullptr));
        g_sGlobal.m_pMainFrame = &m_frame;
    }
    void TearDown() override {
        // Whatever a test left open goes the way the exit takes it.
        for (CIxoWindow* w : {Window(g_sGlobal.m_pStatusLogWindow),
                              Window(g_sGlobal.m_pVersionInfoWindow), Window(MonitorWindow())})
            if (auto* base = dynamic_cast<CBaseWindow*>(w))
                base->Destroy(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (CIxoBmp*& bmp : g_sGlobal.m_apBmp) {
            delete bmp;
            bmp = nullptr;
        }
        m_bus.Destroy();
        CLogManager::SetClock(nullptr);
        CIxoSemaphore::SetPlainWaitMs(CIxoSemaphore::kDefaultPlainWaitMs);
        g_sGlobal = SGlobal{};
        CIxoDrawContext::Uninitialize();
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    template <class T> static CIxoWindow* Window(T* window) { return window; }
    static CMidiMonitorWindow* MonitorWindow() {
        return dynamic_cast<CMidiMonitorWindow*>(g_sGlobal.m_pMidiMonitorWindow);
    }

    /// One 30 ms tick, with the bus's queue delivered first.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_bus.ExecuteSendMessage();
            m_timer.Execute();
        }
    }
    /// Adds a log line and lets the bus deliver its notice.
    void AddLog(const std::string& text) {
        m_log.AddLog(text.c_str());
        m_bus.ExecuteSendMessage();
    }
    /// The close box of the frame's child window with that title.
    static void CloseBox(const char* title) {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == title) {
                sub->close();
                return;
            }
        ADD_FAILURE() << "no window " << title;
    }

    static uint32_t LayerPixel(CIxoWindowLayer* layer, int x, int y) {
        CIxoBmp* bmp = layer->GetOffscreenContext()->GetBmp();
        uint32_t p;
        std::memcpy(&p, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
        return p;
    }
    /// The w x h area at (x, y) of the layer's bitmap.
    static std::vector<uint32_t> Area(CIxoWindowLayer* layer, int x, int y, int w, int h) {
        std::vector<uint32_t> out;
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col)
                out.push_back(LayerPixel(layer, col, row));
        return out;
    }
    /// True when the w x h area at (x, y) of the layer equals the same area of bmp.
    static bool SameAs(CIxoWindowLayer* layer, CIxoBmp* bmp, int x, int y, int w, int h) {
        for (int row = y; row < y + h; ++row)
            for (int col = x; col < x + w; ++col) {
                uint32_t p;
                std::memcpy(&p, bmp->GetPixelPtr() + row * bmp->GetRowBytes() + col * 4, 4);
                if (p != LayerPixel(layer, col, row))
                    return false;
            }
        return true;
    }

    CIxoSemaphore m_lock{0, 1, "Semaphore"};
    CIxoSemaphore m_monitorLock{0, 1, "MidiMonitorSemaphore"};
    CIxoSemaphore m_messageLock{0, 1, "MessageSemaphore"};
    CMdiFrameWindow m_frame;
    CWindowManager m_bus;
    CMMTimer m_timer;
    CLogManager m_log;
};

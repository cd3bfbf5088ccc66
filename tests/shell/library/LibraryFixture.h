#pragma once
// Runs the application offscreen with its preferences in a temporary folder and gives a test
// body the frame to make library windows in; the application quits when the body returns.
#include "CAlert.h"
#include "CAppMain.h"
#include "CEditorApp.h"
#include "CLibraryWindow.h"
#include "CMdiFrameWindow.h"
#include "CWindowManager.h"
#include "SGlobal.h"
#include "TempDir.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline CAppMain& TestApp() {
    static CEditorApp app;
    return app;
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path()));
        std::filesystem::create_directories(m_dir.File("Vesk"));
        std::ofstream(m_dir.File("Vesk/Q7 Viziz Editor.ini"))
            << "[General]\nStatusLogWindowShow=0\nMidiMonitorWindowShow=0\n";
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_alerts.push_back(r.heading + ": " + r.text);
            for (size_t i = 0; i < r.buttons.size(); ++i)
                if (r.buttons[i] == m_button)
                    return int(i);
            return r.cancelButton >= 0 ? r.cancelButton : 0;
        });
    }
    void TearDown() override { CAlert::SetResponder(nullptr); }

    void Run(const std::function<void()>& body) {
        QTimer::singleShot(0, [&] {
            body();
            // Whatever the body left open closes without questions.
            m_button = "Don't Save";
            TestApp().OnMacQuit();
        });
        EXPECT_EQ(TestApp().Run(), 0);
    }
    static void Tick() {
        QApplication::processEvents();
        if (g_sGlobal.m_pWindowManager)
            g_sGlobal.m_pWindowManager->ExecuteSendMessage();
        QApplication::processEvents();
    }
    static CMdiFrameWindow* Frame() { return TestApp().GetFrame(); }

    TempDir m_dir;
    std::vector<std::string> m_alerts;
    std::string m_button = "OK"; // the alert button the test presses
};

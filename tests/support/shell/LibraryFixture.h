#pragma once
// Runs the application offscreen with its preferences in a temporary folder and gives a test
// body the frame to make library windows in; the application quits when the body returns.
#include "CAlert.h"
#include "CBank.h"
#include "CBankList.h"
#include "CIxoPopupMenu.h"
#include "CLibraryWindow.h"
#include "CMdiFrameWindow.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CWindowManager.h"
#include "SGlobal.h"
#include "TempDir.h"
#include "TestApp.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

/// The preferences of a test run: no tool window opens by itself.
inline const std::string kQuietSettings = "StatusLogWindowShow=0\nMidiMonitorWindowShow=0\n";

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path()));
        std::filesystem::create_directories(m_dir.File("Vesk"));
        WriteSettings(kQuietSettings);
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_alerts.push_back(r.heading + ": " + r.text);
            for (size_t i = 0; i < r.buttons.size(); ++i)
                if (r.buttons[i] == m_button)
                    return int(i);
            return r.cancelButton >= 0 ? r.cancelButton : 0;
        });
    }
    /// A popup handler a test installs goes with it.
    void TearDown() override {
        CIxoPopupMenu::SetTrackHandler(nullptr);
        CAlert::SetResponder(nullptr);
    }

    /// The application's preferences file, its general section holding lines (key=value, each
    /// ending in a newline).
    void WriteSettings(const std::string& lines) {
        std::ofstream(m_dir.File("Vesk/Q7 Viziz Editor.ini")) << "[General]\n" << lines;
    }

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
    /// A library window turned to its global page showing sub-page subPage, the bus delivered.
    static CLibraryWindow* ShowGlobalPage(CLibraryWindow* window, int subPage) {
        window->ChangeCurrentPage(1, false);
        window->ChangeGlobalPage(subPage, false);
        Tick();
        return window;
    }
    /// Program i of the program bank of a library window.
    static CProgram& Program(CLibraryWindow* w, int i) {
        return w->GetBankList()->GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[i];
    }

    TempDir m_dir;
    std::vector<std::string> m_alerts;
    std::string m_button = "OK"; // the alert button the test presses
};

#pragma once
// A window for the tests: records its hooks in a log that outlives it (the window deletes
// itself when it is disposed of) and answers OnCreate and OnClose as told.
#include "CIxoWindow.h"
#include "RecordingControl.h"

class CTestWindow : public CIxoWindow {
public:
    explicit CTestWindow(EventLog* log) : m_pLog(log) {}
    ~CTestWindow() override { m_pLog->push_back("deleted"); }

    bool OnCreate() override {
        m_pLog->push_back("OnCreate");
        return m_bAcceptCreate;
    }
    void OnDestroy() override {
        m_pLog->push_back("OnDestroy");
        CIxoWindow::OnDestroy();
    }
    void OnPostDestroy() override {
        m_pLog->push_back("OnPostDestroy");
        CIxoWindow::OnPostDestroy();
    }
    bool OnClose() override {
        m_pLog->push_back("OnClose");
        return m_bAcceptClose;
    }
    void OnActivated() override { m_pLog->push_back("OnActivated"); }
    void OnDeactivated() override { m_pLog->push_back("OnDeactivated"); }
    bool OnGetMinSize(int32_t* w, int32_t* h) override {
        *w = 300;
        *h = 200;
        return m_bGiveMinSize;
    }

    bool m_bAcceptCreate = true;
    bool m_bAcceptClose = true;
    bool m_bGiveMinSize = false;

private:
    EventLog* m_pLog;
};

/*
 * Turns each recorded call into a line such as "ctl down 5,5" and answers from public flags that a
 * test can change between events. Control and layers append to the same vector, so the order of
 * entries is the order in which the window's routing reached them. By default the control takes
 * mouse and drag events while the layer lets them pass, which makes the whole path down the stack
 * visible. The log is not owned and has to outlive the doubles.
 */
#pragma once
// Test doubles for the window tests: a control and a layer that write what reaches them into a
// shared log and take events as told.
#include "CIxoControl.h"
#include "CIxoDrawContext.h"
#include "CIxoWindowLayer.h"
#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

// Tests compare these lines as whole strings, so a change of spacing or word order breaks their
// expectations.
inline std::string At(const char* what, const std::string& who, int x, int y) {
    return who + " " + what + " " + std::to_string(x) + "," + std::to_string(y);
}

class CRecordingControl : public CIxoControl {
public:
    // Marks the control as created and visible directly, so it works as soon as it is added to a
    // layer, with no Create call. The rectangle is in the layer's coordinates; a colour of 0 means
    // the control paints nothing.
    CRecordingControl(EventLog* log, std::string name, tagIxoRect rect, uint32_t colour = 0)
        : m_pLog(log), m_sName(std::move(name)), m_uColour(colour) {
        m_sRect = rect;
        m_bCreated = true;
        m_bVisible = true;
    }

    bool OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t) override {
        Log("down", x, y);
        return m_bTakeMouse;
    }
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse*, int x, int y, int32_t) override {
        Log("double", x, y);
        return m_bTakeMouse;
    }
    bool OnIxoMouseLButtonUp(CIxoMouse*, int x, int y, int32_t) override {
        Log("up", x, y);
        return m_bTakeMouse;
    }
    // The effect is written whatever the return value says, so a test can accept the drag and
    // still offer no effect, or refuse it with an effect set.
    bool OnIxoDragTrackingEnterWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                      int* effect) override {
        Log("enter", x, y);
        *effect = m_iEffect;
        return m_bTakeDrag;
    }
    bool OnIxoDragTrackingInWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                   int* effect) override {
        Log("in", x, y);
        *effect = m_iEffect;
        return m_bTakeDrag;
    }
    // A leave carries no position, so the entry is just the name and the word.
    bool OnIxoDragTrackingLeaveWindow(CIxoDrag*) override {
        m_pLog->push_back(m_sName + " leave");
        return false;
    }
    bool OnIxoDragReceive(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t, int* effect) override {
        Log("drop", x, y);
        *effect = m_iEffect;
        return m_bTakeDrop;
    }
    void Draw(CIxoDrawContext* context) override {
        // Counts the call even if the context is null or there is no colour to paint.
        ++m_iDraws;
        if (context && m_uColour) {
            context->SetBrushColor(m_uColour);
            // Fills at the rectangle's own position: drawing uses layer coordinates, whereas mouse
            // positions arrive relative to the control.
            context->FillRect(m_sRect.left, m_sRect.top, m_sRect.right - m_sRect.left,
                              m_sRect.bottom - m_sRect.top);
        }
    }
    void Erase(CIxoDrawContext*) override { ++m_iErases; }

    bool m_bTakeMouse = true;
    bool m_bTakeDrag = true;
    bool m_bTakeDrop = true;
    // Handed out by enter, move and drop alike; change it between events to play a target that
    // changes its mind.
    int m_iEffect = 0;
    int m_iDraws = 0;
    int m_iErases = 0;

private:
    void Log(const char* what, int x, int y) { m_pLog->push_back(At(what, m_sName, x, y)); }

    EventLog* m_pLog;
    std::string m_sName;
    uint32_t m_uColour;
};

// Releases and drag moves are not overridden, so they leave no entry for a layer; a missing "up"
// does not mean that none was sent. Creation is not logged either, so "OnCreate" in a log comes
// from the window.
class CRecordingLayer : public CIxoWindowLayer {
public:
    // Makes only the object. A test that needs a bitmap or a place in a window calls Create
    // itself, and Destroy at the end.
    CRecordingLayer(EventLog* log, std::string name) : m_pLog(log), m_sName(std::move(name)) {}

    bool OnIxoMouseLButtonDown(CIxoMouse*, int x, int y, int32_t) override {
        m_pLog->push_back(At("down", m_sName, x, y));
        return m_bTakeMouse;
    }
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse*, int x, int y, int32_t) override {
        m_pLog->push_back(At("double", m_sName, x, y));
        return m_bTakeMouse;
    }
    bool OnIxoMouseRButtonDown(CIxoMouse*, int x, int y, int32_t) override {
        m_pLog->push_back(At("rdown", m_sName, x, y));
        return m_bTakeMouse;
    }
    // Refuses and leaves the effect alone, so the layer does not disturb the effect a control has
    // set.
    bool OnIxoDragTrackingEnterWindow(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t,
                                      int*) override {
        m_pLog->push_back(At("enter", m_sName, x, y));
        return false;
    }
    bool OnIxoDragTrackingLeaveWindow(CIxoDrag*) override {
        m_pLog->push_back(m_sName + " leave");
        return false;
    }
    bool OnIxoDragReceive(CIxoDrag*, CIxoDragFlavor*, int x, int y, int32_t, int*) override {
        m_pLog->push_back(At("drop", m_sName, x, y));
        return false;
    }
    bool OnCreate() override { return m_bAcceptCreate; }
    bool OnDestroy() override { return m_bAcceptDestroy; }
    // The entry is written before the base class does its own work, which still has to run for the
    // layer to be properly detached.
    void OnRemoveFromParent(CIxoWindow* window) override {
        m_pLog->push_back(m_sName + " removed");
        CIxoWindowLayer::OnRemoveFromParent(window);
    }

    // False, unlike the control, so a press goes on to the layers below unless a test sets it.
    bool m_bTakeMouse = false;
    bool m_bAcceptCreate = true;
    bool m_bAcceptDestroy = true;

private:
    EventLog* m_pLog;
    std::string m_sName;
};

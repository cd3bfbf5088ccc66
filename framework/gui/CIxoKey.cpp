/*
 * Routes key events to one listener at a time and keeps the toolkit focus on the widget that goes
 * with it. SetFocus drops the old holder, stores listener and target, moves the toolkit focus and
 * notifies the new listener last. The key handlers forward to that listener until ReleaseFocus or
 * OnKeyLostFocus forgets it.
 */
#include "CIxoKey.h"

#include <QPointer>
#include <QWidget>

#include "CIxoKeyListener.h"
#include "IxoRefCountedSingleton.h"

CIxoKey* CIxoKey::sm_pInstance = nullptr;
int32_t CIxoKey::sm_iRefCount = 0;

struct CIxoKey::Impl {
    // Guarded: clears itself when the widget is deleted.
    QPointer<QWidget> target;
    // Records that SetFocus has stored a target, even a null one; the guarded pointer cannot tell
    // this, since it also turns null when the widget dies.
    bool targetStored = false;
};

CIxoKey::CIxoKey() : m_pImpl(std::make_unique<Impl>()) {}

CIxoKey::~CIxoKey() = default;

bool CIxoKey::Initialize() {
    return IxoRefInitialize(sm_pInstance, sm_iRefCount, [] { return new CIxoKey(); });
}

bool CIxoKey::Uninitialize() {
    return IxoRefUninitialize(sm_pInstance, sm_iRefCount);
}

void CIxoKey::SetFocus(CIxoKeyListener* listener, void* target) {
    if (listener && listener == m_pFocus)
        return;
    if (m_pFocus)
        ReleaseFocus();
    m_pFocus = listener;
    auto* widget = static_cast<QWidget*>(target);
    m_pImpl->target = widget;
    m_pImpl->targetStored = true;
    if (widget) {
        widget->window()->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
    if (listener)
        listener->OnIxoKeyGetFocus(this);
}

void CIxoKey::ReleaseFocus() {
    if (!m_pImpl->targetStored)
        return;
    // Cleared before clearFocus, so that an OnKeyLostFocus call arriving meanwhile finds no
    // listener and notifies nobody.
    m_pFocus = nullptr;
    if (m_pImpl->target)
        m_pImpl->target->clearFocus();
}

void* CIxoKey::GetFocusTarget() const {
    return m_pImpl->target.data();
}

bool CIxoKey::OnKeyDown(int32_t code, int32_t modifiers) {
    return m_pFocus && m_pFocus->OnIxoKeyDown(this, code, modifiers);
}

bool CIxoKey::OnKeyUp(int32_t code, int32_t modifiers) {
    return m_pFocus && m_pFocus->OnIxoKeyUp(this, code, modifiers);
}

bool CIxoKey::OnKeyChar(int32_t code, int32_t modifiers) {
    return m_pFocus && m_pFocus->OnIxoKeyChar(this, code, modifiers);
}

void CIxoKey::OnKeyLostFocus() {
    if (!m_pFocus)
        return;
    m_pFocus->OnIxoKeyLostFocus(this);
    m_pFocus = nullptr;
    m_pImpl->target = nullptr;
    m_pImpl->targetStored = false;
}

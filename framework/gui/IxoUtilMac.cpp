#include "IxoUtilMac.h"

#include "IxoUtil.h"
#include <cstring>

#include "IxoAlertBox.h"
#include "IxoMdiFrameQt.h"
#include "IxoTextQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace {

// The old alerts took length-prefixed strings, so nothing past 255 characters ever showed.
std::string AlertText(const char* text) {
    return text != nullptr ? std::string(text, strnlen(text, 255)) : std::string();
}

QMessageBox::Icon ToBoxIcon(EIxoAlertIcon icon) {
    switch (icon) {
    case EIxoAlertIcon::Stop:
        return QMessageBox::Critical;
    case EIxoAlertIcon::Note:
        return QMessageBox::Information;
    case EIxoAlertIcon::Caution:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int IxoRunAlertBox(const tagIxoAlertBox& request) {
    if (QApplication::instance() == nullptr)
        return kIxoAlertBoxFailed;
    QWidget* over = QApplication::activeWindow();
    QMessageBox box(over ? over : IxoGetMainFrameWindow());
    box.setObjectName("IxoMessageBox");
    box.setIcon(ToBoxIcon(request.icon));
    box.setText(IxoTextToQString(request.heading.c_str()));
    if (!request.text.empty())
        box.setInformativeText(IxoTextToQString(request.text.c_str()));
    std::vector<QAbstractButton*> buttons;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        const bool isCancel = int(i) == request.cancelButton;
        buttons.push_back(
            box.addButton(IxoTextToQString(request.buttons[i].c_str()),
                          isCancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    if (buttons.empty())
        buttons.push_back(box.addButton(QMessageBox::Ok));
    if (request.defaultButton >= 0 && size_t(request.defaultButton) < buttons.size())
        box.setDefaultButton(static_cast<QPushButton*>(buttons[size_t(request.defaultButton)]));
    if (request.cancelButton >= 0 && size_t(request.cancelButton) < buttons.size())
        box.setEscapeButton(buttons[size_t(request.cancelButton)]);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == clicked)
            return int(i);
    return request.cancelButton >= 0 ? request.cancelButton : 0;
}

void IxoBeep() {
    QApplication::beep();
}

void ProcessMessage() {
    QCoreApplication::processEvents();
}

int IxoMessageBox(const char* text, const char* title) {
    tagIxoAlertBox box;
    box.heading = AlertText(title);
    box.text = AlertText(text);
    box.icon = EIxoAlertIcon::Caution;
    IxoRunAlertBox(box);
    return 1;
}

int IxoConvertQtModifiers(int qtModifiers) {
    static const struct {
        int qt;
        int ixo;
    } kMap[] = {{Qt::ShiftModifier, kIxoModifierShift},
                {Qt::ControlModifier, kIxoModifierCommand},
                {Qt::AltModifier, kIxoModifierOption},
                {Qt::MetaModifier, kIxoModifierControl}};
    int bits = 0;
    for (const auto& m : kMap)
        if (qtModifiers & m.qt)
            bits |= m.ixo;
    return bits;
}

int IxoGetCurrentKeyModifiers() {
    return IxoConvertQtModifiers(static_cast<int>(QGuiApplication::queryKeyboardModifiers()));
}

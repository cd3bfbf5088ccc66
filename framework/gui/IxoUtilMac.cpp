#include "IxoUtilMac.h"

#include "IxoUtil.h"
#include <algorithm>
#include <cstring>

#include "IxoAlertBox.h"
#include "IxoMdiFrameQt.h"
#include "IxoTextQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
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

// What the box shows of a text: the program's failure texts put a space before their colon
// ("Receive Program failed : Timeout"), and a line must not start with that colon. The space
// before a lone colon does not break; nothing else changes.
QString ShownText(const std::string& text) {
    static const QRegularExpression loneColon(QStringLiteral(" :(?=\\s|$)"));
    QString shown = IxoTextToQString(text.c_str());
    shown.replace(loneColon, QStringLiteral("\u00A0:"));
    return shown;
}

// The box is as wide as its heading; an explanation a little longer than that then broke
// into a ragged second line. Up to this width it stays on one line, past it it wraps.
constexpr int kOneLineTextWidth = 420;

void KeepShortTextOnOneLine(QMessageBox& box, const QString& text) {
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == text) {
            const int oneLine = label->fontMetrics().horizontalAdvance(text) + 2;
            label->setMinimumWidth(std::min(oneLine, kOneLineTextWidth));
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
    box.setText(ShownText(request.heading));
    if (!request.text.empty()) {
        box.setInformativeText(ShownText(request.text));
        KeepShortTextOnOneLine(box, box.informativeText());
    }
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

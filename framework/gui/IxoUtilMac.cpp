#include "IxoUtilMac.h"

#include "IxoUtil.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

namespace {
// The old alerts took length-prefixed strings, so nothing past 255 characters ever showed.
QString AlertText(const char* text) {
    if (!text)
        return {};
    return QString::fromUtf8(text).left(255);
}
} // namespace

void ProcessMessage() {
    QCoreApplication::processEvents();
}

int IxoMessageBox(const char* text, const char* title) {
    QMessageBox box(QMessageBox::Warning, QString(), AlertText(title), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName("IxoMessageBox");
    box.setInformativeText(AlertText(text));
    box.exec();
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

#include "IxoUtilMac.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

TEST(IxoUtilMac, MessageBoxShowsTitleAndCutTextAndReturnsOne) {
    QString shownTitle, shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownTitle = box->text();
        shownText = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    const std::string text(300, 't');
    EXPECT_EQ(IxoMessageBox(text.c_str(), "Receive Program failed"), 1);
    EXPECT_EQ(shownTitle, "Receive Program failed");
    EXPECT_EQ(shownText, QString(255, 't'));
}

TEST(IxoUtilMac, ProcessMessageRunsWaitingHandlers) {
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    QMetaObject::invokeMethod(
        qApp, [&] { ++ran; }, Qt::QueuedConnection);
    ProcessMessage();
    EXPECT_EQ(ran, 2);
}

TEST(IxoUtilMac, QtModifiersMapToTheFrameworkBits) {
    static const struct {
        int qt;
        int bits;
    } cases[] = {
        {Qt::NoModifier, 0},      {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 2}, {Qt::AltModifier, 4},
        {Qt::MetaModifier, 8},    {Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IxoConvertQtModifiers(c.qt), c.bits) << c.qt;
    EXPECT_EQ(IxoGetCurrentKeyModifiers() & ~15, 0);
}

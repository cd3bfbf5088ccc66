/*
 * Checks the alert boxes, the event pump and the modifier mapping under a live Qt application. A
 * box call does not return until its box is dismissed, so each box test first queues a zero-delay
 * timer. The timer fires inside the box's own event loop, copies what the box shows and clicks OK;
 * the call then returns and the copies are compared.
 */
#include "IxoAlertBox.h"
#include "IxoUtilMac.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace {

// The lines text breaks into at width, as a word-wrapping label breaks it.
QStringList Lines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // The width must be set before the next createLine, since it decides how much text this line
    // takes and so where the next one starts. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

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
    // Of the 300 characters given, the first 255 are shown.
    EXPECT_EQ(shownText, QString(255, 't'));
}

TEST(IxoUtilMac, AFailureTextNeverStartsALineWithItsColon) {
    const struct {
        const char* text;
        bool oneLine; // in the box as it opens
    } cases[] = {
        {"Receive All Data failed : Device inquiry error.", true},
        {"Receive Program failed : Timeout", true},
        {"Write All Formant Motion Data failed : Connected device is not Q7. Check the MIDI "
         "cable and the device chosen in the preferences, then try again.",
         false},
    };
    // The box's own label supplies the text, font and width, so that Lines breaks the text under
    // the same conditions as the box on screen.
    for (const auto& c : cases) {
        QString shown;
        QFont font;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The label is found by its content: it is the one whose text equals the box's
            // informative text.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == box->informativeText()) {
                    shown = label->text();
                    font = label->font();
                    width = label->contentsRect().width();
                }
            box->button(QMessageBox::Ok)->click();
        });
        tagIxoAlertBox box;
        box.heading = "Receive All Data Failed";
        box.text = c.text;
        // Blocks until the timer above has clicked OK; shown, font and width are filled in only
        // after this returns.
        IxoRunAlertBox(box);
        // Only what is shown changes: the colon's space does not break.
        EXPECT_EQ(QString(shown).replace(QChar(0xA0), ' '), c.text);
        const QStringList lines = Lines(shown, font, width);
        EXPECT_EQ(lines.size() == 1, c.oneLine)
            << c.text << " at " << width << ": " << lines.join('|').toStdString();
        // Nor at any width the box might take.
        for (int w = 40; w <= 600; w += 3)
            for (const QString& line : Lines(shown, font, w))
                EXPECT_FALSE(line.startsWith(':')) << c.text << " at " << w;
    }
}

TEST(IxoUtilMac, ProcessMessageRunsWaitingHandlers) {
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    QMetaObject::invokeMethod(
        qApp, [&] { ++ran; }, Qt::QueuedConnection);
    // One call has to run both kinds of waiting work, the expired timer and the queued call.
    ProcessMessage();
    EXPECT_EQ(ran, 2);
}

TEST(IxoUtilMac, QtModifiersMapToTheFrameworkBits) {
    // Bits add up: Shift with Alt gives 1 + 4 = 5, and the keypad flag, which has no framework
    // bit, drops out.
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
    // The keys held during a run are unknown, so this checks only that no bit above the low four
    // is set.
    EXPECT_EQ(IxoGetCurrentKeyModifiers() & ~15, 0);
}

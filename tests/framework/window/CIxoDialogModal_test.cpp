// A modal dialog blocks the other windows only while it shows.
#include "CIxoDialog.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct NoListener : CIxoDialogListener {
    void OnIxoDialogCommand(unsigned) override {}
    void OnIxoDialogClose() override {}
    void OnIxoDialogEscape() override {}
};

// Counts only the presses Qt really delivers to the widget; one held back by a modal window never
// gets as far as this handler.
struct PressCounter : QWidget {
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    int presses = 0;
};

TEST(CIxoDialogModal, AClosedDialogGivesTheOtherWindowsTheMouseBack) {
    PressCounter window;
    window.resize(100, 100);
    window.show();
    QApplication::processEvents();
    NoListener listener;
    CIxoDialog dialog;
    ASSERT_EQ(dialog.Load("main", "DialogThresholdInput", &listener), CIxoDialog::ELoad::Ok);
    dialog.Show(true);
    QApplication::processEvents();
    // The click enters at the window handle, so it takes the path of real window input, where Qt
    // applies modality.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(window.presses, 0) << "blocked while the dialog shows";

    ASSERT_TRUE(dialog.Close());
    QApplication::processEvents();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    // The count was still 0 after the blocked click, so 1 means that only the second click arrived
    // and the first was not kept for later.
    EXPECT_EQ(window.presses, 1);
}

} // namespace

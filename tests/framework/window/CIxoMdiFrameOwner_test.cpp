// What the frame lends the rest of the program: the parent of every dialog, and the client
// rectangle new windows are placed in.
#include "CIxoMdiFrameWindow.h"

#include <QApplication>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

#include "CIxoDialog.h"
#include "IxoMainDisplay.h"
#include "IxoUtil.h"

namespace {

struct NoListener : CIxoDialogListener {
    void OnIxoDialogCommand(unsigned) override {}
    void OnIxoDialogClose() override {}
    void OnIxoDialogEscape() override {}
};

// Qt::Dialog contains the Qt::Window bit, so the whole value is compared; a plain bit test would
// match ordinary windows too. The first match wins, so a caller should have just one dialog alive.
QWidget* DialogWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if ((w->windowFlags() & Qt::Dialog) == Qt::Dialog && !w->inherits("QMenu"))
            return w;
    return nullptr;
}

} // namespace

TEST(IxoMdiFrameOwner, DialogsStayOverTheFrameAndPlacesComeFromIt) {
    NoListener listener;
    tagIxoRect rect{-1, -1, -1, -1};
    EXPECT_FALSE(IxoGetFrameClientRect(&rect)) << "no frame yet";
    // A failed call leaves the caller's rectangle as it was.
    EXPECT_EQ(rect.left, -1);
    {
        // The inner scope ends this dialog before the next one loads, so that DialogWindow cannot
        // find the wrong one.
        CIxoDialog before;
        ASSERT_EQ(before.Load("main", "DialogProgress", &listener), CIxoDialog::ELoad::Ok);
        ASSERT_TRUE(DialogWindow());
        EXPECT_EQ(DialogWindow()->parentWidget(), nullptr);
    }

    // Made with new so that the test can delete the frame while the dialog object on the stack
    // lives on.
    auto* frame = new CIxoMdiFrameWindow();
    ASSERT_TRUE(frame->Create("Frame", 0, 0, 500, 400, 0, nullptr));
    EXPECT_EQ(CIxoMdiFrameWindow::GetMainFrame(), frame);
    tagIxoRect client{};
    frame->GetClientRect(&client);
    ASSERT_TRUE(IxoGetFrameClientRect(&rect));
    EXPECT_EQ((std::array{rect.left, rect.top, rect.right, rect.bottom}),
              (std::array{client.left, client.top, client.right, client.bottom}));

    CIxoDialog dialog;
    ASSERT_EQ(dialog.Load("main", "DialogProgress", &listener), CIxoDialog::ELoad::Ok);
    QWidget* window = DialogWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->parentWidget());
    // The parent may be a widget inside the main window, so window() climbs to the top-level one
    // that carries the title.
    EXPECT_EQ(window->parentWidget()->window()->windowTitle(), "Frame");
    EXPECT_TRUE(window->isWindow()) << "still a window of its own, over the frame";

    // The frame going first takes the dialog's window along; the dialog notices.
    delete frame;
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_EQ(CIxoMdiFrameWindow::GetMainFrame(), nullptr);
    EXPECT_FALSE(IxoGetFrameClientRect(&rect));
}

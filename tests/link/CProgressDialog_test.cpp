/*
 * Drives a progress dialog through pairs of maximum and progress and reads back the percentage its
 * bar shows, then checks that a comment set on the dialog can be read from its comment item.
 */
#include "CProgressDialog.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned long kSig = CModalDialog::kSignature;

TEST(ProgressDialog, BarShowsTheShareDoneWithTheRemainderDropped) {
    CProgressDialog dialog;
    ASSERT_EQ(dialog.ShowModalWindow(nullptr, true, nullptr), 0);
    EXPECT_EQ(dialog.GetItemProgress(kSig, CProgressDialog::kItemBar), 0);
    const struct {
        int maximum, progress, percent;
    } cases[] = {{16, 0, 0},      {16, 8, 50}, {16, 16, 100}, {128, 1, 0}, {128, 64, 50},
                 {145, 145, 100}, {1, 1, 100}, {1, 0, 0},     {0, 5, 0}};
    // The share is progress * 100 / maximum in whole numbers, so 1 of 128 (0.78) shows 0. A
    // maximum of 0 has no share, and 5 of 0 must show 0.
    for (auto& c : cases) {
        dialog.SetMaxProgress(c.maximum);
        dialog.SetProgress(c.progress);
        EXPECT_EQ(dialog.GetItemProgress(kSig, CProgressDialog::kItemBar), c.percent)
            << c.progress << "/" << c.maximum;
    }
    // Changing the maximum keeps the progress and recomputes the bar.
    dialog.SetProgress(8);
    // The last case left the maximum at 0; with 32 the kept 8 gives 800 / 32 = 25.
    dialog.SetMaxProgress(32);
    EXPECT_EQ(dialog.GetProgress(), 8);
    EXPECT_EQ(dialog.GetItemProgress(kSig, CProgressDialog::kItemBar), 25);
    dialog.SetComment("Receiving all programs...");
    char text[64];
    ASSERT_TRUE(dialog.GetItemText(kSig, CProgressDialog::kItemComment, text, sizeof text));
    EXPECT_STREQ(text, "Receiving all programs...");
    EXPECT_TRUE(dialog.Destroy());
}

} // namespace

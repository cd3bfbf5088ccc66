/*
 * Checks which listener gets key events as the keyboard focus moves. The tests feed codes straight
 * into the shared CIxoKey instance, and recorders log the calls so that their order can be
 * compared whole. The fixture pairs Initialize with Uninitialize around each of its tests; the
 * counting test depends on this, as it expects to start from zero.
 */
#include "CIxoKey.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "CIxoKeyListener.h"

namespace {

struct Recorder : CIxoKeyListener {
    std::vector<std::string> calls;
    bool OnIxoKeyChar(CIxoKey*, int32_t code, int32_t mods) override {
        calls.push_back("char " + std::to_string(code) + " " + std::to_string(mods));
        // The listener's answer becomes the result of OnKeyChar, so true here and false in
        // OnIxoKeyDown show up in the checks.
        return true;
    }
    bool OnIxoKeyDown(CIxoKey*, int32_t code, int32_t) override {
        calls.push_back("down " + std::to_string(code));
        return false;
    }
    bool OnIxoKeyGetFocus(CIxoKey*) override {
        calls.push_back("get");
        return false;
    }
    bool OnIxoKeyLostFocus(CIxoKey*) override {
        calls.push_back("lost");
        return false;
    }
};

class KeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoKey::Initialize();
        key = CIxoKey::sm_pInstance;
    }
    void TearDown() override { CIxoKey::Uninitialize(); }
    CIxoKey* key = nullptr;
};

} // namespace

TEST_F(KeyTest, KeysReachTheFocusedListener) {
    Recorder a, b;
    EXPECT_FALSE(key->OnKeyChar('x', 0));
    key->SetFocus(&a, nullptr);
    EXPECT_TRUE(key->OnKeyChar('x', 0));
    EXPECT_FALSE(key->OnKeyDown(13, 2));
    // Recorder does not override a key-up call, so nothing is logged for it.
    EXPECT_FALSE(key->OnKeyUp(13, 2));
    // Taking the focus again changes nothing; another listener takes it silently.
    key->SetFocus(&a, nullptr);
    key->SetFocus(&b, nullptr);
    // 'x' is code 120. There is one "get" despite two SetFocus calls, and no "lost" when b takes
    // over.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"get", "char 120 0", "down 13"}));
    EXPECT_EQ(b.calls, std::vector<std::string>{"get"});
    key->OnKeyLostFocus();
    EXPECT_EQ(b.calls.back(), "lost");
    EXPECT_EQ(key->GetFocus(), nullptr);
    EXPECT_FALSE(key->OnKeyChar('y', 0));
    key->OnKeyLostFocus();
    // With no holder left, the second loss reaches nobody.
    EXPECT_EQ(b.calls.size(), 2u);
}

TEST_F(KeyTest, ReleaseIsSilentAndSurvivesADeletedTarget) {
    Recorder a;
    auto* edit = new QLineEdit();
    key->SetFocus(&a, edit);
    EXPECT_EQ(key->GetFocusTarget(), edit);
    // Deleting the widget must empty the stored target, or the getter would return a dangling
    // pointer.
    delete edit;
    EXPECT_EQ(key->GetFocusTarget(), nullptr);
    key->ReleaseFocus();
    EXPECT_EQ(key->GetFocus(), nullptr);
    // ReleaseFocus sends no "lost", unlike OnKeyLostFocus.
    EXPECT_EQ(a.calls, std::vector<std::string>{"get"});
}

TEST(CIxoKey, InitializeIsCounted) {
    EXPECT_FALSE(CIxoKey::Uninitialize());
    CIxoKey::Initialize();
    CIxoKey::Initialize();
    CIxoKey::Uninitialize();
    EXPECT_NE(CIxoKey::sm_pInstance, nullptr);
    CIxoKey::Uninitialize();
    EXPECT_EQ(CIxoKey::sm_pInstance, nullptr);
}

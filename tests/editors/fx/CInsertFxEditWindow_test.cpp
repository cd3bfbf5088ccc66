// The insert-effect editor on a program made here: type menus, wide types, EQ texts and the
// panel swap.
#include "CAppMain.h"
#include "CCustomEditText.h"
#include "CCustomSwitch.h"
#include "CFxParamLayer.h"
#include "CInsertFxEditWindow.h"
#include "CIxoClipboard.h"
#include "CIxoDrag.h"
#include "CIxoMouse.h"
#include "CIxoPopupMenu.h"
#include "FxEditFixture.h"
#include "IxoDragMime.h"
#include "OneInsertFxRecord.h"
#include "ParamFuncProg.h"
#include "QtDrag.h"
#include <QDragEnterEvent>
#include <QMimeData>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives the insert-effect editor through its layer's handlers and through mouse and drag events,
// then checks the program record, the panels, the cursor and the drawn pixels. Row 25 addresses
// timbre 0's insert effects: effect 1 has its on flag at index 0, its type at 1 and its parameters
// from 16, effect 2 has them at 48, 49 and from 64, and the EQ values start at 96. A test stores
// what it needs before opening the editor, and pumps events after an action before it looks at
// panels or activation.
constexpr int kRow = 25;

class InsertFxEditTest : public FxEditTest {
protected:
    // The first editor is kept out of m_windows, so it has to be destroyed here, before the base
    // fixture takes down what the editor was opened on.
    void TearDown() override {
        if (m_editor)
            m_editor->Destroy(false);
        FxEditTest::TearDown();
    }
    // These two-argument forms hide the base's three-argument ones, hence the qualified calls; in
    // this class the first argument is an index within row 25, not a row.
    void Set(int index, int value) { FxEditTest::Set(kRow, index, value); }
    int Get(int index) { return FxEditTest::Get(kRow, index); }
    // Returns null if the window cannot be created. The first editor opened becomes m_editor,
    // which the helpers act on; a later one, for another timbre, is only returned and shifted 30
    // pixels right per timbre.
    CInsertFxEditWindow* OpenEditor(int timbre = 0) {
        auto* editor = new CInsertFxEditWindow();
        if (!editor->Create("Insert FX", 10 + 30 * timbre, 10, m_param, 0, timbre)) {
            delete editor;
            return nullptr;
        }
        // A title of its own, so that its content is found for the toolkit's events.
        const std::string title = "Insert FX " + std::to_string(timbre);
        editor->SetTitle(title.c_str());
        Titles()[editor] = title;
        editor->Show();
        Pump();
        if (m_editor)
            m_windows.push_back(editor); // the fixture closes the others
        else
            m_editor = editor;
        return editor;
    }
    // Answers the type menu of a slot (0 or 1) without showing it: the handler returns the item,
    // and the layer's click handler is called directly. Item numbers equal type numbers here. The
    // lambda captures nothing, so the answer travels through the static s_iItem.
    void Choose(int slot, int item) {
        s_iItem = item;
        CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu*, int, int, int) { return s_iItem; });
        CInsertFxEditLayer* layer = m_editor->Layer();
        layer->OnIxoCtrlMouseLButtonDown(layer->GetField(CInsertFxEditLayer::kFx1Type + slot), 0, 0,
                                         0);
        Pump();
    }
    std::string Text(int control) {
        char text[32] = {};
        m_editor->Layer()->GetField(control)->GetText(text, sizeof text);
        return text;
    }
    static int32_t s_iItem;
    CInsertFxEditWindow* m_editor = nullptr;
};
int32_t InsertFxEditTest::s_iItem = -1;

TEST_F(InsertFxEditTest, AWideEffect1TakesEffect2sPlaceUntilItIsNormalAgain) {
    Set(48, 1);
    Set(49, 13);
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_NE(m_editor->Panel(1), nullptr);
    // Effect 2's menu has items 0 to 28, so the wide type 29 chosen below can only be given to
    // effect 1.
    EXPECT_EQ(m_editor->Layer()->GetMenu(1)->GetItemCount(), 29);

    Choose(0, 29);
    EXPECT_EQ(Get(0), 1);
    EXPECT_EQ(Get(1), 29);
    EXPECT_FALSE(m_editor->Layer()->GetField(CInsertFxEditLayer::kFx2Type)->GetEnabled());
    EXPECT_EQ(m_editor->Panel(1), nullptr);
    ASSERT_NE(m_editor->Panel(0), nullptr);
    EXPECT_EQ(m_editor->Panel(0)->GetPanelType(), 29);
    EXPECT_TRUE(m_editor->Layer()->Fx1WasWide());

    // Effect 2's type 13 stayed in the record while the wide type hid it, so its panel can return
    // without anything being chosen again.
    Choose(0, 5);
    EXPECT_FALSE(m_editor->Layer()->Fx1WasWide());
    EXPECT_TRUE(m_editor->Layer()->GetField(CInsertFxEditLayer::kFx2Type)->GetEnabled());
    ASSERT_NE(m_editor->Panel(1), nullptr);
    EXPECT_EQ(m_editor->Panel(1)->GetPanelType(), 13);

    // The same type again does nothing; type 0 keeps the on flag and removes the panel.
    const auto before = Bytes();
    Choose(0, 5);
    EXPECT_EQ(Bytes(), before);
    Choose(0, 0);
    EXPECT_EQ(Get(0), 1);
    EXPECT_EQ(m_editor->Panel(0), nullptr);
}

// Opening and re-reading write nothing: a stored effect-2 type beyond the menu stays, and an
// editor opened on a wide effect 1 knows it is wide.
TEST_F(InsertFxEditTest, OpeningAndRereadingLeaveTheRecordAlone) {
    Set(0, 1);
    Set(1, 30);
    // Written straight into the byte, with the on flag in the top bit and the type below it. Type
    // 29 is one past the last item of effect 2's menu, so clipping to the menu would show up as a
    // changed byte.
    Record()->m_asTimb[0].m_asFx[1].m_aucData[0] = uint8_t(0x80 | 29);
    // Cleared after the setup writes, so that a set flag at the end could only come from opening
    // or re-reading.
    m_lib.library.SetModified(false);
    const auto before = Bytes();
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_TRUE(m_editor->Layer()->Fx1WasWide());
    m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 0, -1, -1, -1), nullptr);
    Pump();
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(m_lib.library.GetModified());
}

// Each case gives a position in the field's range, which ConvertToIntValue turns into the field's
// value. Gain is stored in half-decibel steps around zero: position 0 is stored as -30 and reads
// -15.0dB, position 30 is stored as 0. Frequencies are stored as the position itself.
TEST_F(InsertFxEditTest, EqFieldsShowTheirTexts) {
    ASSERT_NE(OpenEditor(), nullptr);
    CInsertFxEditLayer* layer = m_editor->Layer();
    struct Case {
        int control, value;
        const char* text;
        int stored;
    } cases[] = {
        {CInsertFxEditLayer::kEqLowGain, 0, "-15.0dB", -30},
        {CInsertFxEditLayer::kEqLowGain, 30, "0.0dB", 0},
        {CInsertFxEditLayer::kEqLowFreq, 0, "20Hz", 0},
        {CInsertFxEditLayer::kEqLowFreq, 33, "1000Hz", 33},
        {CInsertFxEditLayer::kEqHighFreq, 25, "20.0KHz", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CCustomEditText* field = layer->GetField(c.control);
        layer->OnIxoCtrlIntValueChanged(field, field->ConvertToIntValue(c.value));
        EXPECT_EQ(Text(c.control), c.text);
        // The EQ controls are numbered in the order of their record indices, so the distance from
        // kEqLowFreq added to 96 finds the stored value.
        EXPECT_EQ(Get(96 + c.control - CInsertFxEditLayer::kEqLowFreq), c.stored);
    }
}

// A whole redraw lays the background under the main layer and under each panel.
TEST_F(InsertFxEditTest, TheWindowShowsItsBackgroundUnderEveryLayer) {
    const uint32_t colour = 0xFF336699;
    auto* pixels = reinterpret_cast<uint32_t*>(m_back.GetPixelPtr());
    // The fixture uses this one picture for every bitmap but the character fonts, so a flat colour
    // makes any spot left bare by a redraw differ.
    std::fill(pixels, pixels + 600 * 600, colour);
    Set(0, 1);
    Set(1, 7);
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_NE(m_editor->Panel(0), nullptr);
    for (int i = 0; i < 2; ++i)
        m_timer.Execute();
    m_editor->DrawLayers(true);
    CIxoBmp* image = m_editor->GetImage();
    ASSERT_TRUE(image && image->GetPixelPtr());
    const auto* shown = reinterpret_cast<const uint32_t*>(image->GetPixelPtr());
    // Rows are stepped by the image's row bytes, not its width, as a row may be longer than its
    // visible pixels; dividing by 4 turns bytes into 32-bit pixels.
    auto at = [&](int x, int y) { return shown[y * image->GetRowBytes() / 4 + x]; };
    EXPECT_EQ(at(50, 500), colour) << "the main layer";
    EXPECT_EQ(at(560, 230), colour) << "effect 1's panel";
}

// The pointer over the editor: an open hand on the drag handles, a pointing hand on the
// fields, the arrow elsewhere.
TEST_F(InsertFxEditTest, ThePointerShowsWhatCanBeTaken) {
    Set(0, 1);
    Set(1, 7); // effect 1's panel: a value field at (95 + 140, 95 + 13) and after
    ASSERT_NE(OpenEditor(), nullptr);
    ASSERT_NE(m_editor->Panel(0), nullptr);
    struct Case {
        int x, y, cursor;
        const char* where;
    } cases[] = {
        {85, 46, kIxoCursorOpenHand, "effect 1's handle"},
        {85, 289, kIxoCursorOpenHand, "effect 2's handle"},
        {120, 78, kIxoCursorPointingHand, "effect 1's type"},
        {180, 553, kIxoCursorPointingHand, "the low EQ frequency"},
        {30, 200, kIxoCursorArrow, "effect 1's empty area"},
        {240, 112, kIxoCursorPointingHand, "a value of effect 1's panel"},
        {560, 230, kIxoCursorArrow, "the empty part of the panel"},
        {20, 20, kIxoCursorArrow, "the logo's strip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // Starts from a cursor that no case expects, so a move that sets nothing fails instead of
        // passing on the previous case's cursor.
        CIxoMouse::SetCursorById(kIxoCursorClosedHand);
        Mouse(m_editor, QEvent::MouseMove, c.x, c.y);
        EXPECT_EQ(CIxoMouse::GetCursorIndex(), c.cursor);
    }
    CIxoMouse::SetCursorById(kIxoCursorArrow);
}

// A drag resting over an editor brings it to the front after 300 ms of timer ticks, once.
TEST_F(InsertFxEditTest, ADragRestingOverTheEditorActivatesIt) {
    CIxoDrag::Initialize();
    // The dragged data's format is made from this same number, so slot 6 must hold it before the
    // drag reaches the editor.
    const uint32_t type = CIxoClipboard::RegisterType("y73001IFx");
    g_sGlobal.m_aiClipboardType[6] = type;
    CInsertFxEditWindow* resting = OpenEditor(0);
    ASSERT_NE(resting, nullptr);
    CInsertFxEditWindow* front = OpenEditor(1);
    ASSERT_NE(front, nullptr);
    front->Activate();
    Pump();
    ASSERT_FALSE(resting->IsActive());

    tagOneInsertFxItem item{};
    item.m_sFx.m_aucData[0] = 0x80 | 5;
    const std::vector<uint8_t> bytes = PackOneInsertFxItem(item);
    QMimeData mime;
    mime.setData(IxoMimeFormat(type), IxoMimePack({{bytes.data(), int32_t(bytes.size())}}));
    IxoMimeStampOrigin(&mime);
    QWidget* content = Content(resting);
    ASSERT_NE(content, nullptr);
    // Returns the action the editor offers at a point, or IgnoreAction when it refuses the move.
    auto over = [&](int x, int y) {
        QDragMoveEvent move(QPoint(x, y), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(content, &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    };
    QDragEnterEvent enter(QPoint(30, 400), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &enter);
    EXPECT_EQ(over(30, 400), Qt::CopyAction);
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i)
            m_timer.Execute();
        Pump();
    };
    // A tick counts 30 ms. Ten ticks reach exactly 300 ms and are not yet enough; the eleventh
    // passes the limit.
    ticks(10); // 300 ms
    EXPECT_FALSE(resting->IsActive());
    ticks(1);
    EXPECT_TRUE(resting->IsActive());

    // Resting on, it stays where it is; moving on starts the count again.
    front->Activate();
    Pump();
    ticks(20);
    EXPECT_FALSE(resting->IsActive());
    // One pixel of movement is enough to restart the count, so eleven more ticks are needed.
    over(31, 400);
    ticks(11);
    EXPECT_TRUE(resting->IsActive());

    // After the drag left, no count runs.
    front->Activate();
    Pump();
    QDragLeaveEvent leave;
    QApplication::sendEvent(content, &leave);
    ticks(20);
    EXPECT_FALSE(resting->IsActive());
    CIxoDrag::Uninitialize();
}

// An exchange gives each slot the remembered time ratios of what it now holds.
TEST_F(InsertFxEditTest, AnExchangeRemembersEachDroppedRatio) {
    CIxoDrag::Initialize();
    g_sGlobal.m_aiClipboardType[6] = CIxoClipboard::RegisterType("y73001IFx");
    QtDrag::Install();
    Set(0, 1);
    Set(1, 13); // time ratio parameter 2, sync 1
    Set(16 + 2, 90);
    Set(48, 1);
    Set(49, 14); // time ratio parameter 3, sync 2
    Set(64 + 3, 30);
    CProgram& program = m_lib.Program(0);
    // Filled with 64 and 0, which match neither ratio used here (90 and 30), so entries that were
    // written can be told from those left alone.
    for (auto& pair : program.m_sData.m_aiDelayTimeRatio) {
        pair[0] = 64;
        pair[1] = 0;
    }
    ASSERT_NE(OpenEditor(), nullptr);
    m_lib.library.SetModified(false);
    // The drop point lies in effect 2's area, while the press below is on effect 1's handle, so
    // the gesture exchanges the two slots.
    QtDrag::Aim(m_editor, 30, 400);
    Mouse(m_editor, QEvent::MouseButtonPress, 85, 46);
    for (int y = 47; y <= 50; ++y)
        Mouse(m_editor, QEvent::MouseMove, 85, y);
    Mouse(m_editor, QEvent::MouseButtonRelease, 85, 50);
    Pump();
    EXPECT_EQ(QtDrag::Last().action, Qt::LinkAction);
    EXPECT_EQ(Get(1), 14);
    EXPECT_EQ(Get(49), 13);
    // The parameters travel with their effect: the 90 stored at 16 + 2 is now at 64 + 2.
    EXPECT_EQ(Get(64 + 2), 90);
    // The first index is the slot. Slot 0 now holds type 14 with ratio 30 and slot 1 type 13 with
    // ratio 90, and both entries of each pair take that ratio.
    EXPECT_EQ(program.m_sData.m_aiDelayTimeRatio[0][0], 30);
    EXPECT_EQ(program.m_sData.m_aiDelayTimeRatio[0][1], 30);
    EXPECT_EQ(program.m_sData.m_aiDelayTimeRatio[1][0], 90);
    EXPECT_EQ(program.m_sData.m_aiDelayTimeRatio[1][1], 90);
    EXPECT_EQ(program.m_sData.m_aiDelayTimeRatio[2][0], 64); // timbre 1 is not touched
    EXPECT_TRUE(m_lib.library.GetModified());
    QtDrag::Uninstall();
    CIxoDrag::Uninitialize();
}

} // namespace

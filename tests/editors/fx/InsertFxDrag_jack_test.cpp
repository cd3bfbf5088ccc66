// Insert effects dragged by their handles and dropped on the effect areas of the same editor
// or of the editors of another timbre or program: what each drop stores, what it refuses, the
// effect the pointer shows, and what the synthesizer double hears.
#include "../EditorJackFixture.h"
#include "CCustomDragReceiver.h"
#include "CCustomEditText.h"
#include "CFxParamLayer.h"
#include "CInsertFxEditWindow.h"
#include "CIxoClipboard.h"
#include "CIxoDrag.h"
#include "FxManager.h"
#include "IxoDragMime.h"
#include "OneInsertFxRecord.h"
#include <QDrag>
#include <QMimeData>
#include <cstring>

using namespace editortest;

namespace {

constexpr int kAreaX = 30;            // left of the panels, inside both drop areas
constexpr int kAreaY[2] = {200, 400}; // one point in each drop area
constexpr int kHandleX = 85;          // the centre of the drag handles
constexpr int kHandleY[2] = {46, 289};

// Where the drag the editor starts comes down; the toolkit delivers enter, move and drop to
// that window's content as the platform's drag loop would.
struct DropPlan {
    QWidget* content = nullptr;
    int x = 0, y = 0;
    Qt::KeyboardModifiers modifiers;
    int runs = 0;
    Qt::DropAction shown = Qt::IgnoreAction; // what the pointer showed over the target
    QByteArray item;                         // the record that travelled
};
DropPlan g_plan;

Qt::DropAction DropThere(QDrag* drag) {
    ++g_plan.runs;
    QMimeData* mime = drag->mimeData();
    const uint32_t type = g_sGlobal.m_aiClipboardType[6];
    std::vector<QByteArray> items;
    if (IxoMimeUnpack(mime->data(IxoMimeFormat(type)), items) && items.size() == 1)
        g_plan.item = items[0];
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    const QPoint at(g_plan.x, g_plan.y);
    QDragEnterEvent enter(at, offered, mime, Qt::LeftButton, g_plan.modifiers);
    QApplication::sendEvent(g_plan.content, &enter);
    QDragMoveEvent move(at, offered, mime, Qt::LeftButton, g_plan.modifiers);
    QApplication::sendEvent(g_plan.content, &move);
    g_plan.shown = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), offered, mime, Qt::LeftButton, g_plan.modifiers);
    QApplication::sendEvent(g_plan.content, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// An effect block of type with its on bit and one parameter off its default, so that a moved
// block is told from new defaults.
FX_PARAM Effect(int type, bool on, int tweak) {
    FX_PARAM fx{};
    InitIFxParameter(&fx, type);
    fx.m_aucData[0] = uint8_t((on ? 0x80 : 0) | type);
    fx.m_aucData[4] = uint8_t(fx.m_aucData[4] + tweak);
    return fx;
}
Bytes BlockBytes(const FX_PARAM& fx) {
    return Bytes(fx.m_aucData, fx.m_aucData + sizeof fx.m_aucData);
}

Bytes SynthRecord(const CProgram& program) {
    Y7300_COMB_PARAM record;
    program.ConvertToY7300Structure(&record);
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

class InsertFxDragTest : public EditorJackTest {
protected:
    void SetUp() override {
        EditorJackTest::SetUp();
        CIxoDrag::Initialize();
        g_sGlobal.m_aiClipboardType[6] = CIxoClipboard::RegisterType("y73001IFx");
        IxoSetDragRunner(DropThere);
        g_plan = DropPlan{};
    }
    void TearDown() override {
        IxoSetDragRunner(nullptr);
        EditorJackTest::TearDown();
        CIxoDrag::Uninitialize();
    }
    // Shown and active; its activation has sent its program unless that was current.
    CInsertFxEditWindow* OpenInsert(int program, int timbre, int x) {
        auto* window = new CInsertFxEditWindow();
        if (!window->Create("Insert FX", x, 10, m_param, program, timbre)) {
            delete window;
            return nullptr;
        }
        const bool current = g_sGlobal.m_pCurrentProgram == &m_lib.Program(program);
        const std::string title = "Insert FX " + std::to_string(++m_iOpened);
        window->SetTitle(title.c_str());
        Titles()[window] = title;
        window->Show();
        m_windows.push_back(window);
        Pump();
        if (!current)
            m_synth.WaitForMessages(2, kWaitMs);
        Pump();
        return window;
    }
    void CloseAll() {
        for (CBaseWindow* w : m_windows)
            w->Destroy(false);
        m_windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Pump();
    }
    FX_PARAM& Block(int program, int timbre, int slot) {
        return m_lib.Program(program).GetParam()->m_asTimb[timbre].m_asFx[slot];
    }
    // Press on a handle, move by (dx, dy) a pixel at a time, release.
    void DragHandle(CBaseWindow* from, int slot, int dx, int dy) {
        const int x = kHandleX, y = kHandleY[slot];
        Mouse(from, QEvent::MouseButtonPress, x, y);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int i = 1; i <= steps; ++i)
            Mouse(from, QEvent::MouseMove, x + dx * i / steps, y + dy * i / steps);
        Mouse(from, QEvent::MouseButtonRelease, x + dx, y + dy);
        Pump();
    }
    // The double's edit buffer, marked so that a drop that sends nothing shows.
    void MarkEditBuffer() {
        Bytes marked = m_synth.Program(-1);
        std::memcpy(marked.data(), "Untouchd", 8);
        m_synth.SetProgram(-1, marked);
        m_synth.ClearMessages();
    }
    std::string EditBufferName() const {
        const Bytes edit = m_synth.Program(-1);
        return std::string(edit.begin(), edit.begin() + 8);
    }
    int m_iOpened = 0;
};

TEST_F(InsertFxDragTest, DropsCopyExchangeOrRefuseAndSendTheWholeProgram) {
    enum Target { kSame, kOtherTimbre, kOtherProgram };
    struct Case {
        const char* name;
        int from;      // the dragged slot of program 0, timbre 0
        Target target; // which editor takes the drop
        int onto;      // its slot
        bool option;
        int type1;  // program 0, timbre 0, effect 1's type (29 wide)
        int effect; // 0 refused, 2 copy, 3 exchange
    } cases[] = {
        {"exchange in one editor", 0, kSame, 1, false, 13, 3},
        {"exchange the other way", 1, kSame, 0, false, 13, 3},
        {"copy in one editor", 0, kSame, 1, true, 13, 2},
        {"onto its own place", 0, kSame, 0, false, 13, 0},
        {"onto its own place, Option", 1, kSame, 1, true, 13, 0},
        {"exchange with a wide effect 1", 0, kSame, 1, false, 29, 0},
        {"exchange onto a wide effect 1", 1, kSame, 0, false, 29, 0},
        {"wide copied onto effect 2", 0, kSame, 1, true, 29, 0},
        {"to another timbre", 0, kOtherTimbre, 1, false, 13, 2},
        {"to another timbre, Option", 1, kOtherTimbre, 0, true, 13, 2},
        {"to another program", 1, kOtherProgram, 0, false, 13, 2},
        {"wide to another program's effect 2", 0, kOtherProgram, 1, false, 29, 0},
        {"wide to another program's effect 1", 0, kOtherProgram, 0, false, 29, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Program 0 timbre 0 is the source; timbre 1 and program 1 hold effects of their own.
        Block(0, 0, 0) = Effect(c.type1, true, 1);
        Block(0, 0, 1) = Effect(5, false, 2);
        Block(0, 1, 0) = Effect(3, true, 3);
        Block(0, 1, 1) = Effect(8, true, 4);
        Block(1, 0, 0) = Effect(11, false, 5);
        Block(1, 0, 1) = Effect(20, true, 6);
        int program = 0, timbre = 0;
        CInsertFxEditWindow* target = nullptr;
        if (c.target == kOtherTimbre)
            target = OpenInsert(program = 0, timbre = 1, 40);
        else if (c.target == kOtherProgram)
            target = OpenInsert(program = 1, timbre = 0, 70);
        CInsertFxEditWindow* source = OpenInsert(0, 0, 10); // the active one
        ASSERT_NE(source, nullptr);
        if (!target)
            target = source;
        g_plan.runs = 0;
        const FX_PARAM dragged = Block(0, 0, c.from);
        const Bytes sourceBefore = BlockBytes(Block(0, 0, 1 - c.from));
        const Bytes targetBefore = BlockBytes(Block(program, timbre, c.onto));
        const Bytes untouched = Record(m_lib.Program(2));
        m_lib.library.SetModified(false);
        MarkEditBuffer();

        g_plan.content = Content(target);
        g_plan.x = kAreaX;
        g_plan.y = kAreaY[c.onto];
        g_plan.modifiers = c.option ? Qt::AltModifier : Qt::NoModifier;
        DragHandle(source, c.from, 0, 4);
        ASSERT_EQ(g_plan.runs, 1);
        ASSERT_EQ(g_plan.item.size(), qsizetype(kOneInsertFxItemSize));
        tagOneInsertFxItem item{};
        ASSERT_TRUE(UnpackOneInsertFxItem(g_plan.item.data(), kOneInsertFxItemSize, &item));
        EXPECT_EQ(item.m_iProgram, 0);
        EXPECT_EQ(item.m_iTimbre, 0);
        EXPECT_EQ(item.m_iSlot, c.from);
        EXPECT_EQ(BlockBytes(item.m_sFx), BlockBytes(dragged));
        const Qt::DropAction action = IxoDropEffectToAction(c.effect);
        EXPECT_EQ(g_plan.shown, action);
        EXPECT_EQ(source->Layer()->GetDragSource(), -1);

        if (c.effect == 0) {
            EXPECT_EQ(BlockBytes(Block(program, timbre, c.onto)), targetBefore);
            EXPECT_EQ(BlockBytes(Block(0, 0, c.from)), BlockBytes(dragged));
            EXPECT_FALSE(m_lib.library.GetModified());
            Pump();
            // Another program's editor still comes to the front, and its activation sends
            // that program as it is.
            if (c.target == kOtherProgram) {
                m_synth.WaitForMessages(2, kWaitMs);
                EXPECT_EQ(m_synth.Program(-1), SynthRecord(m_lib.Program(program)));
            } else {
                EXPECT_EQ(EditBufferName(), "Untouchd");
            }
        } else {
            EXPECT_EQ(BlockBytes(Block(program, timbre, c.onto)), BlockBytes(dragged));
            if (c.effect == 3)
                EXPECT_EQ(BlockBytes(Block(0, 0, c.from)), targetBefore);
            else
                EXPECT_EQ(BlockBytes(Block(0, 0, c.from)), BlockBytes(dragged));
            EXPECT_TRUE(m_lib.library.GetModified());
            m_synth.WaitForMessages(2, kWaitMs);
            Pump();
            EXPECT_EQ(m_synth.Program(-1), SynthRecord(m_lib.Program(program)));
            EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &m_lib.Program(program));
            // The target shows what it now holds.
            CInsertFxEditLayer* layer = target->Layer();
            EXPECT_EQ(layer->GetField(CInsertFxEditLayer::kFx1Type + c.onto)->GetValue(),
                      dragged.m_aucData[0] & 0x7F);
            const bool on = dragged.m_aucData[0] & 0x80;
            CFxParamLayer* panel = target->Panel(c.onto);
            if (on)
                ASSERT_TRUE(panel && panel->GetPanelType() == (dragged.m_aucData[0] & 0x7F));
            else
                EXPECT_EQ(panel, nullptr);
            if (c.onto == 0 && c.type1 == 29) { // a wide effect 1 takes effect 2's place
                EXPECT_FALSE(layer->GetField(CInsertFxEditLayer::kFx2Type)->GetEnabled());
            }
        }
        // Only the blocks the drop names change; the other effect of the source stays unless
        // it was exchanged.
        if (c.target != kSame) {
            EXPECT_EQ(BlockBytes(Block(0, 0, 1 - c.from)), sourceBefore);
        }
        EXPECT_EQ(Record(m_lib.Program(2)), untouched);
        EXPECT_TRUE(Changes(0).empty());

        CloseAll();
    }
}

TEST_F(InsertFxDragTest, UnderFourPixelsThePressStaysAPress) {
    Block(0, 0, 0) = Effect(13, true, 1);
    CInsertFxEditWindow* editor = OpenInsert(0, 0, 10);
    ASSERT_NE(editor, nullptr);
    g_plan.content = Content(editor);
    g_plan.x = kAreaX;
    g_plan.y = kAreaY[1];
    DragHandle(editor, 0, 2, 1);
    DragHandle(editor, 0, 0, -3);
    EXPECT_EQ(g_plan.runs, 0);
    DragHandle(editor, 0, 3, 1);
    EXPECT_EQ(g_plan.runs, 1);
}

} // namespace

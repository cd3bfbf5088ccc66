// Insert effects dragged by their handles and dropped on the effect areas of the same editor
// or of the editors of another timbre or program: what each drop stores, what it refuses, the
// effect the pointer shows, and what the synthesizer double hears.
#include "CCustomDragReceiver.h"
#include "CCustomEditText.h"
#include "CFxParamLayer.h"
#include "CInsertFxEditWindow.h"
#include "CIxoClipboard.h"
#include "CIxoDrag.h"
#include "EditorJackFixture.h"
#include "FxManager.h"
#include "IxoDragMime.h"
#include "OneInsertFxRecord.h"
#include "QtDrag.h"
#include <cstring>

using namespace editortest;

namespace {

constexpr int kAreaX = 30;            // left of the panels, inside both drop areas
constexpr int kAreaY[2] = {200, 400}; // one point in each drop area
constexpr int kHandleX = 85;          // the centre of the drag handles
constexpr int kHandleY[2] = {46, 289};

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

class InsertFxDragTest : public EditorJackTest {
protected:
    void SetUp() override {
        EditorJackTest::SetUp();
        CIxoDrag::Initialize();
        g_sGlobal.m_aiClipboardType[6] = CIxoClipboard::RegisterType("y73001IFx");
        QtDrag::Install();
    }
    void TearDown() override {
        QtDrag::Uninstall();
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
        const std::string title = "Insert FX " + std::to_string(++m_iOpened); // for Mouse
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
    static size_t BlockAt(int timbre, int slot) { return 168 + 228 * timbre + 24 * slot; }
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
        const FX_PARAM dragged = Block(0, 0, c.from);
        const FX_PARAM replaced = Block(program, timbre, c.onto);
        // What each record must hold afterwards: only the blocks the drop names change.
        Bytes wantSource = Record(m_lib.Program(0));
        Bytes wantTarget = Record(m_lib.Program(program));
        if (c.effect != 0) {
            std::memcpy(&wantTarget[BlockAt(timbre, c.onto)], dragged.m_aucData, 24);
            if (c.effect == 3)
                std::memcpy(&wantTarget[BlockAt(0, c.from)], replaced.m_aucData, 24);
            if (program == 0)
                wantSource = wantTarget;
        }
        const Bytes untouched = Record(m_lib.Program(2));
        m_lib.library.SetModified(false);
        MarkEditBuffer();

        QtDrag::Aim(target, kAreaX, kAreaY[c.onto], c.option ? Qt::AltModifier : Qt::NoModifier);
        DragHandle(source, c.from, 0, 4);
        const QtDrag::Outcome& drag = QtDrag::Last();
        ASSERT_EQ(drag.drags, 1);
        EXPECT_EQ(drag.image, QSize(584, 242));
        EXPECT_EQ(drag.move, IxoDropEffectToAction(c.effect));
        EXPECT_EQ(drag.action, IxoDropEffectToAction(c.effect));
        EXPECT_EQ(source->Layer()->GetDragSource(), -1);
        EXPECT_EQ(Record(m_lib.Program(0)), wantSource);
        EXPECT_EQ(Record(m_lib.Program(program)), wantTarget);
        EXPECT_EQ(Record(m_lib.Program(2)), untouched);
        EXPECT_EQ(m_lib.library.GetModified(), c.effect != 0);

        if (c.effect == 0) {
            Pump();
            EXPECT_EQ(EditBufferName(), "Untouchd");
        } else {
            m_synth.WaitForMessages(2, kWaitMs);
            Pump();
            EXPECT_EQ(m_synth.Program(-1), SentRecord(m_lib.Program(program)));
            EXPECT_EQ(g_sGlobal.m_pCurrentProgram, &m_lib.Program(program));
            // The target shows what it now holds.
            CInsertFxEditLayer* layer = target->Layer();
            const int type = dragged.m_aucData[0] & 0x7F;
            EXPECT_EQ(layer->GetField(CInsertFxEditLayer::kFx1Type + c.onto)->GetValue(), type);
            CFxParamLayer* panel = target->Panel(c.onto);
            if (dragged.m_aucData[0] & 0x80) {
                ASSERT_NE(panel, nullptr);
                EXPECT_EQ(panel->GetPanelType(), type);
            } else {
                EXPECT_EQ(panel, nullptr);
            }
            if (c.onto == 0 && c.type1 == 29) { // a wide effect 1 takes effect 2's place
                EXPECT_FALSE(layer->GetField(CInsertFxEditLayer::kFx2Type)->GetEnabled());
                EXPECT_EQ(target->Panel(1), nullptr);
            }
        }
        EXPECT_TRUE(Changes(0).empty());

        CloseAll();
    }
}

// Records no editor here would make: a wrong size, a slot or timbre out of range, a type the
// catalogue does not know. None lands, and the pointer says so.
TEST_F(InsertFxDragTest, UnsoundRecordsAreRefused) {
    CInsertFxEditWindow* editor = OpenInsert(0, 0, 10);
    ASSERT_NE(editor, nullptr);
    const Bytes before = Record(m_lib.Program(0));
    tagOneInsertFxItem item{0, 1, 0, {}, Effect(13, true, 1)};
    const std::vector<uint8_t> sound = PackOneInsertFxItem(item);
    const uint32_t type = g_sGlobal.m_aiClipboardType[6];
    for (int onto = 0; onto < 2; ++onto) {
        SCOPED_TRACE(onto);
        QtDrag::Aim(editor, kAreaX, kAreaY[onto]);
        std::vector<uint8_t> bad = sound;
        bad.push_back(0);
        EXPECT_FALSE(QtDrag::Offer(type, bad.data(), int(bad.size())).dropped);
        EXPECT_FALSE(QtDrag::Offer(type, sound.data(), int(sound.size()) - 1).dropped);
        bad = sound;
        bad[8] = 2; // the slot
        EXPECT_FALSE(QtDrag::Offer(type, bad.data(), int(bad.size())).dropped);
        bad = sound;
        bad[4] = 4; // the timbre
        EXPECT_FALSE(QtDrag::Offer(type, bad.data(), int(bad.size())).dropped);
        bad = sound;
        bad[24] = 0x80 | 40; // no such type
        EXPECT_FALSE(QtDrag::Offer(type, bad.data(), int(bad.size())).dropped);
        const uint32_t other = CIxoClipboard::RegisterType("y73001ModSeq");
        EXPECT_FALSE(QtDrag::Offer(other, sound.data(), int(sound.size())).dropped);
        EXPECT_EQ(Record(m_lib.Program(0)), before);
    }
    // The sound record lands.
    const QtDrag::Outcome& outcome = QtDrag::Offer(type, sound.data(), int(sound.size()));
    EXPECT_EQ(outcome.action, Qt::CopyAction);
    EXPECT_EQ(BlockBytes(Block(0, 0, 1)), BlockBytes(item.m_sFx));
}

TEST_F(InsertFxDragTest, UnderFourPixelsThePressStaysAPress) {
    Block(0, 0, 0) = Effect(13, true, 1);
    CInsertFxEditWindow* editor = OpenInsert(0, 0, 10);
    ASSERT_NE(editor, nullptr);
    QtDrag::Aim(editor, kAreaX, kAreaY[1]);
    DragHandle(editor, 0, 2, 1);
    DragHandle(editor, 0, 0, -3);
    EXPECT_EQ(QtDrag::Last().drags, 0);
    DragHandle(editor, 0, 3, 1);
    EXPECT_EQ(QtDrag::Last().drags, 1);
    // Let go over a field, which takes the release: the handle is no longer held.
    Mouse(editor, QEvent::MouseButtonPress, kHandleX, kHandleY[0]);
    Mouse(editor, QEvent::MouseButtonRelease, 120, 77);
    Mouse(editor, QEvent::MouseMove, 120, 90);
    Pump();
    EXPECT_EQ(QtDrag::Last().drags, 1);
}

} // namespace

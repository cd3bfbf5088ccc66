/*
 * Drives windows through Qt events, direct calls of the platform handlers and the window's own
 * methods, then checks return values, pixels of the composited image and the order of entries in
 * an EventLog. WindowTest initializes the mouse, key and drag singletons before it creates its
 * window and uninitializes them after the window is gone. RoutingTest adds two visible layers, a
 * hidden one and a control, so an entry such as "upper down 10,5" tells who was asked, in what
 * order and in whose coordinates. Tests clear the log just before the step they examine, because
 * setup and activation can write to it too. Layers, listeners and logs belong to the tests, so a
 * window has to let go of them before they leave scope.
 */
#include "CIxoBmp.h"
#include "CIxoClipboard.h"
#include "CIxoDrag.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowWidget.h"
#include "IxoDragMime.h"
#include "IxoText.h"
#include "QtInput.h"
#include "RecordingControl.h"
#include "TestWindow.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rows are found by the image's byte stride, and x then counts whole 32-bit pixels from the row
// start. Neither coordinate is checked, so both must lie inside the image.
uint32_t ImagePixel(const CIxoWindow& window, int x, int y) {
    CIxoBmp* image = window.GetImage();
    return reinterpret_cast<const uint32_t*>(image->GetPixelPtr() + y * image->GetRowBytes())[x];
}

// Paints the layer's own bitmap in layer coordinates. The window image keeps its old pixels until
// an update or a flush composites the layer, and several tests rely on that gap.
void FillLayer(CIxoWindowLayer& layer, uint32_t colour) {
    CIxoOffscreenContext* context = layer.GetOffscreenContext();
    context->SetBrushColor(colour);
    context->FillRect(0, 0, layer.GetWidth(), layer.GetHeight());
}

// Compares alpha, red, green and blue separately, with the tolerance included: 0x7F against 0x80
// differs by 1 and passes at 2. The casts to int keep a negative difference from wrapping round.
bool Near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Answers true, so a key that gets this far counts as delivered; a key filtered out earlier leaves
// codes empty.
class KeyRecorder : public CIxoKeyListener {
public:
    bool OnIxoKeyChar(CIxoKey*, int32_t code, int32_t modifiers) override {
        codes.push_back(code);
        EXPECT_EQ(modifiers, 0);
        return true;
    }
    std::vector<int32_t> codes;
};

// The window lives on the heap and deletes itself when disposed of; each test ends with
// Destroy unless it disposed of the window itself.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        CIxoDrag::Initialize();
        // A plain pointer is right here: once created, the window deletes itself inside Destroy,
        // so a smart pointer would delete it a second time.
        m_window = new CTestWindow(&m_log);
        ASSERT_TRUE(m_window->Create("Test", 40, 30, 120, 90, 9, nullptr, nullptr, nullptr));
        // Creation has already logged its own hooks; dropping them lets a test compare the whole
        // log with what it caused itself.
        m_log.clear();
    }
    void TearDown() override {
        // Null when the test has already disposed of the window; calling Destroy on the stale
        // pointer would touch freed memory.
        if (m_window)
            m_window->Destroy();
        // Qt carries out deleteLater only when deferred-delete events are delivered, and no event
        // loop runs between tests. Doing it here, before the singletons go, keeps leftovers out of
        // the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CIxoDrag::Uninitialize();
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    QWidget* Content() const { return IxoGetWindowWidget(m_window); }
    // An event through the top-level window, which routes it as the toolkit's own would be.
    void Deliver(QEvent* event) {
        // sendEvent delivers at once and leaves the event with the caller, so a test can keep it
        // on the stack and read its accepted state and drop action afterwards.
        QApplication::sendEvent(Content()->window()->windowHandle(), event);
    }
    // Builds the event for a direct call of a window handler, bypassing Qt. The handlers expect
    // global coordinates, hence the conversion; button and click count are free, which permits
    // combinations the toolkit would not send.
    tagIxoWindowEvent PressAt(int x, int y, int button = 1, int clicks = 1) {
        tagIxoPoint point{x, y};
        m_window->LocalToGlobal(&point);
        tagIxoWindowEvent e;
        e.x = point.x;
        e.y = point.y;
        e.button = button;
        e.clickCount = clicks;
        return e;
    }
    // A click at a time of the test's choosing, through the top-level window; the toolkit
    // itself never makes a double click of these, the window counts them.
    void SendPress(int x, int y, quint64 time) {
        QWindow* handle = Content()->window()->windowHandle();
        const QPointF at = QtInput::ToWindow(m_window, x, y);
        QMouseEvent press(QEvent::MouseButtonPress, at, handle->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        // The window counts clicks by these timestamps, so a test can place presses 100 ms or
        // several seconds apart without waiting.
        press.setTimestamp(time);
        QApplication::sendEvent(handle, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, handle->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(time + 1);
        QApplication::sendEvent(handle, &release);
    }

    EventLog m_log;
    CTestWindow* m_window = nullptr;
};

// A refused add must leave the stack as it was, so the count stays 3 after the duplicate and the
// null. Removing b closes the gap and c moves from index 2 to 1.
TEST_F(WindowTest, LayerStackKeepsOrderAndRefusesDuplicates) {
    CRecordingLayer a(&m_log, "a"), b(&m_log, "b"), c(&m_log, "c");
    EXPECT_TRUE(m_window->AddLayer(&a, false));
    EXPECT_TRUE(m_window->AddLayer(&b, false));
    EXPECT_TRUE(m_window->AddLayer(&c, false));
    EXPECT_FALSE(m_window->AddLayer(&b, false));
    EXPECT_FALSE(m_window->AddLayer(nullptr, false));
    EXPECT_EQ(m_window->GetLayerCount(), 3);
    EXPECT_TRUE(m_window->RemoveLayer(&b, false));
    EXPECT_FALSE(m_window->RemoveLayer(&b, false));
    EXPECT_EQ(m_window->GetLayerIndex(&a), 0);
    EXPECT_EQ(m_window->GetLayerIndex(&c), 1);
    EXPECT_EQ(b.GetWindow(), nullptr);
    m_log.clear();
    m_window->RemoveAllLayers(false);
    // Removal runs from the top of the stack down: c was added last and goes first.
    EXPECT_EQ(m_log, (EventLog{"c removed", "a removed"}));
    EXPECT_EQ(m_window->GetLayerCount(), 0);
    EXPECT_EQ(m_window->GetLayerIndex(&a), -1);
}

// The pending area is the bounding box of what was queued: {10,10,20,20} and {50,40,60,45} give
// {10,10,60,45}. An empty pending rectangle must not take part in the union, or left and top would
// be pulled to 0.
TEST_F(WindowTest, DeferredAreasMergeAndFlushClearsThem) {
    const tagIxoRect first{10, 10, 20, 20}, second{50, 40, 60, 45};
    m_window->DrawLayers(&first, false);
    EXPECT_EQ(m_window->GetPendingUpdateRect().left, 10); // not reaching out to the origin
    m_window->DrawLayers(&second, false);
    const tagIxoRect& pending = m_window->GetPendingUpdateRect();
    EXPECT_EQ(pending.left, 10);
    EXPECT_EQ(pending.top, 10);
    EXPECT_EQ(pending.right, 60);
    EXPECT_EQ(pending.bottom, 45);
    m_window->FlushUpdateRect();
    EXPECT_EQ(m_window->GetPendingUpdateRect().right, 0);

    // Zero height, as top and bottom are both 5. Had it survived the flush, right would read 30.
    const tagIxoRect flat{5, 5, 30, 5};
    m_window->AddUpdateRect(&flat);
    m_window->FlushUpdateRect();
    EXPECT_EQ(m_window->GetPendingUpdateRect().right, 0);
}

// Counts the paints of a widget and the area they covered.
class PaintCounter : public QObject {
public:
    // Returning false passes the event on, so the widget still paints while it is being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    int paints = 0;
    QRegion painted;
};

TEST_F(WindowTest, AQueuedAreaIsPaintedWithoutAFlush) {
    CRecordingLayer layer(&m_log, "layer");
    ASSERT_TRUE(layer.Create(0, 0, 120, 90, m_window));
    FillLayer(layer, 0xFFFF0000);
    layer.Show(false);
    m_window->Show();
    m_window->FlushUpdateRect();
    // Lets the paints caused by showing the window happen first; otherwise they would be counted
    // below and the test could pass without the queued area.
    QApplication::processEvents();
    PaintCounter counter;
    Content()->installEventFilter(&counter);
    // A layer that draws and only queues its area: nothing flushes it, the screen still follows.
    FillLayer(layer, 0xFF0000FF);
    const tagIxoRect area{10, 20, 40, 50};
    m_window->DrawLayers(&area, false);
    QApplication::processEvents();
    Content()->removeEventFilter(&counter);
    EXPECT_GE(counter.paints, 1);
    // The queued rectangle holds edges while QRect takes a size, so {10,20,40,50} becomes 30 by 30
    // at 10,20. The platform may paint more than this, so containment is tested, not equality.
    EXPECT_TRUE(counter.painted.contains(QRect(10, 20, 30, 30)));
    EXPECT_EQ(ImagePixel(*m_window, 15, 25), 0xFF0000FFu);
    EXPECT_EQ(ImagePixel(*m_window, 60, 70), 0xFFFF0000u) << "only the queued area is painted";
    // The layer is local to this test but the window lives until TearDown, so it has to drop its
    // pointer first.
    m_window->RemoveAllLayers(false);
    layer.Destroy();
}

TEST_F(WindowTest, VisibleLayersAreCompositedBottomToTop) {
    // Creating a layer with a window also puts it on that window's stack, so base lies at the
    // bottom and hidden at the top.
    CRecordingLayer base(&m_log, "base"), glass(&m_log, "glass"), hidden(&m_log, "hidden");
    ASSERT_TRUE(base.Create(0, 0, 120, 90, m_window));
    ASSERT_TRUE(glass.Create(20, 10, 40, 30, m_window));
    ASSERT_TRUE(hidden.Create(0, 0, 120, 90, m_window));
    FillLayer(base, 0xFFFF0000);
    FillLayer(glass, 0x800000FF);
    FillLayer(hidden, 0xFF00FF00);
    base.Show(false);
    glass.Show(false);
    m_window->Update(nullptr);

    EXPECT_EQ(ImagePixel(*m_window, 5, 5), 0xFFFF0000u);
    // Glass has alpha 0x80, that is 128 of 255. Red keeps 255 * 127 / 255 = 0x7F and blue gains
    // 255 * 128 / 255 = 0x80; the tolerance of 2 allows for rounding in the blend.
    EXPECT_TRUE(Near(ImagePixel(*m_window, 30, 20), 0xFF7F0080u, 2))
        << std::hex << ImagePixel(*m_window, 30, 20);
    EXPECT_EQ(ImagePixel(*m_window, 60, 20), 0xFFFF0000u); // glass's right edge is outside

    // A partial update takes only what lies under it.
    FillLayer(glass, 0xFF00FFFF);
    // Covers x from 20 to 29. The pixel at 25 turns cyan, while the one at 35 keeps the old blend
    // although the glass bitmap is cyan there as well.
    const tagIxoRect part{20, 10, 30, 40};
    m_window->Update(&part);
    EXPECT_EQ(ImagePixel(*m_window, 25, 20), 0xFF00FFFFu);
    EXPECT_TRUE(Near(ImagePixel(*m_window, 35, 20), 0xFF7F0080u, 2));

    // Showing without now only queues the area: the image changes when it is flushed.
    FillLayer(hidden, 0xFF00FF00);
    hidden.Show(false);
    EXPECT_EQ(ImagePixel(*m_window, 5, 5), 0xFFFF0000u);
    m_window->FlushUpdateRect();
    EXPECT_EQ(ImagePixel(*m_window, 5, 5), 0xFF00FF00u);
    m_window->RemoveAllLayers(false);
    base.Destroy();
    glass.Destroy();
    hidden.Destroy();
}

// The lower layer spans 0..99 by 0..79, the upper 10..59 by 10..49, and the control sits at 70,50
// on the lower one, clear of the upper. The hidden layer lies on top of both and covers the whole
// window, so a "hidden" entry in a log would mean that routing ignored visibility.
class RoutingTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(m_lower.Create(0, 0, 100, 80, m_window));
        ASSERT_TRUE(m_upper.Create(10, 10, 50, 40, m_window));
        ASSERT_TRUE(m_hidden.Create(0, 0, 120, 90, m_window));
        m_lower.Show(false);
        m_upper.Show(false);
        m_lower.AddControl(&m_control, false);
        // Input tests need an active window, because a press on an inactive one is swallowed.
        ASSERT_NE(QtInput::Prepare(m_window), nullptr);
        ASSERT_TRUE(m_window->IsActive());
        m_log.clear();
    }
    void TearDown() override {
        // The layers are members of this class and the base TearDown destroys the window, so they
        // are detached and destroyed before it runs.
        m_window->RemoveAllLayers(false);
        m_lower.Destroy();
        m_upper.Destroy();
        m_hidden.Destroy();
        WindowTest::TearDown();
    }
    CRecordingLayer m_lower{&m_log, "lower"}, m_upper{&m_log, "upper"};
    CRecordingLayer m_hidden{&m_log, "hidden"};
    CRecordingControl m_control{&m_log, "ctl", {70, 50, 90, 70}};
};

TEST_F(RoutingTest, TopLayerFirstThenDownInItsOwnCoordinates) {
    QtInput::Click(m_window, 20, 15);
    // Upper starts at 10,10 and so sees 20,15 as 10,5. It declines the press, which then falls
    // through to lower. No release shows up because the recording layers do not log releases.
    EXPECT_EQ(m_log, (EventLog{"upper down 10,5", "lower down 20,15"}));

    m_log.clear(); // upper's right edge (60) is outside it
    QtInput::Click(m_window, 60, 15);
    EXPECT_EQ(m_log, (EventLog{"lower down 60,15"}));
}

TEST_F(RoutingTest, ControlUnderThePointerTakesThePressAndTheRelease) {
    QtInput::Click(m_window, 75, 55);
    // The control starts at 70,50, so 75,55 becomes 5,5. It is asked before its own layer and
    // takes the press, which is why "lower down" is missing.
    EXPECT_EQ(m_log, (EventLog{"ctl down 5,5", "ctl up 5,5"}));
}

TEST_F(RoutingTest, CaptureHolderGetsTheEventsAndNoLayerIsAsked) {
    CIxoMouse::sm_pInstance->SetCapture(&m_control);
    QtInput::Click(m_window, 20, 15);
    CIxoMouse::sm_pInstance->ReleaseCapture();
    // Captured events are still translated into the holder's coordinates, even far outside it: 20
    // - 70 = -50 and 15 - 50 = -35.
    EXPECT_EQ(m_log, (EventLog{"ctl down -50,-35", "ctl up -50,-35"}));
}

TEST_F(RoutingTest, AnswersToThePlatform) {
    // What the handlers tell the toolkit, which is not visible through its delivery: a taken
    // press is handled, a release is passed on whatever its receiver said.
    m_lower.m_bTakeMouse = true;
    tagIxoWindowEvent press = PressAt(20, 15);
    EXPECT_EQ(m_window->OnMacMouseDown(&press), kIxoEventHandled);
    CIxoMouse::sm_pInstance->SetCapture(&m_control);
    // The control answers true to the release, yet the handler reports it as not handled. The
    // press event is reused here because the handler called, not the event, decides what it means.
    EXPECT_EQ(m_window->OnMacMouseUp(&press), kIxoEventNotHandled);
    CIxoMouse::sm_pInstance->ReleaseCapture();
    m_lower.m_bTakeMouse = false;
    EXPECT_EQ(m_window->OnMacMouseDown(&press), kIxoEventNotHandled);
}

TEST_F(RoutingTest, ARealDoubleClickIsAPressThenADoubleClick) {
    // The toolkit hands the second press of a double click over as a double-click event only.
    QtInput::DoubleClick(m_window, 20, 15);
    // Both layers decline, so the press and the double click each travel the full way down on
    // their own.
    EXPECT_EQ(m_log, (EventLog{"upper down 10,5", "lower down 20,15", "upper double 10,5",
                               "lower double 20,15"}));

    m_log.clear(); // on a control: its press, release, double click and the second release
    QtInput::DoubleClick(m_window, 75, 55);
    EXPECT_EQ(m_log, (EventLog{"ctl down 5,5", "ctl up 5,5", "ctl double 5,5", "ctl up 5,5"}));
}

TEST_F(RoutingTest, DoubleClickNeedsTheArming) {
    struct {
        int button, clicks;
        EventLog expected;
        int32_t status;
    } const sequence[] = {
        {4, 1, {}, kIxoEventNotHandled}, // no callback, but arms
        {1, 2, {"upper double 10,5", "lower double 20,15"}, kIxoEventNotHandled},
        {2, 1, {"upper rdown 10,5", "lower rdown 20,15"}, kIxoEventNotHandled},
    };
    // The steps share the window's armed state, so their order matters. Button 4 reaches no layer
    // but arms, which lets the second step, with click count 2, arrive as a double click.
    for (const auto& step : sequence) {
        m_log.clear();
        tagIxoWindowEvent press = PressAt(20, 15, step.button, step.clicks);
        EXPECT_EQ(m_window->OnMacMouseDown(&press), step.status);
        EXPECT_EQ(m_log, step.expected);
    }
    m_window->MacNotifyActivation(false); // deactivation disarms...
    m_window->MacNotifyActivation(true);
    m_log.clear();
    tagIxoWindowEvent press = PressAt(20, 15, 1, 2);
    m_window->OnMacMouseDown(&press);
    // The click count is 2 again, but the window is no longer armed, so the layers get a plain
    // press.
    EXPECT_EQ(m_log, (EventLog{"upper down 10,5", "lower down 20,15"}));
}

TEST_F(RoutingTest, FirstClickOnAnInactiveWindowOnlyActivatesIt) {
    EventLog otherLog;
    auto* other = new CTestWindow(&otherLog);
    ASSERT_TRUE(other->Create("Other", 200, 30, 50, 50, 9, nullptr, nullptr, nullptr));
    QtInput::Prepare(other); // the user works in another window
    ASSERT_FALSE(m_window->IsActive());
    m_log.clear();
    // This press is swallowed: it counts as a click but does not arm. The press at 1100 therefore
    // has count 2 and still arrives as a plain press; that one arms, so the press at 1200 is a
    // double click.
    SendPress(20, 15, 1000);
    EXPECT_EQ(m_log, EventLog{});
    QCoreApplication::processEvents(); // the platform reports the activation
    EXPECT_TRUE(m_window->IsActive());
    m_log.clear();
    SendPress(20, 15, 1100); // click count 2, not armed: a press
    EXPECT_EQ(m_log, (EventLog{"upper down 10,5", "lower down 20,15"}));
    m_log.clear();
    SendPress(20, 15, 1200); // click count 3: a double click
    EXPECT_EQ(m_log, (EventLog{"upper double 10,5", "lower double 20,15"}));
    m_log.clear();
    SendPress(20, 15, 5000); // long after: a fresh click
    EXPECT_EQ(m_log, (EventLog{"upper down 10,5", "lower down 20,15"}));
    // The window object dies inside this call, while otherLog still exists for its last entries.
    // Anything left to deferred deletion is collected in TearDown.
    other->Destroy();
}

// A press on an inactive window reaches neither the control holding the capture nor a layer, and
// afterwards the capture is gone, so the control cannot keep swallowing later events.
TEST_F(RoutingTest, InactivePressReleasesTheCapture) {
    CIxoMouse::sm_pInstance->SetCapture(&m_control);
    m_window->MacNotifyActivation(false);
    m_log.clear();
    tagIxoWindowEvent press = PressAt(20, 15);
    EXPECT_EQ(m_window->OnMacMouseDown(&press), kIxoEventNotHandled);
    EXPECT_EQ(CIxoMouse::sm_pInstance->GetCapture(), nullptr);
    EXPECT_EQ(m_log, EventLog{});
}

TEST_F(RoutingTest, WheelNotchesAddUp) {
    class WheelLayer : public CIxoWindowLayer {
    public:
        bool OnIxoMouseWheelMoved(CIxoMouse*, int, int, int axis, int delta, int32_t) override {
            // Packs axis and delta into one number: axis 1 with delta 2 gives 102, axis 1 with
            // delta -1 gives 99.
            seen.push_back(axis * 100 + delta);
            return true;
        }
        std::vector<int> seen;
    } wheel;
    ASSERT_TRUE(wheel.Create(0, 0, 120, 90, m_window));
    wheel.Show(false);
    // Qt reports 120 units for one notch. The first 60 is held back and the second completes a
    // notch (101), 240 is two notches (102) and -120 one backwards (99): four events, three calls.
    for (int step : {60, 60, 240, -120})
        QtInput::Wheel(m_window, 5, 5, step);
    m_window->RemoveLayer(&wheel, false);
    wheel.Destroy();
    EXPECT_EQ(wheel.seen, (std::vector<int>{101, 102, 99}));
}

TEST_F(WindowTest, KeysComeFromTheKeyIdentity) {
    KeyRecorder recorder;
    ASSERT_NE(QtInput::Prepare(m_window), nullptr);
    EXPECT_EQ(m_window->MacGetKeyFocusTarget(), static_cast<void*>(Content()));
    CIxoKey::sm_pInstance->SetFocus(&recorder, m_window->MacGetKeyFocusTarget());
    // Characters and special keys share one number range: '.', '%' and '(' are 46, 37 and 40, the
    // codes delivered for Delete, Left and Down. They are held back, so a listener cannot mistake
    // them for those keys. The accented letter is 0xE9 in Latin-1, 233, which as a signed byte is
    // 233 - 256 = -23.
    struct {
        int key;
        const char* text;
        bool delivered;
        int32_t code;
    } const cases[] = {
        {Qt::Key_Return, "\r", true, 13},
        {Qt::Key_Enter, "\r", true, 13},
        {Qt::Key_Backspace, "\b", true, 8},
        {Qt::Key_Escape, "\x1b", true, 27},
        {Qt::Key_Left, "", true, 37},
        {Qt::Key_Up, "", true, 38},
        {Qt::Key_Right, "", true, 39},
        {Qt::Key_Down, "", true, 40},
        {Qt::Key_Delete, "\x7f", true, 46},
        {Qt::Key_I, "i", true, 'i'},
        {Qt::Key_Period, ".", false, 0},
        {Qt::Key_Percent, "%", false, 0},
        {Qt::Key_ParenLeft, "(", false, 0},
        {Qt::Key_C, "\x03", false, 0}, // Ctrl+C
        {Qt::Key_Eacute, "\xc3\xa9", true, -23},
        {Qt::Key_Shift, "", false, 0},
    };
    for (const auto& c : cases) {
        recorder.codes.clear();
        EXPECT_EQ(QtInput::Key(m_window, c.key, QString::fromUtf8(c.text)), c.delivered) << c.key;
        if (c.delivered)
            EXPECT_EQ(recorder.codes, std::vector<int32_t>{c.code}) << c.key;
        else
            EXPECT_TRUE(recorder.codes.empty()) << c.key;
    }
    // The recorder is local, so the focus must be given up before it goes away; this also sets up
    // the check without a focus holder.
    CIxoKey::sm_pInstance->ReleaseFocus();
    tagIxoWindowEvent a;
    a.key = Qt::Key_A;
    a.character = 'a';
    EXPECT_EQ(m_window->OnMacRawKeyDown(&a), kIxoEventNotHandled); // nobody has the focus
}

TEST_F(WindowTest, CloseCanBeRefused) {
    // A refusal stops the chain after OnClose: nothing is destroyed and the same window can be
    // asked again below.
    m_window->m_bAcceptClose = false;
    Content()->close();
    EXPECT_TRUE(m_window->IsCreated());
    EXPECT_EQ(m_log, EventLog{"OnClose"});

    m_log.clear();
    m_window->m_bAcceptClose = true;
    Content()->close();
    EXPECT_EQ(m_log, (EventLog{"OnClose", "OnDestroy", "OnPostDestroy", "deleted"}));
    // The window was deleted inside close(); TearDown must not touch it.
    m_window = nullptr;
}

// Unlike closing, Destroy does not ask OnClose. "deleted" is in the log right after the call, so
// the window object is gone by the time it returns.
TEST_F(WindowTest, DestroyRunsTheDisposalAndDeletes) {
    EXPECT_TRUE(m_window->Destroy());
    m_window = nullptr;
    EXPECT_EQ(m_log, (EventLog{"OnDestroy", "OnPostDestroy", "deleted"}));
}

TEST(WindowLifeTest, RefusedCreateLeavesTheObjectToTheCaller) {
    EventLog log;
    auto window = std::make_unique<CTestWindow>(&log);
    window->m_bAcceptCreate = false;
    EXPECT_FALSE(window->Create("No", 0, 0, 10, 10, 1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(window->IsCreated());
    // OnDestroy runs even though OnCreate refused, but neither OnPostDestroy nor the destructor
    // does, so the caller still owns the object and may try again.
    EXPECT_EQ(log, (EventLog{"OnCreate", "OnDestroy"}));
    window->m_bAcceptCreate = true;
    EXPECT_TRUE(window->Create("Yes", 0, 0, 10, 10, 1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(window->Create("Again", 0, 0, 10, 10, 1, nullptr, nullptr, nullptr));
    // After a successful Create the window deletes itself in Destroy, so the unique_ptr gives it
    // up first to avoid a second delete.
    window.release()->Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(WindowLifeTest, OperationsWithoutAPlatformWindowFail) {
    EventLog log;
    // On the stack on purpose: Destroy must fail without deleting an object that was never
    // created. The log is declared first because the window's destructor writes to it.
    CTestWindow window(&log);
    tagIxoRect rect{1, 2, 3, 4};
    tagIxoPoint point{5, 6};
    EXPECT_FALSE(window.Destroy());
    EXPECT_FALSE(window.Show());
    EXPECT_FALSE(window.Hide());
    EXPECT_FALSE(window.SetTitle("x"));
    EXPECT_FALSE(window.Resize(5, 5, true));
    EXPECT_FALSE(window.GlobalToLocal(&point));
    window.GetClientRect(&rect);
    window.Update(nullptr);
    // The calls that cannot work leave the caller's structures untouched, so rect and point keep
    // their starting values.
    EXPECT_EQ(rect.right, 3);
    EXPECT_EQ(point.x, 5);
}

TEST(WindowLifeTest, ResizableWindowTakesItsSizeLimitsFromTheHooks) {
    EventLog log;
    auto* window = new CTestWindow(&log);
    // Must be set before Create, because the minimum size is already on the widget when Create
    // returns.
    window->m_bGiveMinSize = true;
    ASSERT_TRUE(
        window->Create("Sized", 0, 0, 400, 300, kIxoWindowResizable, nullptr, nullptr, nullptr));
    EXPECT_EQ(IxoGetWindowWidget(window)->minimumSize(), QSize(300, 200));
    window->Show();
    // Resizes the widget directly, not through the window's own Resize, so the window has to
    // follow a change that starts in the toolkit. 350 by 250 lies above the 300 by 200 minimum and
    // is taken as it is.
    IxoGetWindowWidget(window)->resize(350, 250); // the user drags the corner
    tagIxoRect client;
    window->GetClientRect(&client);
    EXPECT_EQ(client.right, 350);
    EXPECT_EQ(window->GetImage()->GetHeight(), 250);
    window->Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The translation works without a created window. Bits 30 and 7 are dropped, and the standard
// handler bit is added in each case, even for 0.
TEST(WindowAttributesTest, OnlyKnownBitsPass) {
    EventLog log;
    CTestWindow window(&log);
    struct {
        uint32_t given, passed;
    } const cases[] = {
        {9, 9 | kIxoWindowStandardHandler},
        {0x20000001, kIxoWindowModal | kIxoWindowStandardHandler},
        {(1u << 30) | (1u << 7) | 1, 1 | kIxoWindowStandardHandler},
        {0, kIxoWindowStandardHandler},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window.MacAttrToWindowAttributes(c.given), c.passed) << c.given;
}

TEST_F(WindowTest, GeometryAndTitles) {
    tagIxoRect client, bounds;
    m_window->GetClientRect(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 90);
    m_window->GetWindowRect(&bounds);
    EXPECT_EQ(bounds.left, 40);
    // Create was given 40,30 for the corner including the title bar, while the window rectangle
    // starts at the content, lower by the title height.
    EXPECT_EQ(bounds.top, 30 + kIxoWindowTitleHeight);
    EXPECT_EQ(bounds.right - bounds.left, 120);
    tagIxoPoint point{bounds.left + 3, bounds.top + 4};
    EXPECT_TRUE(m_window->GlobalToLocal(&point));
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(point.y, 4);

    EXPECT_EQ(m_window->FindChildWindow("Test"), m_window);
    // The lookup compares whole titles; a prefix does not match.
    EXPECT_EQ(m_window->FindChildWindow("Tes"), nullptr);
    m_window->SetTitle("Renamed");
    EXPECT_EQ(m_window->FindChildWindow("Renamed"), m_window);

    // A library's file name, UTF-8 on the disk, reads right in the title.
    const std::string library = IxoFileNameToText("B\xc3\xa4sse.q7l");
    EXPECT_EQ(library, "B\xe4sse.q7l");
    EXPECT_EQ(IxoTextToFileName(library.c_str()), "B\xc3\xa4sse.q7l"); // and back to the disk
    // The two UTF-8 bytes are a single character with no Latin-1 equivalent, so one question mark
    // stands for it. This direction loses information and cannot be reversed.
    EXPECT_EQ(IxoFileNameToText("\xd0\x91.q7l"), "?.q7l");             // beyond Latin-1
    EXPECT_EQ(IxoFileNameToText(nullptr), "");
    m_window->SetTitle(library.c_str());
    EXPECT_EQ(Content()->window()->windowTitle(), QString::fromUtf8("B\xc3\xa4sse.q7l"));
    EXPECT_EQ(m_window->FindChildWindow(library.c_str()), m_window);
}

TEST_F(RoutingTest, DragsReachTheControlsThroughTheWidget) {
    const uint32_t type = CIxoClipboard::RegisterType("y7300WindowTest");
    const char bytes[4] = {1, 2, 3, 4};
    QMimeData ours;
    ours.setData(IxoMimeFormat(type), IxoMimePack({{bytes, 4}}));
    // The stamp is what makes a drag count as one of our own; the same bytes without it are turned
    // away further down.
    IxoMimeStampOrigin(&ours);
    // The control's effect decides the drop action: 2 gives copy, 1 move and 0 none.
    m_control.m_iEffect = 2;

    QDragEnterEvent enter(QPoint(75, 55), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                          Qt::NoModifier);
    Deliver(&enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(76, 56), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                    Qt::NoModifier);
    Deliver(&drop);
    EXPECT_TRUE(drop.isAccepted());
    // Every visible layer hears of the drag, whatever the others did.
    EXPECT_EQ(m_log,
              (EventLog{"ctl enter 5,5", "upper enter 65,45", "ctl drop 6,6", "upper drop 66,46"}));

    m_log.clear(); // a move leaves the pointer plain and tells the sender "move"
    m_control.m_iEffect = 1;
    QDragEnterEvent again(QPoint(75, 55), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                          Qt::NoModifier);
    Deliver(&again); // the toolkit drops only on an entered target
    QDropEvent moved(QPointF(76, 56), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                     Qt::NoModifier);
    Deliver(&moved);
    EXPECT_EQ(moved.dropAction(), Qt::MoveAction);

    m_log.clear(); // over a target that refuses, the pointer shows no drop effect
    m_control.m_iEffect = 0;
    QDragEnterEvent refused(QPoint(75, 55), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                            Qt::NoModifier);
    // The control still answers true here; the effect of 0 alone makes this a refusal.
    Deliver(&refused);
    EXPECT_TRUE(refused.isAccepted()); // the moves still come
    EXPECT_EQ(refused.dropAction(), Qt::IgnoreAction);
    QDragMoveEvent over(QPoint(77, 57), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                        Qt::NoModifier);
    Deliver(&over);
    EXPECT_FALSE(over.isAccepted());
    EXPECT_EQ(over.dropAction(), Qt::IgnoreAction);
    m_control.m_iEffect = 2; // and shows the copy once the target takes it
    QDragMoveEvent taken(QPoint(78, 58), Qt::CopyAction | Qt::MoveAction, &ours, Qt::LeftButton,
                         Qt::NoModifier);
    Deliver(&taken);
    EXPECT_TRUE(taken.isAccepted());
    EXPECT_EQ(taken.dropAction(), Qt::CopyAction);
    QDragLeaveEvent leave;
    Deliver(&leave);
    // The move entries come from the control alone, since the recording layers do not log moves.
    // On leaving, both the control and its layer are told.
    EXPECT_EQ(m_log, (EventLog{"ctl enter 5,5", "upper enter 65,45", "ctl in 7,7", "ctl in 8,8",
                               "ctl leave", "lower leave", "upper leave"}));

    m_log.clear(); // the same bytes from elsewhere reach nobody
    QMimeData foreign;
    foreign.setData(IxoMimeFormat(type), IxoMimePack({{bytes, 4}}));
    QDragEnterEvent stranger(QPoint(75, 55), Qt::CopyAction, &foreign, Qt::LeftButton,
                             Qt::NoModifier);
    Deliver(&stranger);
    EXPECT_FALSE(stranger.isAccepted());
    EXPECT_EQ(m_log, EventLog{});
    QDragLeaveEvent strangerLeaves;
    Deliver(&strangerLeaves);

    CIxoDrag::Uninitialize(); // without the drag token windows take no drags
    QDragEnterEvent tokenless(QPoint(75, 55), Qt::CopyAction, &ours, Qt::LeftButton,
                              Qt::NoModifier);
    Deliver(&tokenless);
    EXPECT_FALSE(tokenless.isAccepted());
    // The log was not cleared since the foreign drag, so this also proves that its leave event
    // reached nobody.
    EXPECT_EQ(m_log, EventLog{});
    // TearDown uninitializes the drag singleton again, so it has to be present.
    CIxoDrag::Initialize();
}

// The close box is asked for together with the modal bit and must still not appear, so the modal
// bit wins.
TEST(WindowLifeTest, ModalBitMakesAModalWindowWithoutDecorations) {
    EventLog log;
    auto* window = new CTestWindow(&log);
    ASSERT_TRUE(window->Create("Splash", 0, 0, 50, 50, kIxoWindowModal | kIxoWindowCloseBox,
                               nullptr, nullptr, nullptr));
    QWidget* content = IxoGetWindowWidget(window);
    EXPECT_EQ(content->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(content->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(content->isVisible()); // hidden until shown
    window->Destroy();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

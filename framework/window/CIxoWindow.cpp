/*
 * Carries out a window on top of Qt widgets: a content widget backed by an off-screen image,
 * framed either as a sub-window of a parent's MDI area or as its own top-level window. Create
 * builds the platform side and enters the window in a shared live list; Destroy takes both down
 * again and by default ends with the object deleting itself. Drawing goes from the layers into the
 * image and then to the widget, either at once through Update or collected by AddUpdateRect until
 * FlushUpdateRect. Mouse, key and drag events come in through the OnMac methods and
 * MacDispatchDrag, which pass them on to the capture holder, the layers or the window's own
 * handlers. Nearly every method tests m_pPlatform, which is null before Create and after teardown.
 */
#include "CIxoWindow.h"
#include "CIxoBmp.h"
#include "CIxoDrag.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMenuBar.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowLayer.h"
#include "CIxoWindowWidget.h"
#include "IxoMouseQt.h"
#include "IxoTextQt.h"
#include <QApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

namespace {

// Every window that has a platform window, in creation order.
std::vector<CIxoWindow*>& LiveWindows() {
    // Being local to the function, the list is built on first use. It owns nothing: Create appends
    // a window once m_pPlatform is set and MacDisposeWindow erases it before the reset, so a
    // listed window can be read through m_pPlatform without a test.
    static std::vector<CIxoWindow*> s_apWindows;
    return s_apWindows;
}

// MacAttrToWindowAttributes drops the bits outside this mask for a window that is not modal.
constexpr uint32_t kKeptAttributes =
    kIxoWindowCloseBox | kIxoWindowHorizontalZoom | kIxoWindowVerticalZoom | kIxoWindowCollapseBox |
    kIxoWindowResizable | (1u << 5) | (1u << 16) | (1u << 17) | (1u << 18) | (1u << 21) |
    (1u << 24) | kIxoWindowStandardHandler | (1u << 26) | (1u << 27) | (1u << 28);

QString TitleText(const char* title) {
    // Reads at most 255 bytes, so a longer title is cut. FindChildWindow sends its search text
    // through here too, which makes both sides of the comparison equally short.
    return title ? IxoTextToQString(title, strnlen(title, 255)) : QString();
}

// Special keys by identity. Everything else is delivered as its typed character.
struct tagKeyCode {
    int key;
    int32_t code;
};
// Read in both directions: MacKeyToCode looks a key up to get its code, IsSpecialCode asks whether
// a code is taken. Enter and Return share one code, so a receiver cannot tell them apart.
constexpr tagKeyCode kSpecialKeys[] = {
    {Qt::Key_Enter, kIxoKeyReturn},
    {Qt::Key_Return, kIxoKeyReturn},
    {Qt::Key_Backspace, kIxoKeyBackspace},
    {Qt::Key_Escape, kIxoKeyEscape},
    {Qt::Key_Left, kIxoKeyLeft},
    {Qt::Key_Right, kIxoKeyRight},
    {Qt::Key_Up, kIxoKeyUp},
    {Qt::Key_Down, kIxoKeyDown},
    {Qt::Key_Delete, kIxoKeyDelete},
    {Qt::Key_Tab, kIxoKeyTab},
    {Qt::Key_Home, kIxoKeyHome},
    {Qt::Key_End, kIxoKeyEnd},
    {Qt::Key_PageUp, kIxoKeyPageUp},
    {Qt::Key_PageDown, kIxoKeyPageDown},
    {Qt::Key_Help, kIxoKeyHelp},
};

// kIxoKeyFunction is tested apart because function keys are matched as a range in MacKeyToCode and
// have no row in the table.
bool IsSpecialCode(int32_t code) {
    return std::any_of(std::begin(kSpecialKeys), std::end(kSpecialKeys),
                       [code](const tagKeyCode& k) { return k.code == code; }) ||
           code == kIxoKeyFunction;
}

// Show, hide, collapse, expand: false for a window without a frame.
bool ApplyToFrame(IxoWindowPlatform* platform, void (QWidget::*operation)()) {
    if (!platform || !platform->frame)
        return false;
    (platform->frame->*operation)();
    return true;
}

// The boxes of the title bar that the attributes ask for.
Qt::WindowFlags TitleBoxFlags(uint32_t attributes) {
    // Callers combine the result with Qt::CustomizeWindowHint, which switches Qt's default title
    // bar hints off, so a box that is not asked for here does not appear.
    Qt::WindowFlags flags;
    if (attributes & kIxoWindowCloseBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (attributes & kIxoWindowCollapseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    // Qt has one maximize button for both directions, so either zoom bit is enough to show it.
    if (attributes & (kIxoWindowHorizontalZoom | kIxoWindowVerticalZoom))
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

// The caller keeps no separate ownership of content: setWidget makes it a child of the sub-window,
// and deleting the sub-window deletes it too.
QMdiSubWindow* IxoMakeSubWindow(uint32_t attributes, QWidget* content, QWidget* parent) {
    auto* sub = new QMdiSubWindow(parent);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        TitleBoxFlags(attributes));
    // The toolkit's own window menu binds Ctrl+W as well, which made the menu bar's
    // Close Window shortcut ambiguous: the close box stays, the menu goes.
    sub->setSystemMenu(nullptr);
    sub->setOption(QMdiSubWindow::RubberBandMove, false);
    // A click on the content must not focus (and so activate) the sub-window before the
    // content sees the press: the click that activates a window is not delivered.
    sub->setFocusPolicy(Qt::NoFocus);
    sub->setWidget(content);
    // When the area focuses the sub-window on activation, the keys go to the content.
    sub->setFocusProxy(content);
    return sub;
}

CIxoWindow::CIxoWindow() = default;

// Passing false matters: true would run on to OnPostDestroy and delete the object a second time.
// Virtual calls made from here no longer reach a subclass's overrides, so a subclass that relies
// on its own OnDestroy has to be torn down through Destroy before this point.
CIxoWindow::~CIxoWindow() {
    // Windows are torn down through Destroy; a subclass that keeps its object past
    // OnPostDestroy, or a caller deleting a refused window, finds nothing left here.
    if (m_pPlatform)
        MacDisposeWindow(false);
}

uint32_t CIxoWindow::MacAttrToWindowAttributes(uint32_t attributes) {
    // A modal window keeps none of the other bits. Asking for modal plus a close box, for example,
    // gives modal plus the standard handler, and the close box is gone.
    if (attributes & kIxoWindowModal)
        return kIxoWindowModal | kIxoWindowStandardHandler;
    return (attributes & kKeptAttributes) | kIxoWindowStandardHandler;
}

bool CIxoWindow::Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                        uint32_t attributes, CIxoMenuBar* menuBar, CIxoWindow*, CIxoApp* app) {
    // A window that exists is left untouched. After Destroy on an object that outlives it, or
    // after a refused Create, m_pPlatform is null and Create can be called again.
    if (m_pPlatform)
        return false;
    m_pApp = app;
    if (w < 0 || h < 0)
        return false;
    const uint32_t attr = MacAttrToWindowAttributes(attributes);
    auto platform = std::make_unique<IxoWindowPlatform>();
    platform->image = std::make_unique<CIxoBmp>();
    // A failed bitmap counts only when there is something to show. A window of 0 by 100 goes on
    // even if the image cannot be created, while 320 by 200 without an image is refused.
    if (!platform->image->Create(w, h) && (w > 0 && h > 0))
        return false;

    // A parent with an area makes this a sub-window of that area; without a parent or an area it
    // becomes a top-level window.
    QMdiArea* area = m_pParent ? IxoGetFrameArea(m_pParent) : nullptr;
    auto* content = new CIxoWindowWidget(this, nullptr);
    platform->content = content;
    const bool resizable = (attr & kIxoWindowResizable) != 0;
    if (resizable) {
        content->resize(w, h);
        // The size hooks run before m_pPlatform is set, so an override of OnGetMinSize or
        // OnGetMaxSize sees a window that is not created yet: IsCreated is false and GetImage is
        // null. A limit is applied only when its hook returns true.
        int32_t minW = 0, minH = 0, maxW = 0, maxH = 0;
        if (OnMacGetMinimumSize(&minW, &minH) == kIxoEventHandled)
            content->setMinimumSize(minW, minH);
        if (OnMacGetMaximumSize(&maxW, &maxH) == kIxoEventHandled)
            content->setMaximumSize(maxW, maxH);
    } else {
        // Makes the minimum and maximum size equal, which is how Resize later recognises a window
        // of fixed size.
        content->setFixedSize(w, h);
    }

    if (area) {
        QMdiSubWindow* sub = IxoMakeSubWindow(attr, content, nullptr);
        area->addSubWindow(sub);
        // The window stays hidden until Show is called.
        sub->hide();
        // The layout has to be run by hand because the sub-window has not been shown; otherwise
        // the offset measured below would come from positions that are not settled.
        if (sub->layout())
            sub->layout()->activate();
        sub->adjustSize();
        // Place the frame so that the content lands where Create asks for it.
        const QPoint offset = content->mapTo(sub, QPoint(0, 0));
        // With an offset of (4, 26), x = 100 puts the frame at 96 and the content at 100.
        // Vertically y is the top of the title bar, so the content lands kIxoWindowTitleHeight
        // below it however tall the toolkit draws its own title.
        sub->move(x - offset.x(), y + kIxoWindowTitleHeight - offset.y());
        platform->frame = sub;
        platform->subWindow = sub;
        // Close, move and state events go to the sub-window rather than to its content, so the
        // content listens in as an event filter.
        sub->installEventFilter(content);
    } else {
        // Here the content widget is its own frame. A modal window gets a title but no boxes, as
        // TitleBoxFlags is not asked.
        content->setWindowFlags((attr & kIxoWindowModal)
                                    ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                    : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          TitleBoxFlags(attr));
        if (attr & kIxoWindowModal)
            content->setWindowModality(Qt::ApplicationModal);
        const QPoint global = IxoScreenToGlobal(QPoint(x, y + kIxoWindowTitleHeight));
        content->move(global);
        platform->frame = content;
    }
    // From here on the methods that need the platform side work, so this has to come before
    // SetTitle and OnCreate.
    m_pPlatform = std::move(platform);
    LiveWindows().push_back(this);
    SetTitle(title);
    // Looked at once, during creation: a drag object made later does not turn drops on for this
    // window here.
    if (CIxoDrag::sm_pInstance)
        content->setAcceptDrops(true);

    // OnCreate runs with the title set and the window in the live list, so an override can add
    // layers, draw and resize.
    if (!OnCreate()) {
        // The object stays with the caller, who deletes it: only the platform side goes.
        MacDisposeWindow(false);
        return false;
    }
    // Installed only after OnCreate has agreed, so a refused window leaves the current menu bar in
    // place.
    if (menuBar) {
        m_pMenuBar = menuBar;
        menuBar->SetMenuBar();
    }
    return true;
}

void CIxoWindow::MacDisposeWindow(bool postDestroy) {
    // The handlers called below may ask for destruction again; the flag turns such a nested call
    // into nothing.
    if (!m_pPlatform || m_pPlatform->disposing)
        return;
    m_pPlatform->disposing = true;
    // Guarded copies, because m_pPlatform is reset before the frame is handed to deleteLater. They
    // turn null if Qt deletes the widget in the meantime.
    QPointer<QWidget> frame = m_pPlatform->frame;
    QPointer<QMdiSubWindow> sub = m_pPlatform->subWindow;
    // Out of the area first, so that the area's idea of the front window no longer holds it.
    if (sub) {
        // removeSubWindow does not delete the sub-window but leaves it without a parent, so the
        // deleteLater at the end of the teardown has to release it.
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
    }
    if (frame)
        frame->hide();
    auto& live = LiveWindows();
    // Unlisted before any handler runs, so FindChildWindow and GetLiveWindowCount called from
    // OnMacClosed or OnDestroy no longer count this window.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    OnMacClosed();
    // The widget waits for a deferred delete and can outlast this object, so the tie is cut first.
    if (m_pPlatform->content)
        m_pPlatform->content->DetachWindow();
    // OnMacDispose finishes the teardown and ends in OnPostDestroy, which by default deletes this
    // object. No member may be touched after it, hence the return.
    if (postDestroy) {
        OnMacDispose();
        return;
    }
    OnDestroy();
    m_pPlatform.reset();
    if (frame)
        frame->deleteLater();
}

int32_t CIxoWindow::OnMacDispose() {
    QPointer<QWidget> frame = m_pPlatform ? m_pPlatform->frame : nullptr;
    OnDestroy();
    // The order matters: OnDestroy still finds the image and the widgets, while OnPostDestroy must
    // not, because the destructor it triggers would otherwise start a second teardown.
    m_pPlatform.reset();
    // The toolkit may still be inside one of the widget's own handlers.
    if (frame)
        frame->deleteLater();
    OnPostDestroy();
    return kIxoEventHandled;
}

// After true the object is normally gone, so the caller must drop its pointer unless a subclass
// overrides OnPostDestroy to keep it.
bool CIxoWindow::Destroy() {
    if (!m_pPlatform)
        return false;
    MacDisposeWindow(true);
    return true;
}

void CIxoWindow::OnDestroy() {
    // No redraw, since the frame is already hidden. The layers are told and unlinked but not
    // deleted here.
    RemoveAllLayers(false);
}

void CIxoWindow::OnPostDestroy() {
    // Requires an object made with new. A window held by value or by a smart pointer needs an
    // override that leaves this out.
    delete this;
}

void* CIxoWindow::MacGetKeyFocusTarget() const {
    // Cast to QWidget* before it becomes void*, so the receiver must cast back to QWidget* and not
    // to the derived widget type.
    return m_pPlatform ? static_cast<QWidget*>(m_pPlatform->content.data()) : nullptr;
}

int32_t CIxoWindow::GetLiveWindowCount() {
    return static_cast<int32_t>(LiveWindows().size());
}

bool CIxoWindow::IsCreated() const {
    return m_pPlatform != nullptr;
}

bool CIxoWindow::IsActive() const {
    return m_pPlatform && m_pPlatform->active;
}

CIxoBmp* CIxoWindow::GetImage() const {
    return m_pPlatform ? m_pPlatform->image.get() : nullptr;
}

bool CIxoWindow::Show() {
    return ApplyToFrame(m_pPlatform.get(), &QWidget::show);
}

bool CIxoWindow::Hide() {
    return ApplyToFrame(m_pPlatform.get(), &QWidget::hide);
}

void CIxoWindow::Activate() {
    if (!m_pPlatform || !m_pPlatform->frame)
        return;
    // A sub-window is activated through its area, which keeps track of the active one. If it has
    // already left the area, nothing happens.
    if (QMdiSubWindow* sub = m_pPlatform->subWindow) {
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        return;
    }
    m_pPlatform->frame->raise();
    m_pPlatform->frame->activateWindow();
}

bool CIxoWindow::Collapse() {
    return ApplyToFrame(m_pPlatform.get(), &QWidget::showMinimized);
}

bool CIxoWindow::Expand() {
    return ApplyToFrame(m_pPlatform.get(), &QWidget::showNormal);
}

std::string CIxoWindow::GetTitle() const {
    if (!m_pPlatform || !m_pPlatform->frame)
        return {};
    // toStdString returns UTF-8, so characters outside ASCII take more than one byte.
    return m_pPlatform->frame->windowTitle().toStdString();
}

bool CIxoWindow::SetTitle(const char* title) {
    if (!m_pPlatform || !m_pPlatform->frame)
        return false;
    m_pPlatform->frame->setWindowTitle(TitleText(title));
    return true;
}

bool CIxoWindow::Resize(int32_t w, int32_t h, bool) {
    if (!m_pPlatform || !m_pPlatform->content || w < 0 || h < 0)
        return false;
    CIxoWindowWidget* content = m_pPlatform->content;
    // Equal limits mark a fixed size. A plain resize would be held at the old size, so both limits
    // move to the new one.
    if (content->minimumSize() == content->maximumSize())
        content->setFixedSize(w, h);
    else
        content->resize(w, h);
    if (QMdiSubWindow* sub = m_pPlatform->subWindow)
        sub->adjustSize();
    // The image has to follow, because ClientRect takes the window's size from it and not from the
    // widget.
    m_pPlatform->image->Resize(w, h);
    return true;
}

void CIxoWindow::ClientRect(tagIxoRect* rect) const {
    // Without a platform side the rectangle is empty, not left unset.
    const CIxoBmp* image = m_pPlatform ? m_pPlatform->image.get() : nullptr;
    *rect = {0, 0, image ? image->GetWidth() : 0, image ? image->GetHeight() : 0};
}

void CIxoWindow::GetClientRect(tagIxoRect* rect) {
    if (!rect || !m_pPlatform)
        return;
    ClientRect(rect);
}

void CIxoWindow::GetWindowRect(tagIxoRect* rect) {
    if (!rect || !m_pPlatform)
        return;
    // Covers the content without title bar or border. A content origin at (100, 72) and an image
    // of 320 by 200 give {100, 72, 420, 272}.
    tagIxoPoint origin{0, 0};
    LocalToGlobal(&origin);
    tagIxoRect client;
    ClientRect(&client);
    *rect = {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

bool CIxoWindow::GlobalToLocal(tagIxoPoint* point) {
    if (!m_pPlatform || !m_pPlatform->content || !point)
        return false;
    QWidget* content = m_pPlatform->content;
    // Content that lies inside the screen widget is mapped through the widget tree. Other content,
    // such as a top-level window, goes by way of the desktop's global coordinates.
    QWidget* screen = IxoGetScreenWidget();
    const QPoint local = screen && screen->isAncestorOf(content)
                             ? content->mapFrom(screen, QPoint(point->x, point->y))
                             : content->mapFromGlobal(IxoScreenToGlobal({point->x, point->y}));
    *point = {local.x(), local.y()};
    return true;
}

bool CIxoWindow::LocalToGlobal(tagIxoPoint* point) {
    if (!m_pPlatform || !m_pPlatform->content || !point)
        return false;
    QWidget* content = m_pPlatform->content;
    // Must choose its route by the same test as GlobalToLocal, or converting a point there and
    // back would move it.
    QWidget* screen = IxoGetScreenWidget();
    const QPoint global =
        screen && screen->isAncestorOf(content)
            ? content->mapTo(screen, QPoint(point->x, point->y))
            : IxoGlobalToScreen(content->mapToGlobal(QPointF(point->x, point->y)));
    *point = {global.x(), global.y()};
    return true;
}

CIxoWindow* CIxoWindow::FindChildWindow(const char* title) {
    if (!title)
        return nullptr;
    const QString wanted = TitleText(title);
    // Front to back: top-level windows float over the frame, then the area's stacking order.
    std::vector<CIxoWindow*> order;
    std::vector<CIxoWindow*> children;
    for (CIxoWindow* window : LiveWindows()) {
        if (window->m_pPlatform->subWindow)
            children.push_back(window);
        else
            order.push_back(window);
    }
    // Qt gives no stacking order for the top-level windows here, so the newest one counts as
    // frontmost.
    std::reverse(order.begin(), order.end());
    std::vector<QMdiArea*> areas;
    for (CIxoWindow* child : children) {
        QMdiArea* area = child->m_pPlatform->subWindow->mdiArea();
        if (area && std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(area);
    }
    for (QMdiArea* area : areas) {
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        // StackingOrder lists the topmost sub-window last, so the list is walked backwards.
        for (auto it = stack.crbegin(); it != stack.crend(); ++it)
            if (CIxoWindow* window = IxoGetWindowOfWidget(*it))
                order.push_back(window);
    }
    for (CIxoWindow* window : order)
        if (window->m_pPlatform->frame &&
            window->m_pPlatform->frame->windowTitle().left(255) == wanted)
            return window;
    return nullptr;
}

// Layers ----------------------------------------------------------------------------------

bool CIxoWindow::AddLayer(CIxoWindowLayer* layer, bool redraw) {
    // A layer can be in the list once. A second entry would be drawn twice and would survive a
    // single RemoveLayer.
    if (!layer || GetLayerIndex(layer) >= 0)
        return false;
    try {
        // Added before SetParentWindow, so when memory runs out the layer keeps its old parent.
        // The end of the list is the top: OnUpdate draws it last and RouteMouse asks it first.
        m_apLayers.push_back(layer);
    } catch (const std::bad_alloc&) {
        return false;
    }
    layer->SetParentWindow(this);
    if (redraw)
        DrawLayers(true);
    return true;
}

bool CIxoWindow::RemoveLayer(CIxoWindowLayer* layer, bool redraw) {
    auto found = std::find(m_apLayers.begin(), m_apLayers.end(), layer);
    if (found == m_apLayers.end())
        return false;
    // The layer is still in the list while it is told. Its handler must not add or remove layers
    // of this window, since that would invalidate the iterator erased next.
    layer->OnRemoveFromParent(this);
    m_apLayers.erase(found);
    if (m_apLayers.empty())
        m_apLayers.shrink_to_fit();
    if (redraw)
        DrawLayers(true);
    return true;
}

void CIxoWindow::RemoveAllLayers(bool redraw) {
    // Layers go from the top down, each without a redraw, so that at most one redraw follows for
    // the whole set.
    while (!m_apLayers.empty())
        RemoveLayer(m_apLayers.back(), false);
    if (redraw)
        DrawLayers(true);
}

int32_t CIxoWindow::GetLayerIndex(const CIxoWindowLayer* layer) const {
    auto found = std::find(m_apLayers.begin(), m_apLayers.end(), layer);
    return found == m_apLayers.end() ? -1 : static_cast<int32_t>(found - m_apLayers.begin());
}

CIxoWindowLayer* CIxoWindow::GetLayer(int32_t index) const {
    if (index < 0 || index >= GetLayerCount())
        return nullptr;
    return m_apLayers[static_cast<size_t>(index)];
}

// Drawing ---------------------------------------------------------------------------------

void CIxoWindow::DrawLayers(const tagIxoRect* rect, bool now) {
    // With now the image is composited before the call returns; otherwise the area is merged into
    // the pending one for FlushUpdateRect.
    if (now)
        Update(rect);
    else
        AddUpdateRect(rect);
}

void CIxoWindow::DrawLayers(bool now) {
    DrawLayers(nullptr, now);
}

void CIxoWindow::Update(const tagIxoRect* rect) {
    if (!m_pPlatform)
        return;
    tagIxoRect area;
    if (rect)
        area = *rect;
    else
        ClientRect(&area);
    // Composites into the image first, then marks the same area of the widget. QWidget::update
    // only schedules a paint, so the screen follows once the event loop runs; PaintNow is the way
    // not to wait.
    OnMacDrawContent(&area);
    if (m_pPlatform && m_pPlatform->content)
        m_pPlatform->content->update(area.left, area.top, IxoGetRectWidth(&area),
                                     IxoGetRectHeight(&area));
}

int32_t CIxoWindow::OnMacDrawContent(const tagIxoRect* rect) {
    if (!m_pPlatform || !rect)
        return kIxoEventNotHandled;
    CIxoDrawContext context(m_pPlatform->image.get());
    // The image keeps what was composited before; each repaint starts from nothing so that
    // translucent layers do not pile up.
    context.ClearRect(rect->left, rect->top, IxoGetRectWidth(rect), IxoGetRectHeight(rect));
    OnUpdate(&context, rect);
    OnPostUpdate(&context, rect);
    return kIxoEventHandled;
}

void CIxoWindow::OnUpdate(CIxoDrawContext* context, const tagIxoRect* rect) {
    if (!context || !rect)
        return;
    const int32_t w = IxoGetRectWidth(rect);
    const int32_t h = IxoGetRectHeight(rect);
    // Index 0 is the bottom layer and later ones are drawn over it. Hidden layers and those
    // without an offscreen context are passed over.
    for (size_t i = 0; i < m_apLayers.size(); ++i) {
        CIxoWindowLayer* layer = m_apLayers[i];
        if (!layer->IsVisible() || !layer->GetOffscreenContext())
            continue;
        // The last two arguments are the source position inside the layer. An area starting at
        // (50, 40) over a layer at (30, 10) reads from (20, 30). They turn negative when the area
        // starts left of or above the layer.
        const tagIxoRect& lr = layer->GetRect();
        layer->GetOffscreenContext()->CopyToContext(context, rect->left, rect->top, w, h,
                                                    rect->left - lr.left, rect->top - lr.top);
    }
}

void CIxoWindow::OnPostUpdate(CIxoDrawContext* context, const tagIxoRect*) {
    if (context)
        context->Flush();
}

void CIxoWindow::AddUpdateRect(const tagIxoRect* rect) {
    tagIxoRect area;
    if (rect)
        area = *rect;
    else if (m_pPlatform)
        ClientRect(&area);
    else
        return;
    // Empty areas are dropped here so that they cannot stretch the pending rectangle.
    if (IxoGetRectWidth(&area) <= 0 || IxoGetRectHeight(&area) <= 0)
        return;
    // A positive width means that something is pending. One rectangle stands for all of it, so two
    // distant small areas also redraw what lies between them.
    if (IxoGetRectWidth(&m_sUpdateRect) > 0)
        IxoUnionRect(&m_sUpdateRect, &m_sUpdateRect, &area);
    else
        m_sUpdateRect = area;
    // A pending area reaches the screen even when no tick flushes it: the widget's paint
    // composites it from the layers.
    if (m_pPlatform && m_pPlatform->content)
        m_pPlatform->content->update(area.left, area.top, IxoGetRectWidth(&area),
                                     IxoGetRectHeight(&area));
}

void CIxoWindow::PaintNow() {
    if (!m_pPlatform || !m_pPlatform->content)
        return;
    // Composites the whole window first, so that the immediate paint shows the current state of
    // the layers.
    DrawLayers(true);
    IxoPaintNow(m_pPlatform->content);
}

void CIxoWindow::FlushUpdateRect() {
    // Copied and cleared before drawing: an area that a handler adds while drawing is then kept
    // for the next flush instead of being wiped.
    const tagIxoRect area = m_sUpdateRect;
    m_sUpdateRect = {0, 0, 0, 0};
    if (IxoGetRectWidth(&area) > 0 && IxoGetRectHeight(&area) > 0)
        DrawLayers(&area, true);
}

// Window events ---------------------------------------------------------------------------

void CIxoWindow::MacNotifyActivation(bool active) {
    // A repeated report of the same state is dropped, so OnActivated and OnDeactivated alternate.
    if (!m_pPlatform || m_pPlatform->active == active)
        return;
    // Stored before the handlers run, so IsActive gives the new state inside them.
    m_pPlatform->active = active;
    if (active) {
        if (m_pPlatform->content)
            m_pPlatform->content->setFocus(Qt::ActiveWindowFocusReason);
        OnMacActivated();
    } else {
        OnMacDeactivated();
    }
}

int32_t CIxoWindow::OnMacActivated() {
    OnActivated();
    return kIxoEventHandled;
}

int32_t CIxoWindow::OnMacDeactivated() {
    OnDeactivated();
    // After losing activation, the next press delivered counts as a single click, whatever click
    // count it carries.
    m_bDoubleClickArmed = false;
    return kIxoEventHandled;
}

int32_t CIxoWindow::OnMacGetClickActivation() {
    // The click that activates the window must not serve as the first half of a double click.
    m_bDoubleClickArmed = false;
    Activate();
    return kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacBoundsChanging(tagIxoRect* bounds, bool sizeChanged, bool originChanged) {
    if (!bounds)
        return kIxoEventNotHandled;
    int32_t x = bounds->left;
    int32_t y = bounds->top;
    int32_t w = IxoGetRectWidth(bounds);
    int32_t h = IxoGetRectHeight(bounds);
    // The hooks may change the values they are given, and the rectangle is rebuilt from them. For
    // {10, 20, 110, 70} the width is 100; a hook that raises it to 120 gives {10, 20, 130, 70}. A
    // changed origin moves the rectangle and keeps its size.
    if (sizeChanged)
        OnSizeChanging(&w, &h);
    if (originChanged)
        OnMoving(&x, &y);
    *bounds = {x, y, x + w, y + h};
    return kIxoEventHandled;
}

int32_t CIxoWindow::OnMacBoundsChanged(const tagIxoRect* bounds, bool sizeChanged,
                                       bool originChanged) {
    if (!bounds)
        return kIxoEventNotHandled;
    if (sizeChanged)
        OnSizeChanged(IxoGetRectWidth(bounds), IxoGetRectHeight(bounds));
    if (originChanged)
        OnMoved(bounds->left, bounds->top);
    // The hooks have only been informed, so the result does not claim the event.
    return kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacCollapse() {
    // The answer is inverted: true from OnCollapse means go ahead, so the event is reported as not
    // handled and left to the caller, while false claims the event and so holds it back.
    // OnMacExpand and OnMacClose work the same way.
    return OnCollapse() ? kIxoEventNotHandled : kIxoEventHandled;
}

int32_t CIxoWindow::OnMacExpand() {
    return OnExpand() ? kIxoEventNotHandled : kIxoEventHandled;
}

int32_t CIxoWindow::OnMacClose() {
    return OnClose() ? kIxoEventNotHandled : kIxoEventHandled;
}

int32_t CIxoWindow::OnMacGetMinimumSize(int32_t* w, int32_t* h) {
    *w = *h = 0;
    // Both values were zeroed above, so an override that sets just one of them leaves 0 for the
    // other.
    return OnGetMinSize(w, h) ? kIxoEventHandled : kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacGetMaximumSize(int32_t* w, int32_t* h) {
    *w = *h = 0;
    return OnGetMaxSize(w, h) ? kIxoEventHandled : kIxoEventNotHandled;
}

// Mouse -----------------------------------------------------------------------------------

CIxoMouseListener* CIxoWindow::MouseReceiver() {
    CIxoMouse* mouse = CIxoMouse::sm_pInstance;
    // A listener that has captured the mouse gets the events even when they happen over this
    // window.
    if (mouse && mouse->GetCapture())
        return mouse->GetCapture();
    return this;
}

int32_t CIxoWindow::OnMacMouseDown(const tagIxoWindowEvent* event) {
    CIxoMouse* mouse = CIxoMouse::sm_pInstance;
    // A press on an inactive window is not delivered, and a capture left over from before is given
    // up.
    if (!IsActive()) {
        if (mouse)
            mouse->ReleaseCapture();
        return kIxoEventNotHandled;
    }
    if (!event)
        return kIxoEventNotHandled;
    CIxoMouseListener* receiver = MouseReceiver();
    // The click count alone is not enough. If one click activates the window and a quick second
    // press arrives with count 2, the flag is still false and it counts as single; a third quick
    // press is then a double click.
    const bool isDouble = event->clickCount > 1 && m_bDoubleClickArmed;
    bool taken = false;
    if (event->button >= 1 && event->button <= 3)
        taken = IxoDeliverMouse(receiver, IxoButtonKind(event->button, false, isDouble),
                                {mouse, event->x, event->y, event->modifiers}, true);
    m_bDoubleClickArmed = true;
    return taken ? kIxoEventHandled : kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacMouseUp(const tagIxoWindowEvent* event) {
    if (!event)
        return kIxoEventNotHandled;
    // Unlike a press, a release is delivered to an inactive window too, so a receiver that saw the
    // press also hears its end. The result does not tell whether anyone took it.
    if (event->button >= 1 && event->button <= 3)
        IxoDeliverMouse(MouseReceiver(), IxoButtonKind(event->button, true, false),
                        {CIxoMouse::sm_pInstance, event->x, event->y, event->modifiers}, true);
    return kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacMouseMoved(const tagIxoWindowEvent* event) {
    if (event)
        MouseReceiver()->OnIxoMouseMoveGlobal(CIxoMouse::sm_pInstance, event->x, event->y,
                                              event->modifiers);
    return kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacMouseDragged(const tagIxoWindowEvent* event) {
    return OnMacMouseMoved(event);
}

int32_t CIxoWindow::OnMacMouseWheelMoved(const tagIxoWindowEvent* event) {
    if (!event)
        return kIxoEventNotHandled;
    const bool taken = MouseReceiver()->OnIxoMouseWheelMovedGlobal(
        CIxoMouse::sm_pInstance, event->x, event->y, event->axis, event->delta, event->modifiers);
    return taken ? kIxoEventHandled : kIxoEventNotHandled;
}

bool CIxoWindow::RouteMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) {
    // Goes from the top layer down, the reverse of the drawing order, and stops at the first layer
    // that takes the event. The decrement inside the condition lets the unsigned index end at 0
    // without wrapping.
    for (size_t i = m_apLayers.size(); i-- > 0;) {
        if (i >= m_apLayers.size())
            continue; // a handler took layers away
        CIxoWindowLayer* layer = m_apLayers[i];
        const tagIxoRect& r = layer->GetRect();
        if (!layer->IsVisible() || !IxoPtInRect(&r, event.x, event.y))
            continue;
        // A fresh copy for each layer, since the position is made relative to that layer: a hit at
        // (75, 60) on a layer at (70, 50) becomes (5, 10).
        tagIxoMouseHit local = event;
        local.x -= r.left;
        local.y -= r.top;
        if (layer->PreMouse(kind, local))
            return true;
    }
    return false;
}

bool CIxoWindow::RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) {
    tagIxoPoint point{event.x, event.y};
    GlobalToLocal(&point);
    tagIxoMouseHit local = event;
    local.x = point.x;
    local.y = point.y;
    // The false goes with window coordinates; OnMacMouseDown passes true along with the event's
    // own screen position.
    return IxoDeliverMouse(this, kind, local, false);
}

// Keys ------------------------------------------------------------------------------------

bool CIxoWindow::MacKeyToCode(const tagIxoWindowEvent* event, int32_t* code) {
    if (!event || !code)
        return false;
    // Identity comes before the character, because keys such as Return or Tab can carry a control
    // character that the test further down would refuse.
    for (const tagKeyCode& special : kSpecialKeys) {
        if (special.key == event->key) {
            *code = special.code;
            return true;
        }
    }
    // F1 to F35 all give the same code, so the receiver learns that a function key was pressed but
    // not which one.
    if (event->key >= Qt::Key_F1 && event->key <= Qt::Key_F35) {
        *code = kIxoKeyFunction;
        return true;
    }
    // Characters above 127 go out as negative values, as in a signed byte: 233 becomes -23, while
    // 65 stays 65. When false is returned, the caller's code is left unchanged.
    const int32_t c = event->character;
    // Control characters (Ctrl with a letter) and printable characters whose value a receiver
    // would read as Return, an arrow or Delete are not handed over: a typed '.' must never
    // delete anything.
    if (c < 32 || c == 127 || c > 255 || IsSpecialCode(c))
        return false;
    *code = c > 127 ? c - 256 : c;
    return true;
}

int32_t CIxoWindow::OnMacRawKeyDown(const tagIxoWindowEvent* event) {
    int32_t code = 0;
    if (!MacKeyToCode(event, &code))
        return kIxoEventNotHandled;
    CIxoKey* key = CIxoKey::sm_pInstance;
    // Handled means that the key object exists and took the key; in other cases the event stays
    // open to others.
    return key && key->OnKeyChar(code, 0) ? kIxoEventHandled : kIxoEventNotHandled;
}

int32_t CIxoWindow::OnMacRawKeyRepeat(const tagIxoWindowEvent* event) {
    return OnMacRawKeyDown(event);
}

// Drags -----------------------------------------------------------------------------------

int32_t CIxoWindow::MacDispatchDrag(EIxoDragMessage message, CIxoDragFlavor* flavor, int32_t x,
                                    int32_t y, int32_t modifiers) {
    CIxoDrag* drag = CIxoDrag::sm_pInstance;
    if (!drag)
        return 0;
    // Cleared for each message, so an effect from an earlier one cannot leak into this answer.
    // Leave passes no effect on and therefore returns 0.
    m_iDropEffect = 0;
    switch (message) {
    case EIxoDragMessage::Enter:
        OnIxoDragTrackingEnterWindowGlobal(drag, flavor, x, y, modifiers, &m_iDropEffect);
        break;
    case EIxoDragMessage::In:
        OnIxoDragTrackingInWindowGlobal(drag, flavor, x, y, modifiers, &m_iDropEffect);
        break;
    case EIxoDragMessage::Leave:
        OnIxoDragTrackingLeaveWindowGlobal(drag);
        break;
    case EIxoDragMessage::Receive:
        OnIxoDragReceiveGlobal(drag, flavor, x, y, modifiers, &m_iDropEffect);
        break;
    }
    return m_iDropEffect;
}

namespace {

// A drag callback that carries a point.
using DragPointHandler = bool (CIxoDragListener::*)(CIxoDrag*, CIxoDragFlavor*, int, int, int32_t,
                                                    int*);

// Every visible layer hears the drag in screen coordinates, then the window in its own: a layer
// that takes it keeps it from none of the others.
void ForwardDrag(CIxoWindow& window, const std::vector<CIxoWindowLayer*>& layers,
                 DragPointHandler layerHandler, DragPointHandler windowHandler, CIxoDrag* drag,
                 CIxoDragFlavor* flavor, int32_t x, int32_t y, int32_t modifiers, int32_t* effect) {
    // Goes by index and reads the size on each turn, so a handler that changes the list does not
    // leave a stale iterator. The handlers' return values are ignored.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i]->IsVisible())
            (layers[i]->*layerHandler)(drag, flavor, x, y, modifiers, effect);
    // The window comes last and shares the effect with the layers, so what it writes replaces
    // their answer.
    tagIxoPoint point{x, y};
    window.GlobalToLocal(&point);
    (window.*windowHandler)(drag, flavor, point.x, point.y, modifiers, effect);
}

} // namespace

bool CIxoWindow::OnIxoDragTrackingEnterWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor,
                                                    int32_t x, int32_t y, int32_t modifiers,
                                                    int32_t* effect) {
    // Layers get the Global callback and the window the local one. Naming the Global one for the
    // window as well would call this method again without end.
    ForwardDrag(*this, m_apLayers, &CIxoDragListener::OnIxoDragTrackingEnterWindowGlobal,
                &CIxoDragListener::OnIxoDragTrackingEnterWindow, drag, flavor, x, y, modifiers,
                effect);
    return false;
}

bool CIxoWindow::OnIxoDragTrackingInWindowGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                                 int32_t y, int32_t modifiers, int32_t* effect) {
    ForwardDrag(*this, m_apLayers, &CIxoDragListener::OnIxoDragTrackingInWindowGlobal,
                &CIxoDragListener::OnIxoDragTrackingInWindow, drag, flavor, x, y, modifiers,
                effect);
    return false;
}

bool CIxoWindow::OnIxoDragTrackingLeaveWindowGlobal(CIxoDrag* drag) {
    // Leaving carries no position, so there is nothing to convert and ForwardDrag is not used.
    for (size_t i = 0; i < m_apLayers.size(); ++i)
        if (m_apLayers[i]->IsVisible())
            m_apLayers[i]->OnIxoDragTrackingLeaveWindowGlobal(drag);
    OnIxoDragTrackingLeaveWindow(drag);
    return false;
}

bool CIxoWindow::OnIxoDragReceiveGlobal(CIxoDrag* drag, CIxoDragFlavor* flavor, int32_t x,
                                        int32_t y, int32_t modifiers, int32_t* effect) {
    // A drop takes the same path as tracking: what the receivers decide comes back through effect,
    // and the false returned says nothing about it.
    ForwardDrag(*this, m_apLayers, &CIxoDragListener::OnIxoDragReceiveGlobal,
                &CIxoDragListener::OnIxoDragReceive, drag, flavor, x, y, modifiers, effect);
    return false;
}

/*
 * Places two child controllers side by side and runs their appearance callbacks when one is
 * replaced. The private view forwards resizes to layoutPanes(), which sizes both panes, and paints
 * the one-point divider in the gap left between them. setViewControllers() works before and after
 * the view is loaded: install() attaches views only once there is one, and loadView() picks up
 * children that were set earlier.
 */
#include "platform/ui/containers/SplitViewController.h"

#include <QPainter>

namespace platform {
namespace {

class SplitView : public QWidget
{
public:
    explicit SplitView(SplitViewController* owner)
        : m_owner(owner)
    {
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (m_owner)
            m_owner->layoutPanes();
    }
    void paintEvent(QPaintEvent*) override
    {
        // The divider between the panes.
        QPainter painter(this);
        painter.fillRect(QRect(SplitViewController::masterWidth, 0, 1, height()), QColor(180, 180, 180));
    }

private:
    QPointer<SplitViewController> m_owner;
};

} // namespace

SplitViewController::SplitViewController(QObject* owner)
    : ViewController(owner)
{
}

void SplitViewController::loadView()
{
    auto* view = new SplitView(this);
    // The view is set before the panes are laid out because layoutPanes() returns early while no
    // view is loaded.
    setView(view);
    for (ViewController* c : viewControllers())
        c->view()->setParent(view);
    layoutPanes();
}

QList<ViewController*> SplitViewController::viewControllers() const
{
    QList<ViewController*> out;
    if (m_master)
        out << m_master;
    if (m_detail)
        out << m_detail;
    return out;
}

void SplitViewController::install(ViewController* controller)
{
    if (!controller)
        return;
    adoptChild(controller);
    if (isViewLoaded()) {
        controller->view()->setParent(view());
        controller->view()->show();
    }
}

void SplitViewController::setViewControllers(const QList<ViewController*>& controllers)
{
    ViewController* master = controllers.value(0);
    ViewController* detail = controllers.value(1);
    const AppearanceState state = appearanceState();
    const bool onScreen = state == AppearanceState::Appeared || state == AppearanceState::Appearing;
    QList<ViewController*> leaving;
    QList<ViewController*> coming;
    // Both lists must be worked out before m_master and m_detail change. Going from [A, B] to [A,
    // C] gives leaving = B and coming = C; swapping to [B, A] leaves both empty, so neither child
    // gets appearance callbacks or is deleted.
    for (ViewController* old : viewControllers())
        if (old != master && old != detail)
            leaving << old;
    for (ViewController* c : {master, detail})
        if (c && c != m_master && c != m_detail)
            coming << c;
    if (onScreen)
        for (ViewController* c : leaving)
            c->beginAppearanceTransition(false, false);
    m_master = master;
    m_detail = detail;
    install(master);
    install(detail);
    layoutPanes();
    if (onScreen) {
        for (ViewController* c : coming)
            c->beginAppearanceTransition(true, false);
        for (ViewController* c : leaving)
            c->endAppearanceTransition();
        for (ViewController* c : coming)
            c->endAppearanceTransition();
    }
    // The old children are released only after their disappearance has ended, and deleteLater()
    // puts off their destruction until control returns to the event loop.
    for (ViewController* c : leaving) {
        releaseChild(c);
        c->deleteLater();
    }
}

void SplitViewController::layoutPanes()
{
    if (!isViewLoaded())
        return;
    QWidget* v = view();
    if (m_master)
        m_master->view()->setGeometry(0, 0, masterWidth, v->height());
    // The extra point keeps the divider uncovered. In a view 1024 wide the detail starts at x =
    // 321 and is 703 wide; in one narrower than 321 its width is held at 0.
    if (m_detail)
        m_detail->view()->setGeometry(masterWidth + 1, 0, std::max(0, v->width() - masterWidth - 1), v->height());
}

} // namespace platform

/*
 * Draws a navigation bar and places its back button, items and title by hand. setContent() stores
 * what to show and runs rebuild(), which replaces the item widgets, then applies the colours and
 * fonts, then lays out. Layout is put off while the bar is not visible and caught up in
 * showEvent(). Taps, whether from the drawn back button or by name, go through tapBackButton() or
 * the item's tap(). The item pointers in the content are used unchecked, so the items must outlive
 * their stay in the bar.
 */
#include "platform/ui/containers/NavigationBar.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace platform {
namespace {

constexpr int kMargin = 8;

// Has no tint colour on purpose of resolvedAppearance(), which takes that one from the main window
// at the time of the call.
BarAppearance platformDefaults()
{
    BarAppearance a;
    a.barTintColor = QColor(247, 247, 247);
    QFont title;
    title.setPixelSize(17);
    title.setWeight(QFont::DemiBold);
    a.titleFont = title;
    a.titleColor = Qt::black;
    a.translucent = true;
    return a;
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NavigationBar"));
    setAccessibleName(QStringLiteral("Navigation bar"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_backButton = BarButton::backButton(QString(), this);
    m_backButton->hide();
    connect(m_backButton, &QAbstractButton::clicked, this, [this] { tapBackButton(); });
    setFixedHeight(totalHeight());
}

BarAppearance& NavigationBar::appearance()
{
    static BarAppearance shared;
    return shared;
}

BarAppearance NavigationBar::resolvedAppearance() const
{
    // Most specific first: this bar's values, then the application-wide ones, then the defaults,
    // which fill what both left open.
    BarAppearance resolved = m_own.over(appearance()).over(platformDefaults());
    // applyTint() dereferences the tint colour, so one must be set here even before there is a
    // main window.
    if (!resolved.tintColor)
        resolved.tintColor = Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255);
    return resolved;
}

void NavigationBar::setBarTintColor(const QColor& color)
{
    m_own.barTintColor = color;
    applyTint();
}

void NavigationBar::setTintColor(const QColor& color)
{
    m_own.tintColor = color;
    applyTint();
}

void NavigationBar::setTitleTextAttributes(const QFont& font, const QColor& color)
{
    m_own.titleFont = font;
    m_own.titleColor = color;
    applyTint();
}

void NavigationBar::setTranslucent(bool translucent) { m_own.translucent = translucent; }

void NavigationBar::setTopInset(int inset)
{
    if (inset == m_topInset)
        return;
    m_topInset = inset;
    // The height is fixed, so it must follow the inset: an inset of 20 gives 44 + 20 = 64. The
    // buttons and title keep to the lower 44.
    setFixedHeight(totalHeight());
    relayout();
}

void NavigationBar::setContent(const Content& content, std::function<void()> onBack)
{
    // The screen below keeps its title view; it is only not shown while another screen is on top.
    if (m_content.titleView && m_content.titleView != content.titleView)
        m_content.titleView->hide();
    m_content = content;
    // Stored before rebuild() so that the button and its handler belong to the same screen.
    m_onBack = std::move(onBack);
    rebuild();
}

void NavigationBar::rebuild()
{
    // The old widgets go first, so that a custom view is back with its item before widgetFor() may
    // ask for it again.
    BarButton::releaseWidgets(m_leftWidgets);
    BarButton::releaseWidgets(m_rightWidgets);
    for (BarButtonItem* item : m_content.left)
        if (!item->isSpace())
            m_leftWidgets << BarButton::widgetFor(item, this);
    for (BarButtonItem* item : m_content.right)
        if (!item->isSpace())
            m_rightWidgets << BarButton::widgetFor(item, this);
    // A changed item (a new title) may change its width.
    for (BarButtonItem* item : m_content.left + m_content.right)
        connect(item, &BarButtonItem::changed, this, &NavigationBar::relayout, Qt::UniqueConnection);
    m_backButton->setText(m_content.backTitle);
    // Not the title alone: the tab of that screen may have it too.
    m_backButton->setAccessibleName(uiText("AccessibilityBackTo", "Back to %1").arg(m_content.backTitle));
    // The back button is kept for the bar's whole life and only shown or hidden, unlike the item
    // buttons.
    m_backButton->setVisible(m_content.showsBackButton);
    if (m_content.titleView) {
        // setParent() hides a widget, hence the show() that follows.
        m_content.titleView->setParent(this);
        m_content.titleView->show();
        m_titleLabel->hide();
    } else {
        m_titleLabel->setText(m_content.title);
        // No title: no empty label for a screen reader to land on.
        m_titleLabel->setVisible(!m_content.title.isEmpty());
    }
    // Must come before relayout(), which measures the title with the label's font.
    applyTint();
    relayout();
    // Children added to a parent that is already visible stay hidden until shown. They are shown
    // last, once they have a place.
    for (QWidget* w : m_leftWidgets + m_rightWidgets)
        if (w)
            w->show();
}

void NavigationBar::applyTint()
{
    const BarAppearance a = resolvedAppearance();
    // Direct children only: this reaches the back button and the item buttons, but not buttons
    // nested inside a custom view.
    for (BarButton* b : findChildren<BarButton*>(Qt::FindDirectChildrenOnly))
        b->setTintColor(*a.tintColor);
    m_titleLabel->setFont(*a.titleFont);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, *a.titleColor);
    m_titleLabel->setPalette(palette);
    update();
}

void NavigationBar::relayout()
{
    // The bars of stacks not on screen (the tabs not shown at launch) measure their texts when
    // they are shown.
    if (!isVisible()) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    const int top = m_topInset;
    int left = kMargin;
    if (m_content.showsBackButton) {
        // A long back title may take a third of the bar at most: 106 points when the bar is 320
        // wide.
        const int w = std::min(m_backButton->sizeHint().width(), width() / 3);
        m_backButton->setGeometry(left - 2, top, w, barHeight);
        left += w;
    }
    for (QWidget* w : m_leftWidgets) {
        if (!w)
            continue;
        const int width = w->sizeHint().width();
        // Between 28 and 44 high, centred: a hint of 20 gives 28, placed (44 - 28) / 2 = 8 below
        // the inset.
        const int height = std::min(barHeight, std::max(w->sizeHint().height(), 28));
        w->setGeometry(left, top + (barHeight - height) / 2, width, height);
        left += width;
    }
    int right = width() - kMargin;
    // Placed from the right edge inwards, so the first right item is the outermost one.
    for (QWidget* w : m_rightWidgets) {
        if (!w)
            continue;
        const int width = w->sizeHint().width();
        const int height = std::min(barHeight, std::max(w->sizeHint().height(), 28));
        right -= width;
        w->setGeometry(right, top + (barHeight - height) / 2, width, height);
    }
    // The title centred in the bar when it fits, else in the room between the sides.
    QWidget* title = m_content.titleView ? m_content.titleView.data() : static_cast<QWidget*>(m_titleLabel);
    // Example: in a 320 wide bar with left at 68 and right at 262, the room is 262 - 68 - 16 =
    // 178. It is held at 0 when the sides meet.
    const int room = std::max(0, right - left - 2 * kMargin);
    int wanted = m_content.titleView ? title->sizeHint().width()
                                     : m_titleLabel->fontMetrics().horizontalAdvance(m_content.title) + 4;
    wanted = std::min(wanted, room);
    // With those numbers a title 100 wide sits at x = 110, centred in the bar. One 170 wide would
    // start at 75, before the limit of 76, so it is centred in the room instead: 76 + (178 - 170)
    // / 2 = 80.
    int x = (width() - wanted) / 2;
    if (x < left + kMargin || x + wanted > right - kMargin)
        x = left + kMargin + (room - wanted) / 2;
    const int height = m_content.titleView ? std::min(barHeight, title->sizeHint().height()) : barHeight;
    title->setGeometry(x, top + (barHeight - height) / 2, wanted, height);
    // Shortened from the full title in the content, not from the label's present text, so a bar
    // that grows wider gets the whole title back.
    if (!m_content.titleView)
        m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(m_content.title, Qt::ElideRight, wanted));
}

void NavigationBar::resizeEvent(QResizeEvent*) { relayout(); }

void NavigationBar::showEvent(QShowEvent*)
{
    // Only needed when a layout was asked for while the bar was not visible; otherwise the
    // positions still hold.
    if (m_layoutPending)
        relayout();
}

bool NavigationBar::event(QEvent* event)
{
    // Qt sends this when a child's size hint changes. The event still goes on to QWidget
    // afterwards.
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const BarAppearance a = resolvedAppearance();
    painter.fillRect(rect(), *a.barTintColor);
    // A one pixel line along the bottom edge, drawn over the fill to set the bar off from the
    // content.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 60));
}

QStringList NavigationBar::buttonTitles() const
{
    QStringList out;
    if (m_content.showsBackButton)
        out << m_content.backTitle;
    for (BarButtonItem* item : m_content.left + m_content.right)
        if (!item->isSpace())
            out << item->shownTitle();
    return out;
}

bool NavigationBar::tapBackButton()
{
    // False also when the button is shown but no handler was given.
    if (!m_content.showsBackButton || !m_onBack)
        return false;
    // The handler may replace this bar's content; keep a copy.
    std::function<void()> back = m_onBack;
    back();
    return true;
}

bool NavigationBar::tapButton(const QString& titleOrName)
{
    // The back button comes first, so it wins over an item with the same name.
    if (m_content.showsBackButton && m_content.backTitle == titleOrName)
        return tapBackButton();
    // The first match decides: if it is disabled, the result is false and later items are not
    // tried.
    for (BarButtonItem* item : m_content.left + m_content.right)
        if (item->matches(titleOrName))
            return item->tap();
    return false;
}

} // namespace platform

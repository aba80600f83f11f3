/*
 * Draws a row of tab buttons and reports taps by position, without changing the selection itself.
 * The owner answers a tap by calling setSelectedPosition(), and applyColors() then carries that
 * position and the current tint to the buttons. setTabs() rebuilds the buttons but keeps the old
 * position, so a caller that changes the tabs sets the position afterwards.
 */
#include "platform/ui/containers/TabBar.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/TabBarButton.h"

#include <QPainter>

namespace platform {

TabBar::TabBar(QWidget* parent)
    : QWidget(parent)
    , m_barTint(247, 247, 247)
{
    setObjectName(QStringLiteral("TabBar"));
    setAccessibleName(QStringLiteral("Tab bar"));
}

void TabBar::setTabs(const QList<Tab>& tabs)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < tabs.size(); ++i) {
        auto* button = new TabBarButton(tabs[i].title, tabs[i].imageName, tabs[i].selectedImageName, tabs[i].isMore, this);
        // The buttons are checkable and toggle themselves on a click, so applyColors() first puts
        // the checked state back to match m_selected.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            // The controller decides what is selected; the button only reports the tap.
            applyColors();
            emit tabTapped(i);
        });
        button->show();
        m_buttons << button;
    }
    applyColors();
    relayout();
}

void TabBar::setSelectedPosition(int position)
{
    // The position is not checked against the tabs; one that matches no button simply leaves them
    // all unchecked.
    m_selected = position;
    applyColors();
}

QStringList TabBar::titles() const
{
    QStringList out;
    for (TabBarButton* b : m_buttons)
        out << b->text();
    return out;
}

QRect TabBar::tabRect(int position) const
{
    return position >= 0 && position < m_buttons.size() ? m_buttons[position]->geometry() : QRect();
}

void TabBar::setBarTintColor(const QColor& color)
{
    m_barTint = color;
    update();
}

void TabBar::setTintColor(const QColor& color)
{
    m_tint = color;
    applyColors();
}

void TabBar::applyColors()
{
    // The bar's own tint comes first, then the main window's, then a fixed blue when there is no
    // main window.
    const QColor selected = m_tint.isValid() ? m_tint : (Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255));
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setChecked(i == m_selected);
        m_buttons[i]->setColors(selected, QColor(146, 146, 146));
    }
}

void TabBar::relayout()
{
    if (m_buttons.isEmpty())
        return;
    // A phone spreads its tabs over the width; a tablet centres them at a comfortable width.
    const int n = int(m_buttons.size());
    int itemWidth = width() / n;
    if (Device::current().isPad())
        itemWidth = std::min(itemWidth, 110);
    // Integer division can leave a few points over, which are split between the sides: 320 points
    // for 3 tabs gives 106 each and x0 = 1. On a tablet 768 wide, 5 tabs are cut from 153 to 110
    // and start at x0 = 109.
    const int x0 = (width() - itemWidth * n) / 2;
    for (int i = 0; i < n; ++i)
        m_buttons[i]->setGeometry(x0 + i * itemWidth, 0, itemWidth, barHeight);
}

void TabBar::resizeEvent(QResizeEvent*) { relayout(); }

void TabBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barTint);
    painter.fillRect(QRect(0, 0, width(), 1), QColor(0, 0, 0, 60));
}

} // namespace platform

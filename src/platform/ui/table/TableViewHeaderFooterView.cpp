/*
 * Draws a section's title in the plain or grouped look, or steps aside for a delegate's view that
 * fills the whole area. Fonts and paddings are shared between titleHeight(), which measures a
 * title before any widget exists for it, and paintEvent(), which draws it, so the two must change
 * together. A content view takes precedence over the title both in painting and in texts().
 */
#include "platform/ui/table/TableViewHeaderFooterView.h"

#include "platform/ui/controls/TextDirection.h"
#include "platform/ui/table/TableViewOwnedView.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace platform {
namespace {

constexpr int kMargin = 15;
constexpr int kPlainHeight = 28;
constexpr int kGroupedHeaderHeight = 38;
constexpr int kGroupedPadding = 7;

QFont titleFont(TableViewHeaderFooterView::Kind kind, TableViewStyle style)
{
    // Plain titles are 15 px, bold for headers only; grouped ones are 13 px for both kinds.
    QFont f;
    if (style == TableViewStyle::Plain) {
        f.setPixelSize(15);
        f.setBold(kind == TableViewHeaderFooterView::Kind::Header);
    } else {
        f.setPixelSize(13);
    }
    return f;
}

QString shownTitle(TableViewHeaderFooterView::Kind kind, TableViewStyle style, const QString& title)
{
    return kind == TableViewHeaderFooterView::Kind::Header && style == TableViewStyle::Grouped ? title.toUpper() : title;
}

} // namespace

TableViewHeaderFooterView::TableViewHeaderFooterView(Kind kind, TableViewStyle style, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_style(style)
{
}

void TableViewHeaderFooterView::setKind(Kind kind)
{
    m_kind = kind;
    update();
}

void TableViewHeaderFooterView::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void TableViewHeaderFooterView::setContentView(QWidget* view)
{
    // Geometry is set only for a newly placed view. One already in the slot was sized before and
    // follows resizeEvent(), and null just empties the slot.
    if (replaceOwnedView(m_view, view, this) && view)
        view->setGeometry(rect());
    update();
}

void TableViewHeaderFooterView::clear()
{
    // The repaint requested here is delivered later, so it already sees the title cleared below.
    setContentView(nullptr);
    m_title.clear();
}

QStringList TableViewHeaderFooterView::texts() const
{
    if (!m_view)
        return m_title.isEmpty() ? QStringList() : QStringList {m_title};
    QStringList out;
    // isVisibleTo() asks whether a label would show if the view did, so labels count even while
    // the header itself is off screen.
    for (QLabel* label : m_view->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty() && label->isVisibleTo(m_view))
            out << label->text().trimmed();
    // findChildren() leaves out the view itself, so a view that is a label is added here, ahead of
    // its children.
    if (auto* label = qobject_cast<QLabel*>(m_view.data()); label && !label->text().trimmed().isEmpty())
        out.prepend(label->text().trimmed());
    return out;
}

int TableViewHeaderFooterView::titleHeight(Kind kind, TableViewStyle style, const QString& title, int width)
{
    if (title.isEmpty())
        return 0;
    if (style == TableViewStyle::Plain)
        return kPlainHeight;
    if (kind == Kind::Header)
        return kGroupedHeaderHeight;
    const QFontMetrics fm(titleFont(kind, style));
    // Only a grouped footer wraps and needs measuring. At width 320 the text gets 290 px; if it
    // needs 32 px, the result is 32 + 14 + 4 = 50. The lower bound of 1 keeps the rectangle valid
    // in tables of 30 px or less.
    const QRect needed = fm.boundingRect(QRect(0, 0, std::max(1, width - 2 * kMargin), 100000), Qt::TextWordWrap, title);
    return needed.height() + 2 * kGroupedPadding + 4;
}

void TableViewHeaderFooterView::resizeEvent(QResizeEvent*)
{
    if (m_view)
        m_view->setGeometry(rect());
}

void TableViewHeaderFooterView::paintEvent(QPaintEvent*)
{
    if (m_view || m_title.isEmpty())
        return;
    QPainter p(this);
    TextDirection::followEachText(p);
    p.setFont(titleFont(m_kind, m_style));
    const QString text = shownTitle(m_kind, m_style, m_title);
    const QRect area = rect().adjusted(kMargin, 0, -kMargin, 0);
    if (m_style == TableViewStyle::Plain) {
        p.fillRect(rect(), QColor(247, 247, 247));
        p.setPen(QColor(51, 51, 51));
        // Elision measures with the painter's font, so it has to come after setFont().
        const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, area.width());
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
        return;
    }
    p.setPen(QColor(109, 109, 114));
    if (m_kind == Kind::Header) {
        const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, area.width());
        p.drawText(area.adjusted(0, 0, 0, -kGroupedPadding), Qt::AlignLeft | Qt::AlignBottom, shown);
    } else {
        p.drawText(area.adjusted(0, kGroupedPadding, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }
}

} // namespace platform

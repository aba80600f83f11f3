/*
 * Fills the view with one label and gives it the totals text twice: with its line break for the
 * eye, and joined by commas as the accessible name.
 */
#include "history/DayLogTitleView.h"

#include "core/widgets/AppLook.h"

#include "platform/ui/controls/Label.h"

DayLogTitleView::DayLogTitleView(QWidget* parent)
    : QWidget(parent)
    , m_label(new platform::Label(this))
{
    resize(sizeHint());
    m_label->setNumberOfLines(0);
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setTextColor(AppLook::darkGrayText());
    m_label->setFont(AppLook::helveticaNeue(14));
}

void DayLogTitleView::setText(const QString& text)
{
    // "Time: 00:15:30" above "Calories: 836.00 kj" is read as "Time: 00:15:30, Calories: 836.00
    // kj".
    m_label->setText(text);
    // Read as one line: no empty line for a screen reader to stop at.
    m_label->setAccessibleName(text.trimmed().replace(QLatin1Char('\n'), QLatin1String(", ")));
}

QString DayLogTitleView::text() const { return m_label->text(); }

void DayLogTitleView::resizeEvent(QResizeEvent*) { m_label->setGeometry(rect()); }

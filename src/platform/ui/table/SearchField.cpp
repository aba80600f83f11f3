#include "platform/ui/table/SearchField.h"

#include "platform/foundation/Bundle.h"

#include <QAction>
#include <QPainter>

namespace platform {
namespace {

constexpr int kGlassRoom = 24;

} // namespace

SearchField::SearchField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setClearButtonEnabled(true);
    // Qt's clear action has no text of its own: its button would be an unnamed one.
    for (QAction* action : findChildren<QAction*>())
        if (action->text().isEmpty())
            action->setText(uiText("ClearText", "Clear text"));
    setTextMargins(kGlassRoom, 0, 0, 0);
}

void SearchField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(142, 142, 147), 1.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(12, height() / 2.0 - 1.5);
    p.drawEllipse(centre, 4.2, 4.2);
    p.drawLine(centre + QPointF(3.2, 3.2), centre + QPointF(6.5, 6.5));
}

} // namespace platform

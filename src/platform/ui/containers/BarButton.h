#pragma once

#include "platform/ui/controls/ControlButton.h"

#include <QColor>
#include <QPointer>

namespace platform {

class BarButtonItem;

// The drawn button of one bar button item (and the back button): text or picture in the tint
// colour. A click is the item's tap().
class BarButton : public ControlButton
{
    Q_OBJECT
public:
    BarButton(BarButtonItem* item, QWidget* parent);
    // The back button: a chevron and a title.
    static BarButton* backButton(const QString& title, QWidget* parent);

    BarButtonItem* item() const { return m_item; }
    bool isBackButton() const { return m_back; }
    void setTintColor(const QColor& color);
    QSize sizeHint() const override;

    // The widget that shows an item in a bar: its custom view, else a new BarButton.
    static QWidget* widgetFor(BarButtonItem* item, QWidget* parent);
    // Takes a bar's widgets away: buttons are deleted, custom views go back to their items.
    static void releaseWidgets(QList<QPointer<QWidget>>& widgets);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarButton(QWidget* parent);
    void refresh();
    QColor effectiveColor() const;

    QPointer<BarButtonItem> m_item;
    bool m_back = false;
    QColor m_tint;
};

} // namespace platform

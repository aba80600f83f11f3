#pragma once

#include "platform/ui/containers/BarAppearance.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

class BarButtonItem;

// A bar of bar button items laid out from the left; flexible spaces share the room that is left.
// Items without an owner are adopted by the toolbar.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent);
    ~Toolbar() override;

    static constexpr int barHeight = 44;

    static BarAppearance& appearance();
    void setBarTintColor(const QColor& color);
    void setTintColor(const QColor& color);

    QList<BarButtonItem*> items() const;
    void setItems(const QList<BarButtonItem*>& items, bool animated = false);
    QStringList buttonTitles() const;
    bool tapButton(const QString& titleOrName);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    BarAppearance resolved() const;

    BarAppearance m_own;
    QList<QPointer<BarButtonItem>> m_items;
    QList<QPointer<QWidget>> m_widgets; // one per item; none for spaces
};

} // namespace platform

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

class BarButtonItem;

// What a screen shows in its navigation bar: the title (or a title view), the bar button items on
// either side and how its back button looks. Items without an owner are adopted by this item.
// The first item of a side is the outermost one.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject* owner);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QWidget* titleView() const { return m_titleView; }
    void setTitleView(QWidget* view); // belongs to this item

    BarButtonItem* leftBarButtonItem() const { return m_left.value(0); }
    QList<BarButtonItem*> leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItem(BarButtonItem* item, bool animated = false);
    void setLeftBarButtonItems(const QList<BarButtonItem*>& items, bool animated = false);
    BarButtonItem* rightBarButtonItem() const { return m_right.value(0); }
    QList<BarButtonItem*> rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItem(BarButtonItem* item, bool animated = false);
    void setRightBarButtonItems(const QList<BarButtonItem*>& items, bool animated = false);

    // The back button shown on the next screen pushed above this one (its title is used).
    BarButtonItem* backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(BarButtonItem* item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides, bool animated = false);
    bool leftItemsSupplementBackButton() const { return m_supplement; }
    void setLeftItemsSupplementBackButton(bool supplement);

    ~NavigationItem() override;

signals:
    void changed();

private:
    void forget(QObject* item);
    QList<BarButtonItem*> adopt(const QList<BarButtonItem*>& items);

    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<BarButtonItem*> m_left;
    QList<BarButtonItem*> m_right;
    BarButtonItem* m_back = nullptr;
    bool m_hidesBackButton = false;
    bool m_supplement = false;
};

} // namespace platform

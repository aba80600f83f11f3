#pragma once

#include "platform/ui/app/Animation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

class ViewController;

// The drop-down action menu: items with a title and a picture that drop over a screen, its
// navigation bar included, on a blurred translucent copy of it; the menu's own bar carries the
// close picture where the screen's buttons were. A tap on an item closes the menu, then runs the
// item's action; a tap on the close picture or beside the items only closes it. The menu belongs
// to its owner (a screen) and can be shown again.
class DropDownMenu : public QObject
{
    Q_OBJECT
public:
    explicit DropDownMenu(QObject* owner = nullptr);
    ~DropDownMenu() override;

    void addItem(const QString& title, const QString& imageName, std::function<void()> action);
    QStringList itemTitles() const;
    // Items are right-aligned (title, then picture) unless set to the left (picture, then title).
    void setItemsAlignedRight(bool right) { m_right = right; }
    bool itemsAlignedRight() const { return m_right; }
    void setCloseImageName(const QString& name) { m_closeImage = name; }

    // Over the controller's navigation controller (its bar and content), else its own view.
    void presentFromViewController(ViewController* controller, bool animated);
    void dismiss(bool animated);
    bool isShown() const { return m_view != nullptr; }
    // The widget on screen while shown (for placing and screenshots).
    QWidget* menuView() const { return m_view; }

    // The user's taps; false when the menu is not shown or there is no such item.
    bool tapItem(const QString& title);
    bool tapItem(int index);
    bool tapClose();

signals:
    void dismissed();

private:
    struct Item
    {
        QString title;
        QString image;
        std::function<void()> action;
    };
    QList<Item> m_items;
    bool m_right = true;
    QString m_closeImage = QStringLiteral("closex");
    QPointer<QWidget> m_view;
    Animation m_animation;
};

} // namespace platform

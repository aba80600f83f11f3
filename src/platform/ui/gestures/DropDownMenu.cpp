/*
 * Builds the menu's widgets afresh for each showing and removes them when it closes, while the
 * list of items stays for the next time. presentFromViewController lays a MenuSheet over the host
 * view, with the close button and one MenuItemButton per item as its children, so they go when the
 * sheet goes. Taps, Escape and the modal cancel action all lead to dismiss, which lets go of
 * m_view at once and leaves the sheet to fade out by itself. A null m_view is what marks the menu
 * as closed.
 */
#include "platform/ui/gestures/DropDownMenu.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/ImageSource.h"
#include "platform/ui/controls/TextDirection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

constexpr int kRowHeight = 50;
constexpr int kIcon = 28;
constexpr int kSide = 18;

// One item: title and picture, in the menu's alignment.
class MenuItemButton : public ControlButton
{
public:
    MenuItemButton(const QString& title, const QString& image, bool right, QWidget* parent)
        : ControlButton(parent)
        , m_image(ImageSource::named(image))
        , m_right(right)
    {
        setText(title);
        // Tab can reach a row, but a click does not move the focus to it, so the dotted frame
        // below marks keyboard use.
        setFocusPolicy(Qt::TabFocus);
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setPixelSize(18);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TextDirection::followEachText(painter);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown())
            painter.fillRect(rect(), QColor(0, 0, 0, 20));
        // In a right-aligned row 320 wide the icon starts at 320 - 18 - 28 = 274 and 11 down, and
        // the text runs from 18 to 262. Left-aligned, the icon starts at 18 and the text runs from
        // 58 to 302.
        const QRectF icon(m_right ? width() - kSide - kIcon : kSide, (height() - kIcon) / 2.0, kIcon, kIcon);
        if (!m_image.isNull())
            painter.drawPixmap(icon, m_image.pixmap(QSize(kIcon, kIcon)), QRectF());
        const QRectF text = m_right ? QRectF(kSide, 0, icon.left() - 12 - kSide, height())
                                    : QRectF(icon.right() + 12, 0, width() - icon.right() - 12 - kSide, height());
        painter.setPen(QColor(60, 60, 64));
        painter.setFont(font());
        painter.drawText(text, Qt::AlignVCenter | (m_right ? Qt::AlignRight : Qt::AlignLeft), text.width() > 0 ? this->text() : QString());
        if (hasFocus()) {
            painter.setPen(QPen(QColor(0, 122, 255), 1, Qt::DotLine));
            painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
        }
    }

private:
    ImageSource m_image;
    bool m_right;
};

// What the menu lies on: a blurred copy of the screen under a veil; a tap on it closes the menu.
class MenuSheet : public QWidget
{
public:
    MenuSheet(QWidget* host, int barHeight, std::function<void()> onTap)
        : QWidget(host)
        , m_bar(barHeight)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("DropDownMenu"));
        setAccessibleName(uiText("Menu", "Menu"));
        setFocusPolicy(Qt::StrongFocus);
        // A cheap blur: the screen scaled down and up again.
        const QImage shot = host->grab().toImage();
        if (!shot.isNull()) {
            // A shot of 750 x 1330 pixels shrinks to 75 x 133. A side under 5 pixels would round
            // to 0 and give an empty image, so each side is kept at 1 or more.
            const QSize small = (shot.size() / 10).expandedTo(QSize(1, 1));
            m_ground = shot.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_ground.setDevicePixelRatio(shot.devicePixelRatio());
        }
        setGeometry(host->rect());
    }
    // Runs back from 1 to 0 in dismiss. It fades just what the sheet paints itself; the rows and
    // the close button are widgets of their own.
    qreal reveal = 1; // 0 .. 1 while it drops

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TextDirection::followEachText(painter);
        painter.setOpacity(reveal);
        if (!m_ground.isNull())
            painter.drawImage(rect(), m_ground);
        painter.fillRect(rect(), QColor(247, 247, 247, 215));
        painter.fillRect(QRect(0, 0, width(), m_bar), QColor(242, 242, 242, 250));
        painter.fillRect(QRect(0, m_bar - 1, width(), 1), QColor(0, 0, 0, 40));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && m_onTap)
            m_onTap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    int m_bar;
    QImage m_ground;
    std::function<void()> m_onTap;
};

} // namespace

DropDownMenu::DropDownMenu(QObject* owner)
    : QObject(owner)
{
}

DropDownMenu::~DropDownMenu()
{
    m_animation.finish();
    // The sheet is a child of the host view, not of the menu, and its callbacks hold this menu, so
    // it must not outlive it. The pointer is null when the menu is closed or the host has already
    // deleted the sheet.
    delete m_view.data();
}

void DropDownMenu::addItem(const QString& title, const QString& imageName, std::function<void()> action)
{
    // Rows are made when the menu is presented, so an item added while it is shown appears at the
    // next showing.
    m_items << Item {title, imageName, std::move(action)};
}

QStringList DropDownMenu::itemTitles() const
{
    QStringList out;
    for (const Item& item : m_items)
        out << item.title;
    return out;
}

void DropDownMenu::presentFromViewController(ViewController* controller, bool animated)
{
    if (!controller || isShown())
        return;
    NavigationController* nav = controller->navigationController();
    QWidget* host = nav ? nav->view() : controller->view();
    // QRect::bottom() is the last row inside the bar, so 1 is added: a bar at 20 that is 44 high
    // has its bottom at 63 and gives 64. Without a navigation controller this is 0, and the
    // sheet's own strip at the top is barHeight high.
    const int bar = nav ? nav->navigationBar()->geometry().bottom() + 1 : 0;
    auto* sheet = new MenuSheet(host, std::max(bar, NavigationBar::barHeight), [this] { dismiss(true); });
    m_view = sheet;
    ModalLayer::setModal(sheet, true);
    ModalLayer::setCancelAction(sheet, [this] { return tapClose(); });

    // The close picture where the bar's right button was; a drawn cross when the picture is missing.
    auto* close = new Button(ButtonType::Custom, sheet);
    if (Image::exists(m_closeImage)) {
        close->setImage(m_closeImage);
    } else {
        close->setTitle(QStringLiteral("\u2715"));
        close->setTitleColor(QColor(60, 60, 64));
    }
    close->setAccessibilityLabel(uiText("Close", "Close"));
    const int barTop = std::max(0, bar - NavigationBar::barHeight);
    close->setGeometry(sheet->width() - 54, barTop, 50, NavigationBar::barHeight);
    QObject::connect(close, &Button::clicked, this, [this] { tapClose(); });

    QList<QWidget*> rows;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* row = new MenuItemButton(m_items[i].title, m_items[i].image, m_right, sheet);
        // The index is captured by value and stays right because items are only ever appended.
        QObject::connect(row, &QAbstractButton::clicked, this, [this, i] { tapItem(i); });
        rows << row;
    }
    sheet->show();
    sheet->raise();
    sheet->setFocus();
    const int top = std::max(bar, NavigationBar::barHeight);
    m_animation.finish();
    m_animation = Animation::start(this, animated ? Animation::fadeMSecs : 0, [sheet, rows, top](double t) {
        sheet->reveal = t;
        // The items drop from under the bar.
        const int drop = int((1 - t) * kRowHeight * rows.size());
        // With three rows, top 64 and t = 0.5 the drop is 75, so the rows stand at -11, 39 and 89;
        // at t = 1 they rest at 64, 114 and 164.
        for (int i = 0; i < rows.size(); ++i)
            rows[i]->setGeometry(0, top + i * kRowHeight - drop, sheet->width(), kRowHeight);
        sheet->update();
    });
}

void DropDownMenu::dismiss(bool animated)
{
    if (!isShown())
        return;
    m_animation.finish();
    QPointer<QWidget> view = m_view;
    // Cleared before the fade, so isShown() is false at once: a second dismiss does nothing and
    // the menu can be presented again. The callbacks use their own guarded pointer, as the host
    // may delete the sheet while it fades.
    m_view = nullptr;
    auto* sheet = static_cast<MenuSheet*>(view.data());
    m_animation = Animation::start(
        this, animated ? Animation::fadeMSecs : 0,
        [view, sheet](double t) {
            if (view) {
                sheet->reveal = 1 - t;
                sheet->update();
            }
        },
        [view] {
            if (view) {
                // Without the focus first: hiding would hand it on to a field, which would start editing.
                if (view->isAncestorOf(QApplication::focusWidget()) || view->hasFocus())
                    QApplication::focusWidget()->clearFocus();
                view->hide();
                // Closing is usually started from an event handler of the sheet or one of its
                // children, so the deletion waits for the event loop.
                view->deleteLater();
            }
        });
    // Sent once per showing, when the closing starts; the sheet may still be fading.
    emit dismissed();
}

bool DropDownMenu::tapItem(int index)
{
    if (!isShown() || index < 0 || index >= m_items.size())
        return false;
    // Closed first: the action may show another screen.
    const std::function<void()> action = m_items[index].action;
    // The action was copied before this call, because dismiss emits a signal whose listeners may
    // change the items.
    dismiss(true);
    if (action)
        action();
    return true;
}

// An unknown title gives index -1, which the other overload refuses; of equal titles the first is
// taken.
bool DropDownMenu::tapItem(const QString& title) { return tapItem(int(itemTitles().indexOf(title))); }

bool DropDownMenu::tapClose()
{
    if (!isShown())
        return false;
    dismiss(true);
    return true;
}

} // namespace platform

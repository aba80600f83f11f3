#pragma once

#include "platform/ui/containers/BarAppearance.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace platform {

class BarButton;
class BarButtonItem;

// The bar at the top of a navigation stack: the back button or the left items, the title (or a
// title view) and the right items. Its content comes from its navigation controller.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent);

    static constexpr int barHeight = 44;

    // Set once for the whole application; a bar's own values win.
    static BarAppearance& appearance();
    BarAppearance& ownAppearance() { return m_own; }
    BarAppearance resolvedAppearance() const;
    void setBarTintColor(const QColor& color);
    void setTintColor(const QColor& color);
    void setTitleTextAttributes(const QFont& font, const QColor& color);
    void setTranslucent(bool translucent);

    // The status bar's height above the bar when the bar sits at the top of the screen.
    int topInset() const { return m_topInset; }
    void setTopInset(int inset);
    int totalHeight() const { return barHeight + m_topInset; }

    struct Content
    {
        QString title;
        QPointer<QWidget> titleView;
        QList<BarButtonItem*> left;
        QList<BarButtonItem*> right;
        bool showsBackButton = false;
        QString backTitle;
    };
    void setContent(const Content& content, std::function<void()> onBack);

    // What is shown.
    QString titleText() const { return m_content.title; }
    QList<BarButtonItem*> leftItems() const { return m_content.left; }
    QList<BarButtonItem*> rightItems() const { return m_content.right; }
    bool showsBackButton() const { return m_content.showsBackButton; }
    QString backButtonTitle() const { return m_content.showsBackButton ? m_content.backTitle : QString(); }
    QStringList buttonTitles() const; // back button first, then left and right items by their names

    // The user's taps.
    bool tapBackButton();
    bool tapButton(const QString& titleOrName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A title view whose size changed (a label given new text) is laid out again.
    bool event(QEvent* event) override;

private:
    void rebuild();
    void relayout();
    void applyTint();

    BarAppearance m_own;
    int m_topInset = 0;
    Content m_content;
    std::function<void()> m_onBack;
    BarButton* m_backButton = nullptr;
    QList<QPointer<QWidget>> m_leftWidgets;
    QList<QPointer<QWidget>> m_rightWidgets;
    QLabel* m_titleLabel = nullptr;
    bool m_layoutPending = false; // asked for while not shown
};

} // namespace platform

#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

namespace platform {

class TabBarButton;

// The bar of tabs at the bottom of a tab bar controller.
class TabBar : public QWidget
{
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent);

    static constexpr int barHeight = 49;

    struct Tab
    {
        QString title;
        QString imageName;
        QString selectedImageName;
        bool isMore = false;
    };
    void setTabs(const QList<Tab>& tabs);
    void setSelectedPosition(int position); // -1: none
    int selectedPosition() const { return m_selected; }
    QStringList titles() const;
    int count() const { return int(m_buttons.size()); }
    // Where a tab is drawn, in the bar's coordinates (hints point at it); empty for no such tab.
    QRect tabRect(int position) const;

    void setBarTintColor(const QColor& color);
    void setTintColor(const QColor& color); // the selected tab
    QColor barTintColor() const { return m_barTint; }

signals:
    void tabTapped(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void applyColors();

    QList<TabBarButton*> m_buttons;
    int m_selected = -1;
    QColor m_barTint;
    QColor m_tint;
};

} // namespace platform

#pragma once

#include "platform/ui/controls/ControlButton.h"

#include <QColor>

namespace platform {

// One tab of the tab bar: its picture over its title, in the tint colour while selected.
// Exposed to accessibility as a page tab.
class TabBarButton : public ControlButton
{
    Q_OBJECT
public:
    TabBarButton(const QString& title, const QString& imageName, const QString& selectedImageName, bool isMore,
                 QWidget* parent);

    void setColors(const QColor& selected, const QColor& normal);
    bool isMore() const { return m_more; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_image;
    QString m_selectedImage;
    bool m_more;
    QColor m_selectedColor;
    QColor m_normalColor;
};

} // namespace platform

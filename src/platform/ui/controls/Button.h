#pragma once

#include "platform/ui/controls/ContentMode.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/controls/ControlState.h"
#include "platform/ui/controls/ImageSource.h"
#include "platform/ui/controls/LayerStyle.h"

#include <QColor>
#include <QFont>
#include <QHash>

namespace platform {

enum class ButtonType {
    Custom, // shows what it is given
    System, // a title (and picture) in the tint colour that dims while pressed
};

// The platform's button: a title, a title colour, a picture and a background picture per state
// (normal, highlighted while pressed, disabled, selected), a picture and title side by side, a
// border and rounded corners. The action is clicked() (a press released inside); pressed() is
// the touch down. The user's tap is tap(), which a mouse click and the accessible press run too.
class Button : public ControlButton
{
    Q_OBJECT
public:
    explicit Button(ButtonType type = ButtonType::Custom, QWidget* parent = nullptr);
    explicit Button(QWidget* parent)
        : Button(ButtonType::Custom, parent)
    {
    }

    ButtonType buttonType() const { return m_type; }

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const; // falls back to Normal
    QString currentTitle() const { return title(state()); }
    void setTitleColor(const QColor& color, ControlState state = ControlState::Normal);
    QColor titleColor(ControlState state = ControlState::Normal) const;
    QColor currentTitleColor() const { return titleColor(state()); }
    void setTitleFont(const QFont& font);
    // A title too wide for the button is drawn smaller, down to this pixel size, before it is cut
    // (0, the default: never smaller).
    void setMinimumFontSize(qreal pixelSize) { m_minimumFontSize = pixelSize; update(); }
    // The font the title is drawn in at the button's present width.
    QFont fittedTitleFont() const;
    // A number that tells the button's action which of several buttons was tapped.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Pictures by resource name ("709-plus_orange") or decoded; an empty name removes it.
    void setImage(const QString& imageName, ControlState state = ControlState::Normal);
    void setImage(const QImage& image, ControlState state = ControlState::Normal);
    QString imageName(ControlState state = ControlState::Normal) const;
    QString currentImageName() const { return imageName(state()); }
    void setBackgroundImage(const QString& imageName, ControlState state = ControlState::Normal);
    void setBackgroundImage(const QImage& image, ControlState state = ControlState::Normal);
    QString backgroundImageName(ControlState state = ControlState::Normal) const;
    // How the picture fits its box (default: its own size, shrunk when too large); the background
    // picture always fills the button.
    void setImageContentMode(ContentMode mode);

    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);
    // System buttons: the title's colour; invalid follows the window's tint.
    void setTintColor(const QColor& color);
    QColor tintColor() const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return isDown(); }
    ControlState state() const;

    // What a screen reader says when the title does not say it (a picture-only button).
    void setAccessibilityLabel(const QString& label);

    // The user's tap; false (nothing happens) while disabled or hidden.
    bool tap();

    QSize sizeHint() const override;
    void sizeToFit() { resize(sizeHint()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename T>
    static T forState(const QHash<ControlState, T>& values, ControlState state);
    const ImageSource* imageFor(const QHash<ControlState, ImageSource>& images, ControlState state) const;
    void setPicture(QHash<ControlState, ImageSource>& pictures, ControlState state, const ImageSource& picture);
    QString pictureName(const QHash<ControlState, ImageSource>& pictures, ControlState state) const;
    void refresh();

    ButtonType m_type;
    QHash<ControlState, QString> m_titles;
    QHash<ControlState, QColor> m_titleColors;
    QHash<ControlState, ImageSource> m_images;
    QHash<ControlState, ImageSource> m_backgrounds;
    ContentMode m_imageMode = ContentMode::Center;
    LayerStyle m_layer;
    QColor m_tint;
    bool m_selected = false;
    QString m_accessibilityLabel;
    qreal m_minimumFontSize = 0;
    int m_tag = 0;
};

} // namespace platform

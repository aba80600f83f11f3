#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace platform {

enum class SystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Compose, Action, Trash, Refresh, Play, Pause };
enum class BarButtonItemStyle { Plain, Bordered, Done };

// One button of a navigation bar or toolbar: a system item, a title, a picture or a custom view.
// The user's tap is tap(), which the drawn button calls too; it emits triggered() while enabled.
// An item without an owner is adopted by the navigation item or toolbar it is put into. A custom
// view belongs to the item (deleted with it) and lives in the bar while shown there.
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    BarButtonItem(SystemItem item, QObject* owner);
    BarButtonItem(const QString& title, BarButtonItemStyle style, QObject* owner);
    static BarButtonItem* withImage(const QString& imageName, BarButtonItemStyle style, QObject* owner);
    static BarButtonItem* withCustomView(QWidget* view, QObject* owner);
    ~BarButtonItem() override;

    std::optional<SystemItem> systemItem() const { return m_systemItem; }
    bool isFlexibleSpace() const { return m_systemItem == SystemItem::FlexibleSpace; }
    bool isFixedSpace() const { return m_systemItem == SystemItem::FixedSpace; }
    bool isSpace() const { return isFlexibleSpace() || isFixedSpace(); }

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name);
    QWidget* customView() const { return m_customView; }
    BarButtonItemStyle style() const { return m_style; }
    void setStyle(BarButtonItemStyle style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The width of a fixed space, or a minimum width of a button; 0 sizes it to fit.
    int width() const { return m_width; }
    void setWidth(int points);
    QColor tintColor() const { return m_tintColor; } // invalid: the bar's
    void setTintColor(const QColor& color);
    void setAccessibilityLabel(const QString& label);

    // The visible text: the title, or the system item's title ("Done", "Cancel", "Edit", "Save").
    QString displayTitle() const;
    // What a screen reader says: the visible text, else the accessibility label, else the meaning
    // of the picture ("Add", "Action" ... or the picture's name).
    QString accessibleName() const;
    // The meaning of the picture ("Add", "Action" ... or the picture's name).
    QString pictureMeaning() const;
    // What the bar shows, in words: the visible text, a system picture's meaning ("Add" for "+"),
    // else the accessible name.
    QString shownTitle() const;
    // Whether this item answers to a title: its visible text, its accessible name or its picture's meaning.
    bool matches(const QString& titleOrName) const;

    // The user's tap. False (nothing happens) while disabled or for a space.
    bool tap();

signals:
    void triggered();
    void changed();

private:
    explicit BarButtonItem(QObject* owner);

    std::optional<SystemItem> m_systemItem;
    QString m_title;
    QString m_imageName;
    QPointer<QWidget> m_customView;
    BarButtonItemStyle m_style = BarButtonItemStyle::Plain;
    bool m_enabled = true;
    int m_tag = 0;
    int m_width = 0;
    QColor m_tintColor;
    QString m_accessibilityLabel;
};

} // namespace platform

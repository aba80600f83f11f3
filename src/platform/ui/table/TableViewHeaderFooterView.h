#pragma once

#include "platform/ui/table/TableViewTypes.h"

#include <QPointer>
#include <QWidget>

namespace platform {

// A section's header or footer as the table shows it: its title in the style's look, or the view
// the table's delegate gave for it, stretched over the header's area (the container owns it).
class TableViewHeaderFooterView : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Header, Footer };

    TableViewHeaderFooterView(Kind kind, TableViewStyle style, QWidget* parent);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QWidget* contentView() const { return m_view; }
    // Takes the view; the one it replaces is deleted.
    void setContentView(QWidget* view);
    void clear();
    // The title, or the texts of the labels in the view.
    QStringList texts() const;

    // The height of a title's header or footer in a style at a table width.
    static int titleHeight(Kind kind, TableViewStyle style, const QString& title, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Kind m_kind;
    TableViewStyle m_style;
    QString m_title;
    QPointer<QWidget> m_view;
};

} // namespace platform

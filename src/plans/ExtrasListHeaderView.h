#pragma once

#include <QWidget>

// The Extras list's section header: its title centred in the section-header colour on the list's
// pattern, drawn by itself so that the rows scrolling under it stay hidden.
class ExtrasListHeaderView : public QWidget
{
    Q_OBJECT
public:
    explicit ExtrasListHeaderView(const QString& title, QWidget* parent = nullptr);

    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};

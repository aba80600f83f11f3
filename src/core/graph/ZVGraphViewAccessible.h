#pragma once

#include <QAccessibleWidget>

class ZVGraphView;

// How assistive tools see the graph: a chart named by its title, described by its legends, whose
// value is the callout's text (the arrow keys move the callout from point to point).
class ZVGraphViewAccessible : public QAccessibleWidget
{
public:
    explicit ZVGraphViewAccessible(ZVGraphView* view);

    QString text(QAccessible::Text t) const override;

    // Registers the interface for every graph view; safe to call more than once.
    static void install();

private:
    ZVGraphView* view() const;
};

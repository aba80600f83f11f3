#pragma once

#include <QBrush>
#include <QString>

class QWidget;

// A background of a picture repeated over the whole area, as the shared look's "bg-light" is
// used: behind the loading view, the More list and most lists.
class PatternBackground
{
public:
    static const QString kLight; // "bg-light"

    // The picture as a tiled brush; a light grey when the picture is missing.
    static QBrush brush(const QString& imageName = kLight);
    static void apply(QWidget* widget, const QString& imageName = kLight);
};

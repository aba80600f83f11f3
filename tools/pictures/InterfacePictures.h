#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace pictures {

// Every picture of the interface that is not an exercise's: tab images, small icons, backgrounds,
// muscle maps and the muscle selector's regions, the extras' pictures.
class InterfacePictures
{
public:
    // The names this class can draw.
    static QStringList names();
    static bool knows(const QString& name);
    // Size in points; pictures are drawn at twice that many pixels.
    static QSize pointSize(const QString& name);
    // Drawing uses fonts only for the selector's number badges: call from the main thread.
    static QImage render(const QString& name);
    static bool needsMainThread(const QString& name);
};

} // namespace pictures

#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

namespace platform {

// One thing handed to the share sheet: a text, a picture or a link. The sheet keeps them in the
// caller's order; each activity takes the kinds it can use.
struct ActivityItem
{
    enum class Kind { Text, Image, Url };

    Kind kind = Kind::Text;
    QString text;
    QImage image;
    QString imageFileName; // the name a picture goes by when it leaves as a file ("screenshot.png")
    QUrl url;

    static ActivityItem fromText(const QString& text) { return {Kind::Text, text, {}, {}, {}}; }
    static ActivityItem fromImage(const QImage& image, const QString& fileName)
    {
        return {Kind::Image, {}, image, fileName, {}};
    }
    static ActivityItem fromUrl(const QUrl& url) { return {Kind::Url, {}, {}, {}, url}; }

    static bool containsKind(const QList<ActivityItem>& items, Kind kind)
    {
        for (const ActivityItem& item : items)
            if (item.kind == kind)
                return true;
        return false;
    }
};

} // namespace platform

#pragma once

#include "platform/ui/presentation/Activity.h"

#include <optional>

namespace platform {

// "Save Image": every picture of the items goes as a PNG file into the photo library folder
// (FileLocations::photoLibraryDirectory(), which the photo picker reads), under a name of its own
// ("screenshot-20260302-090000.png"), so nothing already there is replaced. A picture that cannot
// be written is said in an alert, and the activity is not completed.
class SaveImageActivity : public Activity
{
    Q_OBJECT
public:
    using Activity::Activity;

    QString activityType() const override { return typeSaveToCameraRoll(); }
    QString activityTitle() const override;
    void paintImage(QPainter& painter, const QRectF& box, const QColor& color) const override;
    bool canPerformWithActivityItems(const QList<ActivityItem>& items) const override;
    void perform(const QList<ActivityItem>& items, ViewController* presenter, Finished finished) override;

    // Writes one picture into the folder; its path, or none with the reason in error.
    static std::optional<QString> saveIntoLibrary(const QImage& image, const QString& fileName, QString* error);
};

} // namespace platform

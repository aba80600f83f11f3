#pragma once

#include "platform/ui/presentation/ActivityItem.h"

#include <QColor>
#include <QObject>
#include <QRectF>

#include <functional>

class QPainter;

namespace platform {

class ViewController;

// One way of sharing that the share sheet offers (mail, saving a picture ...). Its type is the
// layer's prefix and a name ("tolvane.platform.activity.Mail"); callers exclude activities by type.
// The sheet asks whether it can use the items, shows its title and picture, and once the user has
// chosen it and the sheet has gone, performs it over the screen the sheet was shown from.
class Activity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static QString typePrefix(); // "tolvane.platform.activity."
    static QString typeMail();
    static QString typeSaveToCameraRoll();
    static QString typePrint();
    static QString typeAssignToContact();
    static QString typeCopyToPasteboard();

    virtual QString activityType() const = 0;
    virtual QString activityTitle() const = 0;
    // The activity's picture in a box of the sheet, in the given colour.
    virtual void paintImage(QPainter& painter, const QRectF& box, const QColor& color) const = 0;
    virtual bool canPerformWithActivityItems(const QList<ActivityItem>& items) const = 0;

    // Runs the activity; presenter may present (the sheet is gone). finished is called once, with
    // whether the activity was carried out; not at all when the presenter goes away first.
    using Finished = std::function<void(bool completed)>;
    virtual void perform(const QList<ActivityItem>& items, ViewController* presenter, Finished finished) = 0;
};

} // namespace platform

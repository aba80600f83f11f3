#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace platform {

// A notification for a moment in the future (no repeat). The centre gives it its identifier.
struct LocalNotification
{
    QDateTime fireDate;
    QString alertBody;
    QString soundName; // a sound resource ("beepbeep3.m4a"); empty: silent
    QVariantMap userInfo;

    QString identifier;
};

} // namespace platform

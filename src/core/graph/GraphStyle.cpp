/*
 * Passes each colour and font request on to AppLook unchanged, so the class keeps no look values
 * of its own.
 */
#include "core/graph/GraphStyle.h"

#include "core/widgets/AppLook.h"

QColor GraphStyle::rgb(qreal red, qreal green, qreal blue, qreal alpha) { return AppLook::rgb(red, green, blue, alpha); }
QColor GraphStyle::accentColor(qreal alpha) { return AppLook::accentColor(alpha); }
QColor GraphStyle::grey(qreal white, qreal alpha) { return AppLook::grey(white, alpha); }
QFont GraphStyle::font(int pointSize) { return AppLook::helveticaNeue(pointSize); }

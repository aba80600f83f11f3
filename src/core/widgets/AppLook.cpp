#include "core/widgets/AppLook.h"

#include "core/widgets/PatternBackground.h"

#include <QStringList>

QColor AppLook::rgb(qreal red, qreal green, qreal blue, qreal alpha) { return QColor::fromRgbF(red, green, blue, alpha); }
QColor AppLook::accentColor(qreal alpha) { return rgb(0.937, 0.353, 0.157, alpha); }
QColor AppLook::grey(qreal white, qreal alpha) { return rgb(white, white, white, alpha); }
QColor AppLook::cellBackground() { return grey(0.95); }
QColor AppLook::darkGrayText() { return grey(1.0 / 3.0); }
QColor AppLook::lightGray() { return grey(2.0 / 3.0); }
QColor AppLook::sectionHeaderText() { return rgb(1.0, 0.506, 0.376); }

namespace {

QFont sans(qreal pointSize, const QStringList& preferred, QFont::Weight weight)
{
    QFont font;
    QStringList families = preferred;
    families << "Helvetica Neue" << "Helvetica" << "Liberation Sans" << "Arimo" << "Arial" << "DejaVu Sans";
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight);
    font.setPixelSize(std::max(1, qRound(pointSize)));
    return font;
}

} // namespace

QFont AppLook::helveticaNeue(qreal pointSize) { return sans(pointSize, {"HelveticaNeue"}, QFont::Normal); }
QFont AppLook::helveticaNeueLight(qreal pointSize) { return sans(pointSize, {"HelveticaNeue-Light"}, QFont::Light); }
QFont AppLook::helveticaNeueBold(qreal pointSize) { return sans(pointSize, {"HelveticaNeue-Bold"}, QFont::Bold); }

QBrush AppLook::listBackground() { return PatternBackground::brush(); }

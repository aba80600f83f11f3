#include "core/widgets/AppLook.h"

#include "core/widgets/PatternBackground.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <mutex>

QColor AppLook::rgb(qreal red, qreal green, qreal blue, qreal alpha) { return QColor::fromRgbF(red, green, blue, alpha); }
QColor AppLook::accentColor(qreal alpha) { return rgb(0.937, 0.353, 0.157, alpha); }
QColor AppLook::grey(qreal white, qreal alpha) { return rgb(white, white, white, alpha); }
QColor AppLook::cellBackground() { return grey(0.95); }
QColor AppLook::darkGrayText() { return grey(1.0 / 3.0); }
QColor AppLook::lightGray() { return grey(2.0 / 3.0); }
QColor AppLook::sectionHeaderText() { return rgb(1.0, 0.506, 0.376); }

namespace {

// The list with its first installed family first, once per preferred family. Qt resolves a first
// family that is not installed by searching every installed font for it (a fontconfig sort, then a
// comparison with each family), and only then takes the next of the list; the font it ends with is
// the first installed one anyway. The rest keep their order, as fallbacks for missing characters.
QStringList installedFirst(const QStringList& families)
{
    if (families.isEmpty() || !QCoreApplication::instance())
        return families;
    static std::mutex lock;
    static QHash<QString, QStringList> resolved;
    std::lock_guard guard(lock);
    if (const auto it = resolved.constFind(families.first()); it != resolved.constEnd())
        return it.value();
    const QStringList installed = QFontDatabase::families();
    QStringList ordered = families;
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (!installed.contains(families.at(i), Qt::CaseInsensitive))
            continue;
        if (i > 0) {
            ordered = families.mid(1);
            ordered.move(i - 1, 0);
        }
        break;
    }
    resolved.insert(families.first(), ordered);
    return ordered;
}

QFont sans(qreal pointSize, const QStringList& preferred, QFont::Weight weight)
{
    QFont font;
    QStringList families = preferred;
    families << "Helvetica Neue" << "Helvetica" << "Liberation Sans" << "Arimo" << "Arial" << "DejaVu Sans";
    font.setFamilies(installedFirst(families));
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

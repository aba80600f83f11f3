#include "core/widgets/AppLook.h"

#include "core/widgets/PatternBackground.h"

#include <QCoreApplication>
#include <QFontDatabase>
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

// The list with its first installed family first. Qt resolves a first family that is not installed
// by searching every installed font for it (a fontconfig sort, then a comparison with each family),
// and only then takes the next of the list; the font it ends with is the first installed one
// anyway. The rest keep their order, as fallbacks for missing characters.
QStringList installedFirst(const QStringList& families)
{
    const QStringList installed = QFontDatabase::families();
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (!installed.contains(families.at(i), Qt::CaseInsensitive))
            continue;
        if (i == 0)
            return families;
        QStringList ordered = families.mid(1);
        ordered.move(i - 1, 0);
        return ordered;
    }
    return families;
}

// The families of each of the program's three faces, made once: cells ask for a font each time a
// row scrolls into view. Each call still makes a font of its own, so that no two threads share one.
QFont sans(qreal pointSize, int face)
{
    static const char* const preferred[] = {"HelveticaNeue", "HelveticaNeue-Light", "HelveticaNeue-Bold"};
    static const QFont::Weight weights[] = {QFont::Normal, QFont::Light, QFont::Bold};
    static std::mutex lock;
    static QStringList families[3];
    QStringList list;
    {
        std::lock_guard guard(lock);
        list = families[face];
        if (list.isEmpty()) {
            list = QStringList {QString::fromLatin1(preferred[face]), "Helvetica Neue", "Helvetica", "Liberation Sans",
                                "Arimo", "Arial", "DejaVu Sans"};
            // Before the application exists there is no font database to ask.
            if (QCoreApplication::instance()) {
                list = installedFirst(list);
                families[face] = list;
            }
        }
    }
    QFont font;
    font.setFamilies(list);
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weights[face]);
    font.setPixelSize(std::max(1, qRound(pointSize)));
    return font;
}

} // namespace

QFont AppLook::helveticaNeue(qreal pointSize) { return sans(pointSize, 0); }
QFont AppLook::helveticaNeueLight(qreal pointSize) { return sans(pointSize, 1); }
QFont AppLook::helveticaNeueBold(qreal pointSize) { return sans(pointSize, 2); }

QBrush AppLook::listBackground() { return PatternBackground::brush(); }

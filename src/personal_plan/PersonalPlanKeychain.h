#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The personal plans' keychain items: one item a key, named by the application's identifier, a
// point and the key, holding the text in UTF-8. A list of texts is one text, its entries joined
// with "-|-" (not escaped: a list whose entries hold it is refused rather than stored damaged).
class PersonalPlanKeychain
{
public:
    static const QString kApplicationIdentifier; // "org.tolvane.Tolvane"
    static const QString kListSeparator;         // "-|-"
    static const QString kCounterKey;            // "PWcount"

    static QString itemName(const QString& key);
    // "Workout-" followed by the plan number.
    static QString recordKey(qint64 planNumber);

    static std::optional<QString> text(const QString& key);
    static bool setText(const QString& key, const QString& text);
    static std::optional<QStringList> list(const QString& key);
    static bool setList(const QString& key, const QStringList& entries);
};

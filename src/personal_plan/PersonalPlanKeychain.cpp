/*
 * Stores texts and lists of texts in the keychain, each under an item name built from the
 * application's identifier and a key. A list passes through text and setText as one joined string,
 * so a single item holds a whole record.
 */
#include "personal_plan/PersonalPlanKeychain.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Keychain.h"

#include <algorithm>

const QString PersonalPlanKeychain::kApplicationIdentifier = QStringLiteral("org.tolvane.Tolvane");
const QString PersonalPlanKeychain::kListSeparator = QStringLiteral("-|-");
const QString PersonalPlanKeychain::kCounterKey = QStringLiteral("PWcount");

// PWcount becomes org.tolvane.Tolvane.PWcount. With another identifier or another joining
// character, items stored earlier would no longer be found.
QString PersonalPlanKeychain::itemName(const QString& key) { return kApplicationIdentifier + QLatin1Char('.') + key; }

QString PersonalPlanKeychain::recordKey(qint64 planNumber) { return QStringLiteral("Workout-%1").arg(planNumber); }

std::optional<QString> PersonalPlanKeychain::text(const QString& key) { return platform::Keychain::string(itemName(key)); }

bool PersonalPlanKeychain::setText(const QString& key, const QString& text)
{
    return platform::Keychain::setString(itemName(key), text);
}

std::optional<QStringList> PersonalPlanKeychain::list(const QString& key)
{
    const std::optional<QString> joined = text(key);
    if (!joined)
        return std::nullopt;
    // Empty entries are kept, so positions hold: a-|--|-c gives a, an empty text and c.
    return joined->split(kListSeparator);
}

bool PersonalPlanKeychain::setList(const QString& key, const QStringList& entries)
{
    // Checked before anything is written, so a refused list leaves the item as it was.
    if (std::ranges::any_of(entries, [](const QString& e) { return e.contains(kListSeparator); })) {
        platform::ConsoleLog::log(QStringLiteral("The keychain item %1 is not stored: an entry holds the separator.").arg(key));
        return false;
    }
    return setText(key, entries.join(kListSeparator));
}

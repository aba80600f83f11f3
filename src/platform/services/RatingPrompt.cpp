/*
 * Counts uses in the user defaults and brings up the rating prompt once enough uses and days have
 * gathered. A launch and a return from the background both end in countUse, which starts afresh
 * for a new version, adds one and asks shouldPromptForRating. The answer comes back through the
 * presenter's callback to handleChoice, which stores what the next check reads. Only the settings,
 * the presenter and the showing flag live in memory, so they have to be set before the first use
 * is counted to have a say in it.
 */
#include "platform/services/RatingPrompt.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/StoreProductSheet.h"
#include "platform/services/UrlOpener.h"

#include <QCoreApplication>

namespace platform {
namespace {

const QString kUses = QStringLiteral("RatingPromptUseCount");
const QString kFirstUse = QStringLiteral("RatingPromptFirstUseDate");
const QString kVersion = QStringLiteral("RatingPromptVersion");
const QString kRatedVersion = QStringLiteral("RatingPromptRatedVersion");
const QString kDeclinedVersion = QStringLiteral("RatingPromptDeclinedVersion");
const QString kRemindDate = QStringLiteral("RatingPromptRemindDate");

QString version() { return QCoreApplication::applicationVersion(); }

// Fractional days: 36 hours give 1.5. An invalid date gives 0, so a missing first use fails a
// positive day threshold.
double daysSince(const QDateTime& moment)
{
    return moment.isValid() ? double(moment.msecsTo(Clock::current().now())) / 86400000.0 : 0;
}

} // namespace

RatingPrompt& RatingPrompt::shared()
{
    // Created at the first call and never deleted, so it stays usable while other statics are
    // destroyed at exit.
    static RatingPrompt* prompt = new RatingPrompt;
    return *prompt;
}

QString RatingPrompt::useCountKey() { return kUses; }

// The stored counts, dates and answers stay; only the state in memory goes back to its defaults.
void RatingPrompt::resetForTesting()
{
    m_settings = {};
    m_presenter = nullptr;
    m_showing = false;
}

void RatingPrompt::configure(const RatingPromptSettings& settings) { m_settings = settings; }

void RatingPrompt::countUse()
{
    UserDefaults& d = UserDefaults::standard();
    if (!d.hasObjectForKey(kVersion) || d.stringForKey(kVersion) != version()) {
        // A new version starts counting afresh.
        d.setString(kVersion, version());
        d.setInteger(kUses, 0);
        d.setObject(kFirstUse, Clock::current().now());
        d.removeObject(kRemindDate);
    }
    d.setInteger(kUses, d.integerForKey(kUses) + 1);
    // Counted at every launch: its write waits for the disk, and the first screen need not.
    d.synchronizeLater();
    // The check includes the use just counted: with usesUntilPrompt at 10, the tenth use can
    // already prompt if the days have passed too.
    if (shouldPromptForRating())
        promptForRating();
}

void RatingPrompt::applicationLaunched() { countUse(); }
void RatingPrompt::applicationWillEnterForeground() { countUse(); }

qint64 RatingPrompt::usesCount() const { return UserDefaults::standard().integerForKey(kUses); }

double RatingPrompt::daysSinceFirstUse() const { return daysSince(UserDefaults::standard().dateForKey(kFirstUse)); }

bool RatingPrompt::shouldPromptForRating() const
{
    const UserDefaults& d = UserDefaults::standard();
    // A refusal holds for the version it was given in; after an update the stored version differs
    // and the prompt may return.
    if (d.hasObjectForKey(kDeclinedVersion) && d.stringForKey(kDeclinedVersion) == version())
        return false;
    // A rating given in this version always blocks; one from another version blocks only when
    // promptAgainForNewVersionIfRated is off.
    if (d.hasObjectForKey(kRatedVersion)
        && (d.stringForKey(kRatedVersion) == version() || !m_settings.promptAgainForNewVersionIfRated))
        return false;
    // Both thresholds must be met: with 10 uses and 3 days, 12 uses within 2.5 days are not
    // enough.
    if (usesCount() < m_settings.usesUntilPrompt || daysSinceFirstUse() < m_settings.daysUntilPrompt)
        return false;
    const QDateTime remind = d.dateForKey(kRemindDate);
    // With a period of 2 days, 47 hours after the reminder still block and 48 let the prompt
    // through.
    return !remind.isValid() || daysSince(remind) >= m_settings.remindPeriodDays;
}

RatingPromptAlert RatingPrompt::alert() const
{
    const QString name = QCoreApplication::applicationName();
    return {uiText("RatingPromptTitle", "Rate %@").replace(QLatin1String("%@"), name),
            uiText("RatingPromptMessage", "If %@ helps your training, please take a moment to rate it. Thank you for "
                                          "your support!")
                .replace(QLatin1String("%@"), name),
            uiText("RatingPromptRate", "Rate Now"), uiText("RatingPromptRemind", "Remind Me Later"),
            uiText("RatingPromptDecline", "No, Thanks")};
}

void RatingPrompt::promptForRating()
{
    // Nothing is stored when the prompt cannot show, so the next use tries again.
    if (!m_presenter || m_showing)
        return;
    // Set before presenting, because a presenter may answer before it returns; set afterwards, the
    // flag would stay true and block later prompts.
    m_showing = true;
    m_presenter->presentRatingPrompt(alert(), [this](Choice choice) {
        m_showing = false;
        handleChoice(choice);
    });
}

void RatingPrompt::handleChoice(Choice choice)
{
    UserDefaults& d = UserDefaults::standard();
    switch (choice) {
    case Choice::Rate:
        // Stored before the page opens, so the answer counts as a rating even when no page is
        // configured.
        d.setString(kRatedVersion, version());
        openRatingsPage();
        break;
    case Choice::RemindLater:
        d.setObject(kRemindDate, Clock::current().now());
        break;
    case Choice::Decline:
        d.setString(kDeclinedVersion, version());
        break;
    }
    d.synchronize();
}

void RatingPrompt::openRatingsPage() const
{
    const QUrl page = StoreProductSheet::productPageUrl(StoreProductSheet::applicationStoreId());
    if (page.isEmpty()) {
        ConsoleLog::log(QStringLiteral("No store page is configured."));
        return;
    }
    UrlOpener::openUrl(page);
}

} // namespace platform

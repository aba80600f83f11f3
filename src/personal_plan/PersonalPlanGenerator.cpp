/*
 * Makes the data of a personal plan and settles what follows once its rows are written. newPlan
 * reads the answers from the user defaults, picks a free number and draws an index for each
 * candidate list; storedPlan gets the same data back from the keychain record. Either Plan then
 * goes to finish with the result of the writes, and its restoring flag decides whether counter,
 * record, event and banner are touched. The Plan carries everything between the calls, so finish
 * takes the answers from it and not from the defaults.
 */
#include "personal_plan/PersonalPlanGenerator.h"

#include "core/TextFormat.h"
#include "core/db/LocalWallClock.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "personal_plan/PersonalPlanKeychain.h"
#include "personal_plan/PlanCandidateLists.h"
#include "personal_plan/PlanRandomSource.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

using platform::ConsoleLog;
using platform::DateFormatter;
using platform::defaultTableText;

namespace {

void logRestoring(bool restoring)
{
    ConsoleLog::log(QStringLiteral("isRestoring = %1").arg(restoring ? QStringLiteral("YES") : QStringLiteral("NO")));
}

// The formatter is taken by value, so zone and locale are set on a copy. The date has to carry the
// wall clock's digits as UTC: formatting in UTC then prints them without shifting them again.
QString formatted(DateFormatter formatter, const QDateTime& date)
{
    formatter.setTimeZone(QTimeZone::utc());
    formatter.setLocaleIdentifier(platform::CurrentLocale::identifier());
    return formatter.stringFromDate(date);
}

} // namespace

qint64 PersonalPlanGenerator::storedCount()
{
    const std::optional<QString> text = PersonalPlanKeychain::text(PersonalPlanKeychain::kCounterKey);
    // No counter is the normal state before the first plan, so it is not logged, unlike a text
    // that is not a number.
    if (!text)
        return 0;
    bool ok = false;
    const qint64 count = text->toLongLong(&ok, 10);
    if (!ok) {
        ConsoleLog::log(QStringLiteral("The personal plans' counter is not a number; it counts as 0."));
        return 0;
    }
    return count;
}

PersonalPlanGenerator::Plan PersonalPlanGenerator::newPlan()
{
    Plan plan;
    // A negative counter is treated as 0, so numbers start at 1. With the counter at 4 the plan
    // tries 5, and if a record Workout-5 exists it goes on to 6.
    plan.number = std::max<qint64>(storedCount(), 0) + 1;
    // A counter that was lost or damaged never lets a new plan take the record of an older one.
    while (PersonalPlanKeychain::text(PersonalPlanKeychain::recordKey(plan.number)))
        ++plan.number;
    logRestoring(false);

    StoredPersonalPlan& s = plan.stored;
    s.answers = PersonalPlanAnswers::read(platform::UserDefaults::standard());
    // The remainder keeps the index inside its list: with 7 entries a draw of 23 gives 2. No list
    // may be empty, because its size is the divisor.
    for (int p = 0; p < PlanCandidateLists::kListCount; ++p)
        s.indexes[p] = qint64(PlanRandomSource::next() % quint32(PlanCandidateLists::size(p)));
    s.name = planName(LocalWallClock::now());
    s.description = description(s.answers);
    return plan;
}

std::optional<PersonalPlanGenerator::Plan> PersonalPlanGenerator::storedPlan(qint64 number)
{
    logRestoring(true);
    const QString key = PersonalPlanKeychain::recordKey(number);
    const std::optional<QStringList> texts = PersonalPlanKeychain::list(key);
    // This reason stands when there is no record at all; fromTexts is handed the same string to
    // put in its own.
    QString fault = QStringLiteral("it is missing");
    std::optional<StoredPersonalPlan> stored;
    if (texts)
        stored = StoredPersonalPlan::fromTexts(*texts, &fault);
    if (!stored) {
        ConsoleLog::log(QStringLiteral("The personal plan %1 is not rebuilt: its record %2.").arg(number).arg(fault));
        return std::nullopt;
    }
    return Plan {true, number, *stored};
}

bool PersonalPlanGenerator::finish(const Plan& plan, bool written)
{
    if (!written) {
        ConsoleLog::log(QStringLiteral("The personal plan %1 could not be written whole.").arg(plan.number));
        return false;
    }
    // A rebuilt plan keeps its old number, so the counter is left alone: rebuilding plan 2 with
    // the counter at 5 must not set it back to 2.
    if (!plan.restoring) {
        // The plan is in the database either way; a keychain that refuses only costs its rebuild.
        if (!PersonalPlanKeychain::setText(PersonalPlanKeychain::kCounterKey, QString::number(plan.number)))
            ConsoleLog::log(QStringLiteral("The personal plans' counter could not be stored."));
        // Tried even if the counter was refused: once the record is stored, newPlan finds it and
        // steps past this number anyway.
        if (!PersonalPlanKeychain::setList(PersonalPlanKeychain::recordKey(plan.number), plan.stored.texts()))
            ConsoleLog::log(QStringLiteral("The record of personal plan %1 could not be stored.").arg(plan.number));
        platform::Analytics::logEvent(QStringLiteral("Personal Workout"), analyticsParameters(plan.stored.answers));
    }
    // Runs for a rebuilt plan too. The result stays true even when a keychain write above was
    // refused, since it tells only of the database writes.
    PersonalPlanAnswers::removeAll(platform::UserDefaults::standard());
    if (!plan.restoring)
        SharedStatusBarMessage::show(defaultTableText(QStringLiteral("PWpurchased")), kBannerMSecs);
    return true;
}

QString PersonalPlanGenerator::planName(const QDateTime& localWallClockDate)
{
    DateFormatter date;
    date.setDateStyle(DateFormatter::Style::Short);
    DateFormatter time;
    time.setTimeStyle(DateFormatter::Style::Medium);
    return TextFormat::fill(QStringLiteral("%@ %@ %@"),
                            {defaultTableText(QStringLiteral("personalworkoutExtraShortName")),
                             formatted(date, localWallClockDate), formatted(time, localWallClockDate)});
}

QString PersonalPlanGenerator::description(const PersonalPlanAnswers::Values& answers)
{
    QStringList texts;
    // An answer outside its options adds an empty text instead of being skipped, so the later
    // answers keep their positions in PWEnteredData.
    for (int q = 0; q < PersonalPlanAnswers::kQuestionCount; ++q)
        texts << PersonalPlanAnswers::optionText(q, answers[q]);
    const QString answersText = TextFormat::fill(defaultTableText(QStringLiteral("PWEnteredData")), texts);
    return TextFormat::fill(QStringLiteral("%@\n\n%@:\n%@\n%@\n%@\n%@"),
                            {answersText, platform::uiText("Notes", "Notes"), defaultTableText(QStringLiteral("PWNote1")),
                             defaultTableText(QStringLiteral("PWNote2")), defaultTableText(QStringLiteral("PWNote3")),
                             defaultTableText(QStringLiteral("PWNote4"))});
}

QVariantMap PersonalPlanGenerator::analyticsParameters(const PersonalPlanAnswers::Values& answers)
{
    // In the order of the Question enum, as q picks both the name and the answer: index 0 for
    // question 1 is sent as Age with 16-20.
    static const QStringList names {QStringLiteral("Gender"), QStringLiteral("Age"),   QStringLiteral("User Type"),
                                    QStringLiteral("Goal"),   QStringLiteral("Place"), QStringLiteral("Frequency")};
    QVariantMap parameters;
    for (int q = 0; q < PersonalPlanAnswers::kQuestionCount; ++q)
        parameters.insert(names.at(q), PersonalPlanAnswers::analyticsText(q, answers[q]));
    return parameters;
}

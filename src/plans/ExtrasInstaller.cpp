/*
 * Installs an extra by its id and writes its exercises, headers and rows into the database.
 * installExtra finds the operation in a dispatch table; most operations hand a PlanDefinition to
 * writePlan, while the two catalogue plans, the exercise pack and the personal plan take paths of
 * their own. The row writers work only between openDB and closeDB, which count nesting: the
 * outermost pair opens the connection and commits the batch. The first failed write is kept in
 * m_failed, the writers after it do nothing, and closeDB reports the outcome.
 */
#include "plans/ExtrasInstaller.h"

#include "catalogue_content/BuiltInExerciseRows.h"
#include "core/TextFormat.h"
#include "core/shell/GestureHints.h"
#include "core/startup/CatalogueRowWriter.h"
#include "personal_plan/PersonalPlanGenerator.h"
#include "personal_plan/PersonalPlanLayout.h"
#include "plans/BeachBodyPlan.h"
#include "plans/CataloguePlanWriter.h"
#include "plans/FatLossPlan.h"
#include "plans/FourDaySplitHomePlan.h"
#include "plans/HstPlan.h"
#include "plans/Routine1Plan.h"
#include "plans/Routine2Plan.h"
#include "plans/RoutineBackPlan.h"
#include "plans/RoutineChestPlan.h"
#include "plans/RoutineLegsPlan.h"
#include "plans/RoutineShouldersPlan.h"
#include "plans/ThreeDaySplitHomePlan.h"
#include "plans/ThreeDaySplitPlan.h"
#include "plans/Workout1Plan.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <QMutex>

using platform::defaultTableText;
using platform::uiText;

namespace {

using Operation = bool (*)(ExtrasInstaller&);

// Pairs an extra's id with its operation. The lambdas in the table must capture nothing, or they
// would not convert to a plain function pointer.
struct Dispatch
{
    const char* extraId;
    Operation operation;
};

// In the order the dispatch tests them.
const Dispatch kDispatch[] = {
    {"exercises", [](ExtrasInstaller& i) { return i.insertExercisesPart2(); }},
    {"routine1", [](ExtrasInstaller& i) { return i.insertRoutine1(); }},
    {"routine2", [](ExtrasInstaller& i) { return i.insertRoutine2(); }},
    {"4daysplithome", [](ExtrasInstaller& i) { return i.insert4dayssplithome(); }},
    {"3daysplithome", [](ExtrasInstaller& i) { return i.insert3daysplithome(); }},
    {"3daysplit", [](ExtrasInstaller& i) { return i.insert3daysplit(); }},
    {"workout1", [](ExtrasInstaller& i) { return i.insertWorkout1(); }},
    {"RoutineBack", [](ExtrasInstaller& i) { return i.insertRoutineBack(); }},
    {"RoutineChest", [](ExtrasInstaller& i) { return i.insertRoutineChest(); }},
    {"RoutineLegs", [](ExtrasInstaller& i) { return i.insertRoutineLegs(); }},
    {"RoutineShoulders", [](ExtrasInstaller& i) { return i.insertRoutineShoulders(); }},
    {"weightloss", [](ExtrasInstaller& i) { return i.insertFatLossWorkout(); }},
    {"hstworkout", [](ExtrasInstaller& i) { return i.insertHSTworkout(); }},
    {"beachbody", [](ExtrasInstaller& i) { return i.beachBodyWorkout(); }},
    {"personalworkout", [](ExtrasInstaller& i) { return i.personalWorkoutIsRestoringAndWorkoutNumber(false, 0); }},
};

// Plans set by tests, keyed by extra id; installExtra uses them ahead of the dispatch table's
// operation.
struct TestPlans
{
    QMutex mutex;
    QHash<QString, std::function<PlanDefinition()>> plans;
};

TestPlans& testPlans()
{
    static TestPlans plans;
    return plans;
}

std::function<PlanDefinition()> testPlanFor(const QString& extraId)
{
    TestPlans& t = testPlans();
    QMutexLocker lock(&t.mutex);
    // Returns a copy, empty when no plan is set. The lock ends with this function, so the plan
    // itself runs unlocked and may call setPlanForTesting without a deadlock.
    return t.plans.value(extraId);
}

bool isExerciseTable(const QString& table) { return table.compare(QLatin1String("Exercise"), Qt::CaseInsensitive) == 0; }

QString repsWord(PlanDefinition::RepsUnit unit)
{
    return unit == PlanDefinition::RepsUnit::Min ? uiText("Min", "Min.") : uiText("Reps", "reps.");
}

// Turns a separator's keys into its title: "%@ 1 - %@" with the keys Day and Monday takes two
// texts from the UI table and fills them in that order. A fixed title is returned before any
// filling.
QString separatorTitle(const PlanDefinition::Row& row)
{
    if (row.titleSource == PlanDefinition::TitleSource::Fixed)
        return row.keyOrTitle;
    QStringList texts;
    for (const QString& key : row.titleKeys) {
        texts << (row.titleSource == PlanDefinition::TitleSource::UiKeys
                      ? platform::Bundle::main().localizedString(key, key, QStringLiteral("UI"))
                      : defaultTableText(key));
    }
    return TextFormat::fill(row.keyOrTitle, texts);
}

} // namespace

ExtrasInstaller& ExtrasInstaller::sharedManager()
{
    // Created on first use, safely against a first use from two threads; lives for the whole run.
    static ExtrasInstaller* installer = new ExtrasInstaller;
    return *installer;
}

const QStringList& ExtrasInstaller::extraIds()
{
    // Read from the dispatch table, so the two cannot differ. The list includes "exercises", which
    // ExtraContent::listedExtraIds leaves out.
    static const QStringList ids = [] {
        QStringList list;
        for (const Dispatch& d : kDispatch)
            list << QString::fromLatin1(d.extraId);
        return list;
    }();
    return ids;
}

// An empty function removes the plan, and the next installation uses the normal operation again.
void ExtrasInstaller::setPlanForTesting(const QString& extraId, std::function<PlanDefinition()> plan)
{
    TestPlans& t = testPlans();
    QMutexLocker lock(&t.mutex);
    if (plan)
        t.plans.insert(extraId, std::move(plan));
    else
        t.plans.remove(extraId);
}

// --- The dispatch --------------------------------------------------------------------------------

bool ExtrasInstaller::installExtra(const QString& extraId)
{
    // Stays false for an id that is not in the table; the comparison is case-sensitive.
    bool installed = false;
    // Each test stands by itself; at most one matches.
    for (const Dispatch& d : kDispatch) {
        if (extraId != QLatin1String(d.extraId))
            continue;
        // A test plan replaces the whole operation, even for an extra that would otherwise go
        // through the catalogue importer or the personal plan's generator.
        if (const auto plan = testPlanFor(extraId))
            installed = writePlan(plan());
        else
            installed = d.operation(sharedManager());
    }
    // Done whatever the outcome, also for an unknown id.
    resetWorkoutInfoHint();
    return installed;
}

void ExtrasInstaller::resetWorkoutInfoHint()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = QLatin1String(kTippsDictionary);
    // The flags share one stored dictionary, so it is read, changed in one entry and written back
    // whole; storing a fresh map would lose the other flags.
    QVariantMap flags = defaults.dictionaryForKey(key);
    flags.insert(QLatin1String(kGestureClickWorkoutInfo), false);
    defaults.setObject(key, flags);
    defaults.synchronize();
}

bool ExtrasInstaller::insertRoutine1() { return writePlan(Routine1Plan::definition()); }
bool ExtrasInstaller::insertRoutine2() { return writePlan(Routine2Plan::definition()); }
bool ExtrasInstaller::insert4dayssplithome() { return writePlan(FourDaySplitHomePlan::definition()); }
// Must not be called inside an open span: the importer writes on a second connection after
// writePlan, and a nested closeDB would leave this connection open with its batch uncommitted.
bool ExtrasInstaller::insert3daysplithome()
{
    return CataloguePlanWriter::write(*this, ThreeDaySplitHomePlan::definition());
}
bool ExtrasInstaller::insert3daysplit()
{
    return CataloguePlanWriter::write(*this, ThreeDaySplitPlan::definition());
}
bool ExtrasInstaller::insertWorkout1() { return writePlan(Workout1Plan::definition()); }
bool ExtrasInstaller::insertRoutineBack() { return writePlan(RoutineBackPlan::definition()); }
bool ExtrasInstaller::insertRoutineChest() { return writePlan(RoutineChestPlan::definition()); }
bool ExtrasInstaller::insertRoutineLegs() { return writePlan(RoutineLegsPlan::definition()); }
bool ExtrasInstaller::insertRoutineShoulders() { return writePlan(RoutineShouldersPlan::definition()); }
bool ExtrasInstaller::insertFatLossWorkout() { return writePlan(FatLossPlan::definition()); }
bool ExtrasInstaller::insertHSTworkout() { return writePlan(HstPlan::definition()); }
bool ExtrasInstaller::beachBodyWorkout() { return writePlan(BeachBodyPlan::definition()); }

// When restoring, the plan is the stored one of the given number; otherwise a new one is made and
// the number is not used.
bool ExtrasInstaller::personalWorkoutIsRestoringAndWorkoutNumber(bool restoring, qint64 workoutNumber)
{
    std::optional<PersonalPlanGenerator::Plan> plan;
    if (restoring)
        plan = PersonalPlanGenerator::storedPlan(workoutNumber);
    else
        plan = PersonalPlanGenerator::newPlan();
    // Returns before openDB, so no span is left to close.
    if (!plan)
        return false;
    openDB();
    const bool written = PersonalPlanLayout::write(*this, plan->stored.layoutInput());
    // Called on a line of its own because it must run even when the layout failed; behind the &&
    // it would be skipped and the connection left open.
    const bool stored = closeDB();
    return PersonalPlanGenerator::finish(*plan, written && stored);
}

void ExtrasInstaller::personalWorkoutRESTORE()
{
    const qint64 count = PersonalPlanGenerator::storedCount();
    platform::ConsoleLog::log(QStringLiteral("restoring PW count = %1").arg(count));
    // Numbers start at 1 and go from the highest down: a count of 3 restores 3, 2, 1, and a count
    // of 0 none. The results are not gathered, so a plan that fails does not keep the next from
    // being tried.
    for (qint64 n = count; n >= 1; --n) {
        personalWorkoutIsRestoringAndWorkoutNumber(true, n);
        platform::ConsoleLog::log(QStringLiteral("restoring PW Nr.: %1").arg(n));
    }
}

// --- The exercise pack ---------------------------------------------------------------------------

// Every row matched by its name alone: added, or the stored row of that name replaced whole (an
// earlier install, an exercise of the user's own). One under another name stays beside it.
bool ExtrasInstaller::insertExercisesPart2()
{
    platform::ConsoleLog::log(QStringLiteral("insertExercisesPart2"));
    // The result needs no test: after a failed opening the first insert returns false, the loop
    // ends and closeDB returns false.
    openDB();
    const QString table = QStringLiteral("Exercise");
    for (const BuiltInExerciseRow& row : BuiltInExerciseRows::exercisePack()) {
        const ExerciseRecord r = row.exerciseRecord();
        if (!insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
                table, r.name, r.musclegroup, r.primaryMuscle, r.secondaryMuscle, r.icon, r.image, r.video,
                r.description, r.skillLevel, r.id))
            break; // a failure has ended the installation
    }
    return closeDB();
}

// --- The connection ------------------------------------------------------------------------------

bool ExtrasInstaller::openDB()
{
    // Only the outermost call opens the connection and starts the batch. The depth goes up even
    // when opening fails, so every openDB needs its closeDB, whatever it returned.
    if (m_depth++ > 0)
        return writing(); // a nested span never reopens a connection that a failure closed
    m_failed = !m_connection.openDB();
    if (!m_failed)
        m_batch.emplace(m_connection);
    return !m_failed;
}

// At depth 2 this goes down to 1 and only reports whether a write has failed; at depth 1 it
// commits, closes the connection and reports whether everything was stored. Without an open span
// it returns false and touches nothing.
bool ExtrasInstaller::closeDB()
{
    if (m_depth == 0)
        return false;
    if (--m_depth > 0)
        return !m_failed;
    bool stored = !m_failed;
    if (m_batch) {
        // commit() stands first so that it is called even when stored is already false.
        stored = m_batch->commit() && stored;
        // The batch was made on m_connection, so it goes before the connection is closed.
        m_batch.reset();
    }
    m_connection.closeDB();
    // Cleared so that a failed installation does not carry over into the next span.
    m_failed = false;
    return stored;
}

// Passes the writer's result through and keeps the first failure of a span. The batch is stopped
// once; later failures change nothing more.
bool ExtrasInstaller::wrote(bool ok)
{
    if (!ok && m_depth > 0 && !m_failed) {
        m_failed = true;
        if (m_batch)
            m_batch->stop();
    }
    return ok;
}

// --- The row writers -----------------------------------------------------------------------------

bool ExtrasInstaller::
    updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString&, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString&, const QString&, const QString&, const QString& description,
        const QString&, const QString& id)
{
    // This test must come before m_batch is used: after a failed opening there is no batch to
    // dereference. The other row writers rely on the same order.
    if (!writing())
        return false;
    // Name, muscles and description are handed on for the row with this id; the unnamed arguments
    // (group, icon, image, video, skill level) are not used. A table other than Exercise, in
    // whatever letter case, or a result other than Done counts as a failure and so ends the
    // writing for the whole span.
    return wrote(isExerciseTable(table)
                 && CatalogueRowWriter::updateExerciseById(*m_batch, name, primaryMuscle, secondaryMuscle,
                                                           description, id)
                     == CatalogueRowWriter::UpdateResult::Done);
}

bool ExtrasInstaller::
    insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        const QString& table, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id)
{
    if (!writing())
        return false;
    return wrote(
        CatalogueRowWriter::
            insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
                *m_batch, table, name, musclegroup, primaryMuscle, secondaryMuscle, icon, image, video, description,
                skillLevel, id));
}

bool ExtrasInstaller::insertNameForWorkoutAndWorkoutDescriptionAndOrderNumber(const QString& workoutName,
                                                                              const QString& workoutDescription,
                                                                              const QString& orderNumber)
{
    if (!writing())
        return false;
    // The header row is no separator and names no exercise. With OR IGNORE, SQLite skips a row
    // that would break a uniqueness constraint without raising an error, so the stored row stays
    // as it is. The bound values follow the columns: name, order number, description.
    return wrote(m_batch->exec(QStringLiteral("INSERT OR IGNORE INTO WORKOUT (workout_name, order_nr, is_separator, "
                                              "workout_description, last_weight, last_reps, last_note, superset) "
                                              "VALUES (?, ?, 'NO', ?, '', '', '', 'NO')"),
                               {workoutName, orderNumber, workoutDescription}));
}

bool ExtrasInstaller::
    insertWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
        const QString& workoutName, const QString& exerciseName, const QString& orderNr, const QString& separator,
        const QString& exerciseMuscleGroup, const QString& targetSets, const QString& targetReps,
        const QString& exerciseId, const QString& workoutDescription)
{
    if (!writing())
        return false;
    return wrote(
        CatalogueRowWriter::
            insertDBWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
                *m_batch, workoutName, exerciseName, orderNr, separator, exerciseMuscleGroup, targetSets, targetReps,
                exerciseId, workoutDescription));
}

// --- The plan writer -----------------------------------------------------------------------------

bool ExtrasInstaller::updateExerciseById(const ExerciseRecord& r)
{
    return updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        QStringLiteral("Exercise"), r.name, r.musclegroup, r.primaryMuscle, r.secondaryMuscle, r.icon, r.image, r.video,
        r.description, r.skillLevel, r.id);
}

bool ExtrasInstaller::insertOrReplaceExercise(const ExerciseRecord& r)
{
    return insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        QStringLiteral("Exercise"), r.name, r.musclegroup, r.primaryMuscle, r.secondaryMuscle, r.icon, r.image, r.video,
        r.description, r.skillLevel, r.id);
}

bool ExtrasInstaller::insertWorkoutHeader(const QString& workoutName, const QString& description, const QString& orderNumber)
{
    return insertNameForWorkoutAndWorkoutDescriptionAndOrderNumber(workoutName, description, orderNumber);
}

bool ExtrasInstaller::insertWorkoutRow(const QString& workoutName, const QString& exerciseName, const QString& orderNumber,
                                       const QString& separator, const QString& muscleGroup, const QString& targetSets,
                                       const QString& targetReps, const QString& exerciseId, const QString& description)
{
    return insertWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
        workoutName, exerciseName, orderNumber, separator, muscleGroup, targetSets, targetReps, exerciseId, description);
}

// Writes a plan in one span: exercises, then headers, then rows. The single writers' results are
// not looked at, because wrote() keeps the first failure and closeDB returns it. A plan may have
// no exercises, like the frame from CataloguePlanWriter; the exercise loops then do nothing.
// Inside another span the commit is left to the outer closeDB.
bool ExtrasInstaller::writePlan(const PlanDefinition& plan)
{
    openDB();
    if (!plan.consoleLine.isEmpty())
        platform::ConsoleLog::log(plan.consoleLine);

    struct ExerciseTexts
    {
        QString name;
        QString description;
    };
    QList<ExerciseTexts> texts;
    // Looked up once, so that the update and the insert use the same texts. The key Biking gives
    // BikingN for the name and BikingD for the description.
    for (const PlanDefinition::Exercise& e : plan.exercises) {
        texts.append({defaultTableText(e.key + QLatin1Char('N')),
                      e.withoutDescription ? QString() : defaultTableText(e.key + QLatin1Char('D'))});
    }
    const QString table = QStringLiteral("Exercise");
    const QString video = QStringLiteral("video");
    const QString skill = QStringLiteral("skill");
    // All updates by id first, then all inserts, in table order; a writer that failed makes the
    // later ones write nothing.
    for (qsizetype i = 0; i < plan.exercises.size(); ++i) {
        const PlanDefinition::Exercise& e = plan.exercises.at(i);
        // The update by id comes first so that a stored row takes on the plan's name; the insert,
        // which goes by name, then replaces that row instead of adding a second one beside it. The
        // key serves as both icon and image.
        updateTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
            table, texts.at(i).name, e.group, e.primary, e.secondary, e.key, e.key, video, texts.at(i).description,
            skill, e.id);
    }
    for (qsizetype i = 0; i < plan.exercises.size(); ++i) {
        const PlanDefinition::Exercise& e = plan.exercises.at(i);
        insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
            table, texts.at(i).name, e.group, e.primary, e.secondary, e.key, e.key, video, texts.at(i).description,
            skill, e.id);
    }
    for (const PlanDefinition::Workout& w : plan.workouts)
        insertNameForWorkoutAndWorkoutDescriptionAndOrderNumber(w.name, w.description, w.headerOrder);
    for (const PlanDefinition::Row& row : plan.rows) {
        // value() gives a default workout for an index beyond the list, where at() would be out of
        // range.
        const PlanDefinition::Workout workout = plan.workouts.value(row.workout);
        const bool entry = row.kind == PlanDefinition::RowKind::Entry;
        // An entry's name comes from the same key with N as its exercise's, so it equals the name
        // written to the Exercise table.
        const QString name = entry ? defaultTableText(row.keyOrTitle + QLatin1Char('N')) : separatorTitle(row);
        // "8 %@" takes the word for repetitions, "45 %@" with the unit Min the word for minutes.
        // Separators and entries without a target get an empty text.
        const QString reps =
            entry && !row.targetReps.isEmpty() ? TextFormat::fill(row.targetReps, {repsWord(row.unit)}) : QString();
        insertWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
            workout.name, name, row.order, entry ? QStringLiteral("NO") : QStringLiteral("YES"), row.group,
            entry ? row.targetSets : QString(), reps, row.id, workout.description);
    }
    return closeDB();
}

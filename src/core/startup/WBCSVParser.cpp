/*
 * Copies exercise lines from three CSV resources into the database, with name and description
 * localized on the way. Work on one file goes through forEachLine, which reads the table, opens
 * the connection, runs a handler on each chosen line and commits one batch. Work that needs all
 * three files at once takes them from catalogueTables, which reads them once per parser, and
 * writes one batch over all of them. In both paths a line that fails does not stop the lines after
 * it; it only makes the result false.
 */
#include "core/startup/WBCSVParser.h"

#include "core/db/DBBatch.h"
#include "core/startup/CatalogueRowWriter.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <QSet>

using platform::ConsoleLog;

const QString WBCSVParser::kBasicExercisesFile = QStringLiteral("Exercises70.csv");
const QString WBCSVParser::kProExercisesFile = QStringLiteral("ExercisesPro.csv");
const QString WBCSVParser::kProExercisesNewFile = QStringLiteral("ExercisesProNew.csv");

// updateExercises and catalogueTables both walk the files in this order, so an exercise id that
// stands in two files ends with the values of the later one when updated.
QStringList WBCSVParser::catalogueFiles() { return {kBasicExercisesFile, kProExercisesFile, kProExercisesNewFile}; }

WBCSVParser::WBCSVParser()
    : m_connection(m_ownConnection)
{
}

WBCSVParser::WBCSVParser(const QString& databasePath)
    : m_ownConnection(DBConnection::OpenReport::None, databasePath)
    , m_connection(m_ownConnection)
{
}

// Writes through the caller's connection, which must outlive the parser. The import and the
// caller's own statements can then share a transaction.
WBCSVParser::WBCSVParser(DBConnection& borrowed)
    : m_connection(borrowed)
{
}

// Only the two fields that hold text keys are looked up; ids, muscle names and the rest stay as
// the table has them and do not change with the language.
QStringList WBCSVParser::localizedValues(const CatalogueCSV::Line& line)
{
    QStringList values = line.fields;
    values[CatalogueCSV::NameKey] = platform::defaultTableText(line.fields[CatalogueCSV::NameKey]);
    values[CatalogueCSV::DescriptionKey] = platform::defaultTableText(line.fields[CatalogueCSV::DescriptionKey]);
    return values;
}

// Gives each chosen line to handler within one batch. No list at all (nullopt) means every line,
// while an empty list means none. The result is false when the connection, a line, the step's
// finish or the commit fails.
bool WBCSVParser::forEachLine(const QString& fileName, const std::optional<QStringList>& ids,
                              const LineHandler& handler, const ImportStep& step)
{
    // The table is read before the connection is opened: nothing holds the database while the file loads.
    QString error;
    const auto lines = CatalogueCSV::readResource(fileName, &error);
    if (!lines) {
        ConsoleLog::log(QStringLiteral("Error reading file: %1").arg(error));
        return true; // nothing to import: a damaged resource is no reason to try again
    }
    const QSet<QString> wanted = ids ? QSet<QString>(ids->cbegin(), ids->cend()) : QSet<QString>();
    DBScope scope(m_connection);
    if (!scope)
        return false;
    DBBatch batch(m_connection);
    // Asked once the batch is open, so that the answer and the writes belong together; a step that
    // is not due counts as success with nothing written.
    if (step.due && !step.due(m_connection))
        return true;
    bool every = true;
    for (const CatalogueCSV::Line& line : *lines) {
        // The handler stands before every in the expression, so it still runs after an earlier
        // line has failed; turned round, the first failure would skip the rest.
        if (!ids || wanted.contains(line.fields[CatalogueCSV::Id]))
            every = handler(batch, line) && every;
    }
    // The step is finished only when each chosen line went in, so an incomplete import is not
    // recorded as done and can run again.
    if (every && step.finish)
        every = step.finish(batch);
    return batch.commit() && every;
}

// Takes the ten fields in the column order of the table, 0 the name and 9 the id; a shorter list
// would be read past its end.
bool WBCSVParser::insertRecord(DBBatch& batch, const QStringList& v)
{
    return CatalogueRowWriter::
        insertRecordIntoTableExerciseFieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
            batch, QStringLiteral("Exercise"), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
}

// Finds the exercise by its id and passes on the name, both muscles and the description. The
// unnamed parameters let a caller hand over a whole line, but muscle group, icon, image, video and
// skill level are not written. The update also covers WORKOUT and LOG, so a failure in either
// makes the line fail.
bool WBCSVParser::
    updateTableWithfieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        DBBatch& batch, const QString& name, const QString& /*musclegroup*/, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& /*icon*/, const QString& /*image*/, const QString& /*video*/,
        const QString& description, const QString& /*skillLevel*/, const QString& id)
{
    using Result = CatalogueRowWriter::UpdateResult;
    switch (CatalogueRowWriter::updateExerciseById(batch, name, primaryMuscle, secondaryMuscle, description, id)) {
    case Result::ExerciseFailed:
        ConsoleLog::log(QStringLiteral("Error updating table EXERCISE with exercise %1").arg(name));
        return false;
    case Result::WorkoutFailed:
        ConsoleLog::log(QStringLiteral("Error updating table WORKOUT."));
        return false;
    case Result::LogFailed:
        ConsoleLog::log(QStringLiteral("Error updating table LOG."));
        return false;
    case Result::Done:
        break;
    }
    ConsoleLog::log(QStringLiteral("sql2 %1").arg(CatalogueRowWriter::kUpdateWorkoutByIdSql));
    return true;
}

namespace {

bool updateLine(DBBatch& batch, const QStringList& v)
{
    return WBCSVParser::
        updateTableWithfieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
            batch, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
}

void logLine(const char* action, const QStringList& values)
{
    ConsoleLog::log(QStringLiteral("%1 Exercise Name: %2 and id %3")
                        .arg(QLatin1String(action), values[CatalogueCSV::NameKey], values[CatalogueCSV::Id]));
}

} // namespace

bool WBCSVParser::insertExercisesFromFile(const QString& fileName, const ImportStep& step)
{
    return forEachLine(
        fileName, std::nullopt,
        [](DBBatch& batch, const CatalogueCSV::Line& line) { return insertRecord(batch, localizedValues(line)); }, step);
}

void WBCSVParser::insertExercisesFromFileWithIDs(const QString& fileName, const QStringList& ids)
{
    handleListedLines(fileName, ids, LineJob::Insert);
}

// Runs without an import step, so no version is asked for or recorded; the result of forEachLine
// is not passed on to the caller.
void WBCSVParser::updateExercisesFromFile(const QString& fileName)
{
    forEachLine(fileName, std::nullopt,
                [](DBBatch& batch, const CatalogueCSV::Line& line) { return updateLine(batch, localizedValues(line)); });
    ConsoleLog::log(QStringLiteral("updateExercisesFromFile ..."));
}

void WBCSVParser::updateExercisesFromFileWithIDs(const QString& fileName, const QStringList& ids)
{
    handleListedLines(fileName, ids, LineJob::Update);
}

void WBCSVParser::handleListedLines(const QString& fileName, const QStringList& ids, LineJob job)
{
    forEachLine(fileName, ids,
                [job](DBBatch& batch, const CatalogueCSV::Line& line) { return handleListedLine(batch, line, job); });
    ConsoleLog::log(QStringLiteral("updateExercisesFromFile ..."));
}

bool WBCSVParser::handleListedLine(DBBatch& batch, const CatalogueCSV::Line& line, LineJob job)
{
    const QStringList values = localizedValues(line);
    const bool ok = job == LineJob::Update ? updateLine(batch, values) : insertRecord(batch, values);
    logLine(job == LineJob::Update ? "UPDATE" : "INSERT", values);
    return ok;
}

// Builds one WORKOUT row from the line's localized name and muscle group and the entry's numbers.
// A targetReps of "12" is stored with the localized word for repetitions behind it, so the column
// holds text to show, not a number. The callers have already matched the line's id to
// entry.exerciseId.
bool WBCSVParser::insertEntry(DBBatch& batch, const CatalogueCSV::Line& line, const WorkoutEntry& entry,
                              const QString& workoutName, const QString& workoutDescription)
{
    const QString repsText = QStringLiteral("%1 %2").arg(entry.targetReps, platform::uiText("Reps", "reps."));
    const QStringList values = localizedValues(line);
    const bool ok = CatalogueRowWriter::
        insertDBWorkoutWithNameAndExerciseNameAndOrderNrAndSeparatorAndExerciseMuscleGroupAndTargetSetsAndTargetRepsAndExerciseIDAndWorkoutDescription(
            batch, workoutName, values[CatalogueCSV::NameKey], entry.orderNumber, QStringLiteral("NO"),
            values[CatalogueCSV::Musclegroup], entry.targetSets, repsText, entry.exerciseId, workoutDescription);
    logLine("INSERT", values);
    return ok;
}

void WBCSVParser::
    insertCSVWorkoutwithExercisesFromFileWithIDOrderNumberTargetSetsTargetRepsWorkoutNameWorkoutDescription(
        const QString& fileName, const QString& exerciseId, const QString& orderNumber, const QString& targetSets,
        const QString& targetReps, const QString& workoutName, const QString& workoutDescription)
{
    const WorkoutEntry entry {exerciseId, orderNumber, targetSets, targetReps};
    forEachLine(fileName, QStringList {exerciseId}, [&](DBBatch& batch, const CatalogueCSV::Line& line) {
        return insertEntry(batch, line, entry, workoutName, workoutDescription);
    });
    ConsoleLog::log(QStringLiteral("updateExercisesFromFile ..."));
}

namespace {

// The console says what happened, not what was asked.
bool reportImport(bool done, const char* what)
{
    ConsoleLog::log(done ? QStringLiteral("inserted %1").arg(QLatin1String(what))
                         : QStringLiteral("%1 could not all be inserted; the next launch tries again")
                               .arg(QLatin1String(what)));
    return done;
}

} // namespace

bool WBCSVParser::insertBasicExercises(const ImportStep& step)
{
    return reportImport(insertExercisesFromFile(kBasicExercisesFile, step), "basic exercises");
}

bool WBCSVParser::insertProExercises(const ImportStep& step)
{
    return reportImport(insertExercisesFromFile(kProExercisesFile, step), "PRO exercises");
}

bool WBCSVParser::insertProExercisesNew(const ImportStep& step)
{
    return reportImport(insertExercisesFromFile(kProExercisesNewFile, step), "PRO exercises");
}

void WBCSVParser::updateExercises()
{
    // Each file has a batch of its own, so one that cannot be read or written does not hold back
    // the others.
    for (const QString& file : catalogueFiles())
        updateExercisesFromFile(file);
    ConsoleLog::log(QStringLiteral("Updating exercises ..."));
}

// The tables are read on the first call and kept, errors included: a file that could not be read
// then is not tried again by this parser. Its entry stays in the list without lines.
const QList<WBCSVParser::Table>& WBCSVParser::catalogueTables()
{
    if (!m_tables) {
        QList<Table> tables;
        for (const QString& file : catalogueFiles()) {
            Table table;
            table.lines = CatalogueCSV::readResource(file, &table.error);
            tables.append(table);
        }
        m_tables = tables;
    }
    return *m_tables;
}

bool WBCSVParser::tableReadable(const Table& table)
{
    if (!table.lines)
        ConsoleLog::log(QStringLiteral("Error reading file: %1").arg(table.error));
    return table.lines.has_value();
}

bool WBCSVParser::prepareExercisesForWorkoutWithIDS(const QStringList& ids)
{
    ConsoleLog::log(QStringLiteral("prepare exercises"));
    // Every table is read before the connection is opened; each pass sees the rows it would see
    // reading its table itself.
    const QList<Table>& tables = catalogueTables();
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    DBScope scope(m_connection);
    if (!scope)
        return false;
    bool ok = true;
    DBBatch batch(m_connection);
    // Updates go first over all the tables, inserts second. An exercise stored under another
    // language's name is found by its id and renamed, so the insert, which replaces by name, meets
    // that row and adds no second one.
    for (const LineJob job : {LineJob::Update, LineJob::Insert}) {
        for (const Table& table : tables) {
            // Unlike in forEachLine, an unreadable table makes the result false here, but the
            // other tables are still worked through.
            if (!tableReadable(table)) {
                ok = false;
                continue;
            }
            for (const CatalogueCSV::Line& line : *table.lines) {
                if (wanted.contains(line.fields[CatalogueCSV::Id]))
                    ok = handleListedLine(batch, line, job) && ok;
            }
            ConsoleLog::log(QStringLiteral("updateExercisesFromFile ..."));
        }
    }
    return batch.commit() && ok;
}

bool WBCSVParser::insertWorkoutwithExerciseIDOrderNumberTargetSetsTargetRepsWorkoutNameWorkoutDescription(
    const QString& exerciseId, const QString& orderNumber, const QString& targetSets,
    const QString& targetReps, const QString& workoutName, const QString& workoutDescription)
{
    return insertWorkoutEntries(
        {{exerciseId, orderNumber, targetSets, targetReps}}, workoutName, workoutDescription);
}

// All entries of a workout go into one batch, in the caller's order. An id that stands in two
// tables gives two rows; one that stands in none gives no row and leaves the result true.
bool WBCSVParser::insertWorkoutEntries(
    const QList<WorkoutEntry>& entries, const QString& workoutName, const QString& workoutDescription)
{
    const QList<Table>& tables = catalogueTables();
    DBScope scope(m_connection);
    if (!scope)
        return false;
    bool ok = true;
    DBBatch batch(m_connection);
    // Four entries and three tables make twelve passes over lines already in memory, none over a
    // file.
    for (const WorkoutEntry& entry : entries) {
        for (const Table& table : tables) {
            if (!tableReadable(table)) {
                ok = false;
                continue;
            }
            for (const CatalogueCSV::Line& line : *table.lines) {
                if (line.fields[CatalogueCSV::Id] == entry.exerciseId)
                    ok = insertEntry(batch, line, entry, workoutName, workoutDescription) && ok;
            }
            ConsoleLog::log(QStringLiteral("updateExercisesFromFile ..."));
        }
    }
    return batch.commit() && ok;
}

#pragma once

#include "core/db/DBConnection.h"
#include "core/startup/CatalogueCSV.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DBBatch;

// The catalogue importer: reads the catalogue tables among the resources and writes their rows into
// EXERCISE with the exercise's name and description in the language the program runs in. Rows are
// matched by the exercise id; the user's own exercises (id "id") are never matched.
//
// Each per-file operation opens the importer's own connection, writes in one transaction and
// closes it. A statement that fails changes nothing and ends its line; what went before stays, and
// the next line is handled (the result of committing each statement by itself and going on).
// Runs on its caller's thread; callers keep to one database operation at a time.
class WBCSVParser
{
public:
    static const QString kBasicExercisesFile;  // "Exercises70.csv"
    static const QString kProExercisesFile;    // "ExercisesPro.csv"
    static const QString kProExercisesNewFile; // "ExercisesProNew.csv"
    static QStringList catalogueFiles();       // the three, in this order

    // What a start-up step adds to an import's transaction: due is asked before the first line
    // (false: not due, nothing is written), finish runs after the last line once every line was
    // written (the step records itself there, in the same transaction).
    struct ImportStep
    {
        std::function<bool(DBConnection&)> due;
        std::function<bool(DBBatch&)> finish;
    };

    WBCSVParser();
    // An importer that writes into another database file than the live one.
    explicit WBCSVParser(const QString& databasePath);
    // An importer on a connection of its caller's, inside whatever span and transaction the caller
    // holds open (start-up's steps, which record themselves with the import).
    explicit WBCSVParser(DBConnection& borrowed);
    WBCSVParser(const WBCSVParser&) = delete;
    WBCSVParser& operator=(const WBCSVParser&) = delete;

    // True when every line was written, or the table could not be read (it then imports nothing),
    // or the step was not due.
    bool insertBasicExercises(const ImportStep& step = {});
    bool insertProExercises(const ImportStep& step = {});
    bool insertProExercisesNew(const ImportStep& step = {});
    // Re-localization: names and descriptions of the current language by id, carried into WORKOUT and LOG.
    void updateExercises();
    // Makes sure these catalogue exercises exist, current and localized (used before a plan is written):
    // the update pass over the three tables, then the insert pass, in one transaction with the
    // result of committing each pass by itself. True when every table could be read and every
    // statement succeeded (an id that no table holds is no failure).
    bool prepareExercisesForWorkoutWithIDS(const QStringList& ids);
    // One workout entry for a catalogue exercise by its id (a row per table that holds the id).
    bool insertWorkoutwithExerciseIDOrderNumberTargetSetsTargetRepsWorkoutNameWorkoutDescription(
        const QString& exerciseId, const QString& orderNumber, const QString& targetSets, const QString& targetReps,
        const QString& workoutName, const QString& workoutDescription);
    // The entries of one workout, as that operation called for each in turn would write them, in
    // one transaction and with each table read once. True as for the preparation.
    struct WorkoutEntry
    {
        QString exerciseId;
        QString orderNumber;
        QString targetSets;
        QString targetReps; // the number
    };
    bool insertWorkoutEntries(const QList<WorkoutEntry>& entries, const QString& workoutName,
                              const QString& workoutDescription);

    bool insertExercisesFromFile(const QString& fileName, const ImportStep& step = {});
    void insertExercisesFromFileWithIDs(const QString& fileName, const QStringList& ids);
    void updateExercisesFromFile(const QString& fileName);
    void updateExercisesFromFileWithIDs(const QString& fileName, const QStringList& ids);
    void insertCSVWorkoutwithExercisesFromFileWithIDOrderNumberTargetSetsTargetRepsWorkoutNameWorkoutDescription(
        const QString& fileName, const QString& exerciseId, const QString& orderNumber, const QString& targetSets,
        const QString& targetReps, const QString& workoutName, const QString& workoutDescription);

    // The update by id on a line's ten values (localized name and description).
    static bool updateTableWithfieldNameValueFieldMusclegroupValueFieldPrimaryMuscleValueFieldSecondaryMuscleValueFieldIconValueFieldImageValueFieldVideoValueFieldDescriptionValueFieldSkillLevelValueFieldIdValue(
        DBBatch& batch, const QString& name, const QString& musclegroup, const QString& primaryMuscle,
        const QString& secondaryMuscle, const QString& icon, const QString& image, const QString& video,
        const QString& description, const QString& skillLevel, const QString& id);

    // A line's ten values as EXERCISE stores them: fields 0 and 7 looked up in the default table.
    static QStringList localizedValues(const CatalogueCSV::Line& line);

    DBConnection& connection() { return m_connection; }

private:
    static bool insertRecord(DBBatch& batch, const QStringList& values);

    // False when the line's statement failed.
    using LineHandler = std::function<bool(DBBatch&, const CatalogueCSV::Line&)>;
    // Reads the table, opens the connection and hands every line (or those whose id is listed) to
    // the handler inside one transaction. False when the database could not be opened, a line failed
    // or the commit failed.
    bool forEachLine(const QString& fileName, const std::optional<QStringList>& ids, const LineHandler& handler,
                     const ImportStep& step = {});
    enum class LineJob { Insert, Update };
    void handleListedLines(const QString& fileName, const QStringList& ids, LineJob job);
    static bool handleListedLine(DBBatch& batch, const CatalogueCSV::Line& line, LineJob job);
    static bool insertEntry(DBBatch& batch, const CatalogueCSV::Line& line, const WorkoutEntry& entry,
                            const QString& workoutName, const QString& workoutDescription);

    // The three catalogue tables for the plan steps, read once in the importer's life (a plan's
    // importer lives for one installation); none where a table could not be read, with the reason.
    struct Table
    {
        std::optional<QList<CatalogueCSV::Line>> lines;
        QString error;
    };
    const QList<Table>& catalogueTables();
    static bool tableReadable(const Table& table);

    DBConnection m_ownConnection {DBConnection::OpenReport::None};
    DBConnection& m_connection; // its own, or a borrowed one
    std::optional<QList<Table>> m_tables;
};

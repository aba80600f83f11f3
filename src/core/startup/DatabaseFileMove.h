#pragma once

// Moves "database.sql" from Documents into the application-group container. The file is copied
// to a temporary name beside its destination and renamed into place, all under the database lock,
// so that no owner ever opens a half copy; the source goes only when the destination is there.
// Safe to run again: with nothing to move, or a destination already in place, nothing changes.
class DatabaseFileMove
{
public:
    enum class Result { Moved, NothingToMove, NoGroupContainer, DestinationExists, Failed };
    static Result moveIntoGroupContainer();
};
